#!/usr/bin/env bash
# Checks a Windows RTAS module as Pro Tools sees it before loading it:
#   - it exports exactly NewPlugIn, _PI_GetRoutineDescriptor, WinPlugInOpen
#     and WinPlugInClose, undecorated (also in the 32-bit module);
#   - it imports only system DLLs and the host libraries DAE.dll and
#     DigiExt.dll, DigiExt by ordinal 7;
#   - it carries the resources 101, 102 and 103 of type "PNG".
# Usage: check-rtas-module.sh MODULE.dll [pei-i386|pei-x86-64]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
f=$1
want=${2:-pei-i386}
bad=0
fail() { echo "check-rtas-module: $f: $*" >&2; bad=1; }
[ -f "$f" ] || { fail "missing"; exit 1; }
dump=$(x86_64-w64-mingw32-objdump -p "$f")
format=$(x86_64-w64-mingw32-objdump -f "$f" | sed -n 's/.*file format //p')
[ "$format" = "$want" ] || fail "file format $format, expected $want"

exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] //p' <<<"$dump" |
  sort | tr '\n' ' ')
[ "$exports" = "NewPlugIn WinPlugInClose WinPlugInOpen _PI_GetRoutineDescriptor " ] ||
  fail "exports '${exports% }', expected exactly the four entry points"

bash "$here/check-imports.sh" "$f" >/dev/null || fail "imports DLLs that are neither system nor host DLLs"
grep -qi 'DLL Name: DAE.dll' <<<"$dump" || fail "does not import DAE.dll"
# The import table lists an ordinal import with the member name "<none>".
digiext=$(awk '/DLL Name: /{dll=$3} dll=="DigiExt.dll" && /<none>/ {print $2 + 0}' <<<"$dump" |
  tr '\n' ' ')
digiext=${digiext% }
[ "$digiext" = 7 ] || fail "does not import DigiExt.dll by ordinal 7 (got '${digiext}')"

rc=$(x86_64-w64-mingw32-windres -i "$f" -J coff -O rc 2>/dev/null || true)
for id in 101 102 103; do
  grep -Eq "^$id \"PNG\"$" <<<"$rc" || fail "no resource $id of type \"PNG\""
done
[ "$bad" = 1 ] || echo "check-rtas-module: $f: $format, exports ${exports% }, imports DAE.dll and DigiExt.dll #7, PNG resources 101-103"
exit $bad
