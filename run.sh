#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
rd_install_missing
rd_build default >&2
exec build/default/revolver-duel "$@"
