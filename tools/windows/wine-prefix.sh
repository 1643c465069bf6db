#!/bin/sh
# Makes the wine prefix the Windows tests run in, once: wineboot, no crash
# dialog (a crashing test ends at once with its exception code), unmanaged
# windows (DestroyWindow does not wait for a window manager). Safe to call from
# many test processes at once: they wait for the first one to finish.
# Usage: wine-prefix.sh [PREFIX]   (default: $QV_WINEPREFIX or /tmp/qv-wine-UID)
set -eu
[ $# -gt 0 ] && QV_WINEPREFIX=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
prefix=$WINEPREFIX
[ -f "$prefix/.qv-ready" ] && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.qv-ready" ] && exit 0
rm -rf "$prefix"
echo "wine-prefix: creating $prefix" >&2
# No display while the prefix is made, and the last step waits until the
# wineserver started here has exited: one that outlives this script bound to
# no display would make every later window creation fail.
env -u DISPLAY "$QV_WINE" wineboot -i >/dev/null 2>&1
env -u DISPLAY "$QV_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
env -u DISPLAY "$QV_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
touch "$prefix/.qv-ready"
