#!/usr/bin/env bash
# Checks that every Windows program and module given, or found under the given
# build folders, imports only DLLs that Windows itself provides: a module that
# needs a mingw run-time DLL (libstdc++-6, libgcc_s_*, libwinpthread-1, zlib1,
# ...) fails to load in a host. RTAS binaries (a path containing "rtas") may
# also import the Pro Tools host libraries DAE.dll and DigiExt.dll, which the
# host provides. Usage: check-imports.sh FILE-OR-BUILD-DIR...
set -euo pipefail
system_dll='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|wininet|shlwapi|uuid|winmm|version|ws2_32|bcrypt|imm32|uxtheme|dwmapi|api-ms-win-[a-z0-9-]+)\.dll$'
files=()
for arg in "$@"; do
  if [ -f "$arg" ]; then
    files+=("$arg")
  else
    while IFS= read -r -d '' f; do files+=("$f"); done < <(
      find "$arg" \( -path "$arg/googletest" -o -name CMakeFiles \) -prune -o -type f \
        \( -name '*.exe' -o -name '*.dll' -o -name '*.vst3' \) -print0)
  fi
done
[ ${#files[@]} -gt 0 ] || { echo "check-imports: no Windows binaries found in $*" >&2; exit 1; }
host_dll='^(dae|digiext)\.dll$'
bad=0
for f in "${files[@]}"; do
  while read -r dll; do
    lower=$(printf '%s\n' "$dll" | tr 'A-Z' 'a-z')
    case $f in *rtas*) grep -Eq "$host_dll" <<<"$lower" && continue ;; esac
    if ! grep -Eq "$system_dll" <<<"$lower"; then
      echo "check-imports: $f imports $dll" >&2
      bad=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p')
done
[ "$bad" = 0 ] || exit 1
echo "check-imports: ${#files[@]} binaries import only system DLLs"
