#!/usr/bin/env bash
# The wine session the Windows tests share: one Xvfb display and one
# persistent wineserver for the wine prefix, so that every test program starts
# warm and every window lands on the same display. ctest starts it before the
# first test that runs a Windows program and stops it after the last (the
# fixture "wine", cmake/QvTesting.cmake); wine-env.sh hands its display to
# every wine call made while it runs.
#   wine-session.sh start   make the prefix if needed; start the session unless
#                           one is running (safe to call more than once)
#   wine-session.sh stop    stop the session, if any
# The session is kept in "$WINEPREFIX.session" (display number, Xvfb process).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
session=$WINEPREFIX.session

# Holds the session lock while start or stop runs.
exec 8>"$WINEPREFIX.session.lock"
flock 8

stop_wineserver() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

case ${1:-} in
start)
  if qv_wine_session_alive; then
    echo "wine-session: running on display $DISPLAY"
    exit 0
  fi
  rm -f "$session"
  sh "$here/wine-prefix.sh"
  # No wineserver from a run without this display may linger: windows created
  # through it would fail.
  unset DISPLAY
  stop_wineserver
  ready=$(mktemp)
  # Xvfb writes its display number to fd 3 once it accepts clients. Its own
  # output goes nowhere: ctest waits until every holder of a test's output
  # has closed it.
  # Neither it nor the wineserver may keep the session lock (fd 8) open.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" 8>&- \
    </dev/null >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$ready" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  display=$(tr -dc 0-9 <"$ready")
  rm -f "$ready"
  if [ -z "$display" ]; then
    kill "$xvfb" 2>/dev/null || true
    echo "wine-session: Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=:$display
  wineserver -p </dev/null >/dev/null 2>&1 8>&-
  printf 'display=%s\nxvfb=%s\n' "$display" "$xvfb" >"$session"
  echo "wine-session: started on display :$display (prefix $WINEPREFIX)"
  ;;
stop)
  xvfb=
  [ -f "$session" ] && xvfb=$(sed -n 's/^xvfb=//p' "$session")
  stop_wineserver
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
  fi
  rm -f "$session"
  echo "wine-session: stopped"
  ;;
*)
  echo "usage: wine-session.sh start|stop" >&2
  exit 2
  ;;
esac
