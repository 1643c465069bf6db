#!/usr/bin/env bash
# Windows editor test: opens the 64-bit Windows module's editor under wine
# inside qv-editor-host.exe (a small VST3 host of ours: createView "editor",
# HWND, attached in a window of its own, a component handler that records the
# edit gestures), works it with the real X mouse and keyboard (knob drag,
# switch click, wheel, double-click, typing into the text entry) and checks
# parameters, gestures and pixels (tests/wine/drive-editor.sh). Runs as the
# ctest test "win64:windows.editor", alone, on the wine session's display
# (tests/windows/CMakeLists.txt); closes with "N passed, N failed".
# Usage: windows-editor.sh NATIVE-BUILD WIN64-BUILD   (the debug and win64 trees)
. "$(dirname "$0")/common.sh" windows-editor
native=$(cd "$1" && pwd) win64=$(cd "$2" && pwd)
host=$win64/tests/wine/qv-editor-host.exe
render_editor=$native/tools/render-editor/qv-render-editor
need "$host" "$win64/QuabelVexmira.vst3" "$render_editor"
if [ -z "${DISPLAY:-}" ]; then
  echo "FAIL no X display: run this test through ctest, inside the wine session"
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rc=0
bash tests/wine/drive-editor.sh "$host" "$win64/QuabelVexmira.vst3" "$render_editor" "$root" \
  "$work/run" || rc=$?
if [ "$rc" != 0 ] && [ -d "$work/run" ]; then
  # Keep what the failed run saw (captures, renders, the state and edit log).
  keep=$win64/editor-test-failure
  rm -rf "$keep" && cp -r "$work/run" "$keep"
  echo "--- windows-editor: the failed run's files are in $keep"
fi
step "editor under wine"
exit $rc
