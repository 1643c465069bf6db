#!/usr/bin/env bash
# Runs every test: installs what is missing, configures and builds each
# preset's tree once (debug, asan, clang, tsan, host, win64, win32), then runs
# the tests of all of them in one ctest run, the test preset "all" (README,
# "What the test command runs"). Arguments go to that ctest run:
#   bash tools/run-tests.sh -L wine     only the Windows suites
#   bash tools/run-tests.sh -N -L host  list the Ardour tests, run nothing
# Exits non-zero when a build or a test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
presets=(debug asan clang tsan host win64 win32)

t0=$(date +%s)
last=$t0
step() {
  local now
  now=$(date +%s)
  echo "--- run-tests: $1 ($((now - last)) s)"
  last=$now
}

bash tools/install-deps.sh
# The libraries the Windows trees link (libpng, libsndfile for mingw), built
# once outside the tree and reused.
bash tools/windows/build-deps.sh
step "packages and mingw libraries"

# The debug tree first: the run is held in it, and the Windows comparisons
# use its programs.
for preset in "${presets[@]}"; do
  echo "=== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  step "$preset build"
done

echo "=== every preset's tests: ctest --preset all $*"
rc=0
ctest --preset all -j "$jobs" "$@" || rc=$?
step "tests"
echo "--- run-tests: total $(($(date +%s) - t0)) s"
[ "$rc" = 0 ] || exit "$rc"
echo "=== all tests passed"
