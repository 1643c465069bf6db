#!/usr/bin/env bash
# Windows editor test: opens a Windows module's editor (64-bit or 32-bit)
# under wine inside the qv-editor-host.exe of its tree (a small VST3 host of
# ours: createView "editor", HWND, attached in a window of its own, a
# component handler that records the edit gestures), works it with the real X
# mouse and keyboard (knob drag, switch click, wheel, double-click, typing into
# the text entry) and checks parameters, gestures and pixels
# (tests/wine/drive-editor.sh). Runs as the ctest tests "win64:windows.editor"
# and "win32:windows.editor", alone, on the wine session's display
# (tests/wine/CMakeLists.txt); closes with "N passed, N failed".
# Usage: windows-editor.sh NATIVE-BUILD WINDOWS-BUILD   (the debug tree, and the win64 or win32 tree)
. "$(dirname "$0")/common.sh" windows-editor
native=$(cd "$1" && pwd) win=$(cd "$2" && pwd)
host=$win/tests/wine/qv-editor-host.exe
render_editor=$native/tools/render-editor/qv-render-editor
need "$host" "$win/QuabelVexmira.vst3" "$render_editor"
need_display

rc=0
run_driver "$win/editor-test-failure" \
  tests/wine/drive-editor.sh "$host" "$win/QuabelVexmira.vst3" "$render_editor" "$root" || rc=$?
step "editor under wine"
exit $rc
