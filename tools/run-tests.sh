#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the native debug and
# sanitizer presets and runs their ctest suites, then every further stage in
# tools/test-stages/ (cross builds under wine, real-host tests, ...).
# Exits non-zero on the first failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

bash tools/install-deps.sh

run_preset() {
  local preset=$1
  echo "=== $preset: configure, build, test"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

run_preset debug
run_preset asan

for stage in tools/test-stages/*.sh; do
  [ -e "$stage" ] || continue
  echo "=== stage $(basename "$stage")"
  bash "$stage"
done
echo "=== all tests passed"
