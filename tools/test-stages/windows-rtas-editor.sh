#!/usr/bin/env bash
# RTAS editor test: opens the editor of an RTAS module under wine in the
# qv-rtas-editor-host.exe of its tree (our host playing Pro Tools: the
# module's four entry points, two instances, a live control connection, the
# view port of a window of its own), works it with the real X mouse and
# keyboard (drag, click, typed value, Pro Tools' automation shortcut) and
# checks parameters, control traffic, the clicked control and pixels, then
# closes and reopens the view twice (tests/rtas/drive-rtas-editor.sh). Runs as
# the ctest tests "win32:windows.rtas-editor" (the module Pro Tools loads) and
# "win64:windows.rtas-editor" (a 64-bit test-only build of it), alone, on the
# wine session's display.
# Usage: windows-rtas-editor.sh NATIVE-BUILD WINDOWS-BUILD
#   (the debug tree, and the win32 or win64 tree)
. "$(dirname "$0")/common.sh" windows-rtas-editor
native=$(cd "$1" && pwd) win=$(cd "$2" && pwd)
host=$win/rtas-host/qv-rtas-editor-host.exe
module=$win/rtas-host/QuabelVexmira.dll
render_editor=$native/tools/render-editor/qv-render-editor
need "$host" "$module" "$render_editor"
need_display

rc=0
run_driver "$win/rtas-editor-test-failure" \
  tests/rtas/drive-rtas-editor.sh "$host" "$module" "$render_editor" "$root" || rc=$?
step "RTAS editor under wine"
exit $rc
