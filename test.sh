#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
# ./test.sh          optimised build
# ./test.sh --asan   under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")"
preset=default
case "${1:-}" in
  "") ;;
  --asan) preset=asan ;;
  *) echo "usage: ./test.sh [--asan]" >&2; exit 2 ;;
esac
source scripts/setup.sh
rd_install_missing
rd_build "$preset"
if [ "$preset" = asan ]; then
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
ctest --preset "$preset"
