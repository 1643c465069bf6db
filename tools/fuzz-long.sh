#!/bin/bash
# Runs every libFuzzer target of the clang build for a given time and prints
# how many inputs each one ran. A finding stops its target and leaves the
# input that caused it in build/clang/fuzz-artifacts/<target>/.
#
#   bash tools/fuzz-long.sh [SECONDS per target, default 600] [JOBS at once, default 3] [TARGET...]
#
# Without TARGETs it runs every *_fuzzer the clang build holds.
#
# Build first: cmake --preset clang && cmake --build --preset clang -j3
# New inputs are kept in build/clang/fuzz-corpus/<target>/ (shared with the
# short ctest runs, label "fuzz"); the seeds in tests/fuzz/seeds/ are only read.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QV_FUZZ_BUILD:-$root/build/clang}
seconds=${1:-600}
jobs=${2:-3}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  # Every fuzz target the clang build made.
  while IFS= read -r exe; do
    targets+=("$(basename "$exe")")
  done < <(find "$build/tests/fuzz" -maxdepth 1 -type f -name '*_fuzzer' -perm -u+x | sort)
  [ ${#targets[@]} -gt 0 ] || { echo "fuzz-long: no fuzz targets in $build/tests/fuzz (build the clang preset)" >&2; exit 2; }
fi

logs=$build/fuzz-logs
mkdir -p "$logs"
run_one() {
  local name=$1
  local exe
  exe=$(find "$build/tests/fuzz" -maxdepth 1 -type f -name "$name" -perm -u+x | head -n 1)
  if [ -z "$exe" ]; then
    echo "$name: not built" > "$logs/$name.summary"
    return
  fi
  mkdir -p "$build/fuzz-corpus/$name" "$build/fuzz-artifacts/$name"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$name/" \
    "$build/fuzz-corpus/$name" "$root/tests/fuzz/seeds/$name" > "$logs/$name.log" 2>&1
  local status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$name.log" | grep -o '[0-9]*$' | tail -n 1)
  if [ $status -eq 0 ]; then
    echo "$name: ${runs:-?} executions in ${seconds} s, no finding" > "$logs/$name.summary"
  else
    echo "$name: FINDING after ${runs:-?} executions (exit $status): see $logs/$name.log" > "$logs/$name.summary"
  fi
}

running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
for t in "${targets[@]}"; do
  cat "$logs/$t.summary"
  grep -q "FINDING\|not built" "$logs/$t.summary" && failed=1
done
exit $failed
