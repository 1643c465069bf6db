#!/usr/bin/env bash
# Windows stage: cross-builds the whole tree for 64-bit and 32-bit Windows
# (presets win64, win32), checks that every program and module imports only
# system DLLs and that the plug-in modules export exactly their three entry
# points and carry the editor images, and runs the test programs as Windows programs under wine inside
# Xvfb. Installs what is missing, builds the mingw libraries (reused when
# present) and makes the wine prefix once. Prints the time of each step.
#
# 32-bit programs need the 32-bit wine loader, a 32-bit Linux program; on a
# kernel that runs none (some virtual machines) the win32 tests are built and
# checked but not run, and the stage says so.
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
sh tools/windows/wine-prefix.sh "$QV_WINEPREFIX"
. tools/windows/wine-env.sh
step "wine prefix"

for p in win64 win32; do
  cmake --preset "$p" >/dev/null
  cmake --build --preset "$p" -j "$jobs"
  step "$p build"
done
bash tools/windows/check-imports.sh build/win64 build/win32
# The plug-in modules as a host finds them: bundle folder, architecture,
# exactly the three undecorated exports, system imports, PNG resources.
modules=(build/win64/QuabelVexmira.vst3/Contents/x86_64-win/QuabelVexmira.vst3
         build/win32/QuabelVexmira.vst3/Contents/x86-win/QuabelVexmira.vst3)
if [ -e "${modules[0]}" ] || [ -e "${modules[1]}" ]; then
  bash tools/windows/check-module.sh "${modules[@]}"
fi

presets="win64"
if [ "$QV_WINE32_OK" = 1 ]; then
  presets="win64 win32"
else
  echo "--- windows: NOTE: this machine runs no 32-bit Linux programs, so no 32-bit wine:"
  echo "--- windows: the win32 tests are built and their imports checked, but not run"
fi

# All wine calls of the test run share one display and one wineserver, kept
# alive for the whole run (each test program starts warm). A wineserver left
# from an earlier run without a display would make every window creation
# fail, so none may be running when the display starts.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
xvfb-run -a -s "-screen 0 1024x768x24" env JOBS="$jobs" PRESETS="$presets" sh -c '
  wineserver -p
  rc=0
  for p in $PRESETS; do
    echo "=== $p: ctest under wine"
    ctest --preset "$p" -j "$JOBS" || rc=1
  done
  wineserver -k 2>/dev/null
  exit $rc'
step "tests under wine"
echo "--- windows: stage total $(( $(date +%s) - t0 )) s"
