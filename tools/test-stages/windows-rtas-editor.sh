#!/usr/bin/env bash
# RTAS editor test: opens the 64-bit test-only RTAS module's editor under wine
# in qv-rtas-editor-host.exe (our host playing Pro Tools: the module's four
# entry points, two instances, a live control connection, the view port of a
# window of its own), works it with the real X mouse and keyboard (drag,
# click, typed value, Pro Tools' automation shortcut) and checks parameters,
# control traffic, the clicked control and pixels, then closes and reopens
# the view twice (tests/rtas/drive-rtas-editor.sh). Runs as the ctest test
# "win64:windows.rtas-editor", alone, on the wine session's display.
# Usage: windows-rtas-editor.sh NATIVE-BUILD WIN64-BUILD   (the debug and win64 trees)
. "$(dirname "$0")/common.sh" windows-rtas-editor
native=$(cd "$1" && pwd) win64=$(cd "$2" && pwd)
host=$win64/rtas-host/qv-rtas-editor-host.exe
module=$win64/rtas-host/QuabelVexmira.dll
render_editor=$native/tools/render-editor/qv-render-editor
need "$host" "$module" "$render_editor"
need_display

rc=0
run_driver "$win64/rtas-editor-test-failure" \
  tests/rtas/drive-rtas-editor.sh "$host" "$module" "$render_editor" "$root" || rc=$?
step "RTAS editor under wine"
exit $rc
