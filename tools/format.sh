#!/usr/bin/env bash
# Formats every tracked C, C++ and Objective-C file of the tree with the root
# .clang-format. With --check it changes nothing and fails, naming each file
# that clang-format would change (clang-format --dry-run -Werror); ctest runs
# that check as the test "debug:format" (label format) once QV_FORMAT_CHECK is
# on. Installs clang-format when it is missing.
# Usage: tools/format.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

check=0
case ${1:-} in
--check) check=1 ;;
"") ;;
*)
  echo "usage: tools/format.sh [--check]" >&2
  exit 2
  ;;
esac

command -v clang-format >/dev/null || bash tools/install-deps.sh tools/deps/format.txt

files=()
while IFS= read -r -d '' f; do
  files+=("$f")
done < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' '*.m' '*.mm')
[ ${#files[@]} -gt 0 ] || { echo "format: no C/C++ files found" >&2; exit 1; }

if [ "$check" = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" clang-format -i --style=file
  echo "format: ${#files[@]} files formatted"
  exit 0
fi

# One line per file that is not formatted.
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c \
  'clang-format --dry-run -Werror --style=file "$1" >/dev/null 2>&1 || echo "$1"' format | sort)
if [ -n "$bad" ]; then
  printf '%s\n' "$bad" | sed 's/^/format: not formatted: /'
  echo "format: $(printf '%s\n' "$bad" | wc -l) of ${#files[@]} files differ from .clang-format; run tools/format.sh"
  exit 1
fi
echo "format: all ${#files[@]} files follow .clang-format"
