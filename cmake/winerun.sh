#!/bin/sh
# ctest emulator of the mingw cross-builds: runs one Windows program under wine.
# The wine prefix (QV_WINEPREFIX, default /tmp/qv-wine-UID) is made on first use
# by tools/windows/wine-prefix.sh. Programs that open windows need a display:
# ctest runs them inside the wine session (tools/windows/wine-session.sh),
# whose display wine-env.sh hands on.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tools/windows/wine-env.sh"
if [ ! -f "$WINEPREFIX/.qv-ready" ]; then
  "$here/../tools/windows/wine-prefix.sh" || exit 1
fi
if [ "$QV_WINE32_OK" != 1 ] && [ -f "$1" ] && ${QV_OBJDUMP:-x86_64-w64-mingw32-objdump} -f "$1" 2>/dev/null | grep -q 'file format pei-i386'; then
  echo "winerun: cannot run the 32-bit program $1: this machine runs no 32-bit Linux programs, so no 32-bit wine" >&2
  exit 126
fi
out=$(mktemp)
# Output goes through a file: wine's helper processes inherit the descriptors
# and would hold a pipe open; the C run-time writes \r\n.
"$QV_WINE" "$@" >"$out" 2>&1 </dev/null
rc=$?
if [ $rc -ne 0 ] && [ ! -s "$out" ]; then
  # Failed without a word, not even wine's: on a loaded machine wine now and
  # then fails to start a program at all. Every program run here writes
  # something once it runs, so this is a start that did not happen; once more.
  echo "winerun: wine exited with $rc before $1 wrote anything; starting it once more" >&2
  "$QV_WINE" "$@" >"$out" 2>&1 </dev/null
  rc=$?
fi
tr -d '\r' <"$out"
rm -f "$out"
exit $rc
