#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
# ./test.sh          optimised build, then each fuzz target over its seeds and a few fresh inputs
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
if [ "$preset" = default ]; then
  # A fixed number of fresh inputs per target keeps this to seconds; scripts/fuzz.sh fuzzes for longer.
  scripts/fuzz.sh --runs 500
fi
