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
