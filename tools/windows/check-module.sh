#!/usr/bin/env bash
# Checks a Windows VST3 module file as a host sees it before loading it:
#   - the architecture (x86_64 or x86) matches the bundle folder it sits in;
#   - it exports exactly GetPluginFactory, InitDll and ExitDll, undecorated;
#   - it imports only system DLLs;
#   - it carries the resources 101, 102 and 103 of type "PNG".
# Usage: check-module.sh BUNDLE/Contents/{x86_64-win,x86-win}/NAME.vst3...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "check-module: $f: $*" >&2; bad=1; }
bad=0
[ $# -gt 0 ] || { echo "usage: check-module.sh MODULE..." >&2; exit 2; }
for f in "$@"; do
  [ -f "$f" ] || { fail "missing"; continue; }
  case $f in
    */Contents/x86_64-win/*.vst3) want=pei-x86-64 ;;
    */Contents/x86-win/*.vst3) want=pei-i386 ;;
    *) fail "not inside Contents/x86_64-win or Contents/x86-win of a bundle"; continue ;;
  esac
  format=$(x86_64-w64-mingw32-objdump -f "$f" | sed -n 's/.*file format //p')
  [ "$format" = "$want" ] || fail "file format $format, expected $want"

  exports=$(x86_64-w64-mingw32-objdump -p "$f" |
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')
  [ "$exports" = "ExitDll GetPluginFactory InitDll " ] ||
    fail "exports '${exports% }', expected exactly 'ExitDll GetPluginFactory InitDll'"

  bash "$here/check-imports.sh" "$f" >/dev/null || fail "imports non-system DLLs"

  rc=$(x86_64-w64-mingw32-windres -i "$f" -J coff -O rc 2>/dev/null || true)
  for id in 101 102 103; do
    grep -Eq "^$id \"PNG\"$" <<<"$rc" || fail "no resource $id of type \"PNG\""
  done
  [ "$bad" = 1 ] || echo "check-module: $f: $format, exports ${exports% }, PNG resources 101-103"
done
exit $bad
