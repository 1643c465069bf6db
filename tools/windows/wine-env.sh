# Sourced (POSIX sh) by the wine scripts: sets the environment every wine call
# of the Windows tests shares, and picks the wine loader.
#   QV_WINE       the loader: Debian's wine wrapper where 32-bit Linux programs
#                 run, else wine64 itself (the wrapper would pick the 32-bit
#                 loader and fail with "Exec format error")
#   QV_WINE32_OK  1 when 32-bit Windows programs can run here, else 0
# Some kernels (virtual machines without IA-32 emulation) run no 32-bit Linux
# programs at all; wine then runs 64-bit Windows programs only.
export WINEPREFIX="${QV_WINEPREFIX:-/tmp/qv-wine-$(id -u)}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
  QV_WINE=wine
  QV_WINE32_OK=1
else
  QV_WINE=/usr/lib/wine/wine64
  QV_WINE32_OK=0
  export WINELOADER=/usr/lib/wine/wine64
fi

# qv_wine_session_alive: true while the wine session of this prefix runs
# (wine-session.sh); points DISPLAY at its display.
qv_wine_session_alive() {
  [ -f "$WINEPREFIX.session" ] || return 1
  qv_session_display=$(sed -n 's/^display=//p' "$WINEPREFIX.session")
  qv_session_xvfb=$(sed -n 's/^xvfb=//p' "$WINEPREFIX.session")
  [ -n "$qv_session_display" ] && [ -n "$qv_session_xvfb" ] || return 1
  kill -0 "$qv_session_xvfb" 2>/dev/null || return 1
  export DISPLAY=":$qv_session_display"
}
# Every wine call made while the session runs uses its display, the one its
# wineserver's windows live on.
qv_wine_session_alive || true
