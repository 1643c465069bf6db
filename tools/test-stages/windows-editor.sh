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
need_display

rc=0
run_driver "$win64/editor-test-failure" \
  tests/wine/drive-editor.sh "$host" "$win64/QuabelVexmira.vst3" "$render_editor" "$root" || rc=$?
step "editor under wine"
exit $rc
