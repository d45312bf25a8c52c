#!/usr/bin/env bash
# Replays every fuzz harness over the seed corpus the repository ships for it, once, and fails on
# the first input that crashes or breaks a harness's check. Nothing is fuzzed and nothing is
# written: -runs=0 stops right after the corpus has been run.
#   bash scripts/fuzz-smoke.sh [build folder]      (default: build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
[[ -d "$build/fuzz" ]] || { echo "No harnesses in $build/fuzz: configure with -DQV_FUZZ=ON and build first." >&2; exit 1; }

failed=()
for harness in "$build"/fuzz/fuzz_*; do
  [[ -f "$harness" && -x "$harness" ]] || continue
  name=$(basename "$harness")
  corpus=fuzz/corpus/$name
  # A harness without seeds would pass here while testing nothing.
  if [[ ! -d "$corpus" ]] || [[ -z "$(ls -A "$corpus")" ]]; then
    echo "$name: no seed corpus in $corpus" >&2
    failed+=("$name")
    continue
  fi
  log=$(mktemp)
  if "$harness" -runs=0 "$corpus" >"$log" 2>&1; then
    echo "$name: $(ls "$corpus" | wc -l) inputs, $(grep -o 'cov: [0-9]*' "$log" | tail -1)"
  else
    echo "$name: FAILED" >&2
    tail -n 40 "$log" >&2
    failed+=("$name")
  fi
  rm -f "$log"
done
if [[ ${#failed[@]} -ne 0 ]]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
