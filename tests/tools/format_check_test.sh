#!/usr/bin/env bash
# tools/format_check.sh on a made-up source tree: a copy of the script, deps.sh and .clang-format, with
# one file that follows the style and one that does not.
#   format_check_test.sh SOURCE_ROOT
set -uo pipefail
source_root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

tree="$work/tree"
mkdir -p "$tree/tools" "$tree/engine/core" "$tree/game/app" "$tree/build"
cp "$source_root/tools/format_check.sh" "$source_root/tools/deps.sh" "$tree/tools/"
cp "$source_root/.clang-format" "$tree/"
printf 'int Add(int a, int b)\n{\n    return a + b;\n}\n' >"$tree/engine/core/Good.cpp"
printf 'int Sub(int a,int b){return a-b;}\n' >"$tree/game/app/Bad.h"
# Outside the checked folders: never looked at.
printf 'int  Off ( ) ;\n' >"$tree/build/Generated.cpp"
# A folder's own style file does not loosen the check: the root's is the style.
printf 'BasedOnStyle: LLVM\nColumnLimit: 0\nBreakBeforeBraces: Attach\n' >"$tree/game/.clang-format"
printf 'int Mul(int a, int b) {\n  return a * b;\n}\n' >"$tree/game/app/OwnStyle.cpp"

# run [ARGS...]: runs the copied script; sets rc and out (stdout), err (stderr).
run() {
  out="$(cd "$tree" && ORVANE_SKIP_DEPS=1 bash tools/format_check.sh "$@" 2>"$work/err")"
  rc=$?
  err="$(cat "$work/err")"
}

expect() {
  local what="$1" condition="$2"
  if ! eval "$condition"; then
    echo "FAIL: $what ($condition)"
    echo "  exit $rc; stdout:"; printf '    %s\n' "$out"
    echo "  stderr:"; printf '    %s\n' "$err"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

run
expect "the whole tree: fails and names exactly the files off the root's style" \
  '[ $rc -eq 1 ] && [ "$out" = "$(printf "game/app/Bad.h\ngame/app/OwnStyle.cpp")" ] &&
   grep -q "2 of 3 file(s)" <<<"$err"'

run engine/core/Good.cpp
expect "a file that follows the style passes" '[ $rc -eq 0 ] && grep -q "all 1 file(s)" <<<"$out"'

run game/app/Bad.h engine/core/Good.cpp
expect "of the files named, the one off the style is named" '[ $rc -eq 1 ] && [ "$out" = "game/app/Bad.h" ]'

run engine/core/Missing.cpp
expect "a file that is not there is an error, not a pass" '[ $rc -eq 2 ] && grep -q "no such file" <<<"$err"'

rm -r "$tree/engine" "$tree/game"
run
expect "a tree with no C++ files fails rather than passing on nothing" \
  '[ $rc -eq 2 ] && grep -q "no C++ files" <<<"$err"'

[ "$failures" -eq 0 ]
