#!/usr/bin/env bash
# Windows editor stage: opens the 64-bit Windows module's editor under wine in
# Xvfb inside qv-editor-host.exe (a small VST3 host of ours: createView
# "editor", HWND, attached in a window of its own, a component handler that
# records the edit gestures), works it with the real X mouse and keyboard
# (knob drag, switch click, wheel, double-click, typing into the text entry)
# and checks parameters, gestures and pixels (tests/wine/drive-editor.sh).
# Prints the time of each step and closes with "N passed, N failed".
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=$(nproc)
t0=$(date +%s); last=$t0
step() { local now; now=$(date +%s); echo "--- windows-editor: $1 ($((now - last)) s)"; last=$now; }

bash tools/install-deps.sh tools/deps/native.txt tools/deps/windows.txt
bash tools/windows/build-deps.sh x86_64
export QV_WINEPREFIX=${QV_WINEPREFIX:-/tmp/qv-wine-$(id -u)}
sh tools/windows/wine-prefix.sh "$QV_WINEPREFIX"
. tools/windows/wine-env.sh
step "packages, mingw libraries, wine prefix"

cmake --preset debug >/dev/null
cmake --preset win64 >/dev/null
if ! cmake --build build/win64 --target help 2>/dev/null | grep -q '^QuabelVexmira_vst3:'; then
  echo "--- windows-editor: NOTE: this tree builds no Windows plug-in module yet"
  echo "--- windows-editor: (QuabelVexmira.vst3 waits for the Windows editor window layer): skipped"
  echo "0 passed, 0 failed"
  exit 0
fi
cmake --build build/debug -j "$jobs" --target qv-render-editor
cmake --build build/win64 -j "$jobs" --target qv-editor-host QuabelVexmira_vst3
step "builds"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One display and one wineserver for the whole run; none may linger from an
# earlier run bound to no display (window creation would fail).
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
rc=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wineserver -p
  bash tests/wine/drive-editor.sh "$@"; rc=$?
  wineserver -k 2>/dev/null
  exit $rc' drive "$root/build/win64/tests/wine/qv-editor-host.exe" "$root/build/win64/QuabelVexmira.vst3" \
  "$root/build/debug/tools/render-editor/qv-render-editor" "$root" "$work/run" || rc=$?
if [ "$rc" != 0 ] && [ -d "$work/run" ]; then
  # Keep what the failed run saw (captures, renders, the state and edit log).
  keep=$root/build/win64/editor-test-failure
  rm -rf "$keep" && cp -r "$work/run" "$keep"
  echo "--- windows-editor: the failed run's files are in $keep"
fi
step "editor under wine"
echo "--- windows-editor: stage total $(( $(date +%s) - t0 )) s"
exit $rc
