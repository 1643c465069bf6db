#!/usr/bin/env bash
# Windows stage: cross-builds the whole tree for 64-bit and 32-bit Windows
# (presets win64, win32) and runs their test programs as Windows programs
# under wine inside Xvfb. Installs what is missing, builds the mingw libraries
# (tools/windows/build-deps.sh, reused when present), makes the wine prefix once.
# Prints the time of each step.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=$(nproc)
t0=$(date +%s); last=$t0
step() { local now; now=$(date +%s); echo "--- windows: $1 ($((now - last)) s)"; last=$now; }

bash tools/install-deps.sh tools/deps/windows.txt
step "packages"
bash tools/windows/build-deps.sh
step "mingw libraries"
export QV_WINEPREFIX=${QV_WINEPREFIX:-/tmp/qv-wine-$(id -u)}
bash tools/windows/wine-prefix.sh "$QV_WINEPREFIX"
step "wine prefix"

for p in win64 win32; do
  cmake --preset "$p" >/dev/null
  cmake --build --preset "$p" -j "$jobs"
  step "$p build"
done

# All wine calls of the test run share one display and one wineserver; a
# wineserver left from an earlier run without a display would make every
# window creation fail, so none may be running here.
WINEPREFIX=$QV_WINEPREFIX wineserver -k 2>/dev/null || true
WINEPREFIX=$QV_WINEPREFIX wineserver -w 2>/dev/null || true
xvfb-run -a -s "-screen 0 1024x768x24" env JOBS="$jobs" WINEPREFIX="$QV_WINEPREFIX" sh -c '
  rc=0
  for p in win64 win32; do
    echo "=== $p: ctest under wine"
    ctest --preset "$p" -j "$JOBS" || rc=1
  done
  wineserver -k 2>/dev/null
  exit $rc'
step "tests under wine"
echo "--- windows: stage total $(( $(date +%s) - t0 )) s"
