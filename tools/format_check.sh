#!/usr/bin/env bash
# Checks that C++ sources follow the committed .clang-format, and changes no file.
#   tools/format_check.sh            every .h, .hpp, .cpp, .cc and .inl under engine/ game/ tests/ tools/
#                                    and bench/
#   tools/format_check.sh FILE...    only those
# Names each file that is off and fails when any is. The style is always the source root's .clang-format.
# ./test runs it unless ORVANE_FORMAT_CHECK=0.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/tools/deps.sh"
orvane_install_deps clang-format-14
cd "$root"

files=()
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  folders=()
  for folder in engine game tests tools bench; do
    [ -d "$folder" ] && folders+=("$folder")
  done
  if [ "${#folders[@]}" -gt 0 ]; then
    mapfile -d '' -t files < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
      -o -name '*.cc' -o -name '*.inl' \) -print0 | sort -z)
  fi
fi
if [ "${#files[@]}" -eq 0 ]; then
  echo "error: no C++ files to check under $root" >&2
  exit 2
fi
for file in "${files[@]}"; do
  if [ ! -f "$file" ]; then
    echo "error: no such file: $file" >&2
    exit 2
  fi
done

# One clang-format a file, in parallel, so that each file off the style is named once. A file that
# clang-format cannot read at all is reported the same way, with its message.
export ORVANE_STYLE="file:$root/.clang-format"
mapfile -t off < <(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c \
  'clang-format-14 --style="$ORVANE_STYLE" --dry-run --Werror "$1" >/dev/null 2>&1 || printf "%s\n" "$1"' sh |
  sort)
if [ "${#off[@]}" -gt 0 ]; then
  printf '%s\n' "${off[@]}"
  echo "${#off[@]} of ${#files[@]} file(s) are off .clang-format: format one with clang-format-14 -i FILE," \
    "or only the lines you changed with git clang-format-14" >&2
  exit 1
fi
echo "format: all ${#files[@]} file(s) follow .clang-format"
