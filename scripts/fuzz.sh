#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them all at once, each from its seeds in fuzz/corpus/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   fuzz each target for SECONDS (default 60); the inputs
#                                           the fuzzer keeps gather in build/fuzz/corpus/<target>/
#   scripts/fuzz.sh --runs N [TARGET...]    the seeds plus N fresh inputs each, from the seeds alone
#                                           (what ./test.sh runs)
# An input that breaks a target is saved in build/fuzz/crashes/<target>/ and named in the output;
# the exit status is 1 when any target broke.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=time
amount=60
if [ "${1:-}" = "--runs" ]; then
  mode=runs
  amount=${2:?--runs needs a number}
  shift 2
elif [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  amount=$1
  shift
fi
if ! [[ "$amount" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS | --runs N] [TARGET...]" >&2
  exit 2
fi

source scripts/setup.sh
rd_install_missing
rd_build fuzz >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

out=build/fuzz
mkdir -p "$out/logs"
scratch=""
if [ "$mode" = runs ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
fi

pids=()
for target in "${targets[@]}"; do
  [ -x "$out/$target" ] || { echo "no fuzz target $target" >&2; exit 2; }
  seeds=fuzz/corpus/$target
  mkdir -p "$out/crashes/$target"
  if [ "$mode" = runs ]; then
    work=$scratch/$target
    # libFuzzer counts the seeds it replays as runs too.
    limit=(-runs=$(( $(find "$seeds" -type f | wc -l) + amount )))
  else
    work=$out/corpus/$target
    limit=(-max_total_time="$amount")
  fi
  mkdir -p "$work"
  "$out/$target" "${limit[@]}" -timeout=10 -print_final_stats=1 -artifact_prefix="$out/crashes/$target/" \
    "$work" "$seeds" >"$out/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log=$out/logs/$target.log
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    echo "$target: clean, ${runs:-?} runs"
  else
    failed=1
    echo "$target: BROKEN, see $log"
    grep -E 'property broken|ERROR:|SUMMARY:|Test unit written to' "$log" | head -5 | sed 's/^/  /'
  fi
done
exit $failed
