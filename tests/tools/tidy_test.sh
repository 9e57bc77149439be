#!/usr/bin/env bash
# tools/tidy.sh on a made-up repository: a copy of the script and of .clang-tidy, one source file with a
# fault on a line that main already has and another on a line a branch adds, and a compile database
# written by hand.
#   tidy_test.sh SOURCE_ROOT
set -uo pipefail
source_root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

tree="$work/tree"
mkdir -p "$tree/tools" "$tree/engine/core" "$tree/build/clang"
cp "$source_root/tools/tidy.sh" "$source_root/tools/deps.sh" "$tree/tools/"
cp "$source_root/.clang-tidy" "$tree/"
cat >"$tree/engine/core/Old.cpp" <<'EOF'
float Half(int value)
{
    return static_cast<float>(value / 2);
}
EOF
cat >"$tree/build/clang/compile_commands.json" <<EOF
[{"directory": "$tree", "file": "$tree/engine/core/Old.cpp", "command": "clang++ -std=c++20 -c engine/core/Old.cpp"}]
EOF
git_in_tree() { git -C "$tree" -c user.name=test -c user.email=test@example.invalid "$@" >/dev/null 2>&1; }
git_in_tree init -q -b main
git_in_tree add -A
git_in_tree commit -q -m "main"
git_in_tree checkout -q -b work
cat >>"$tree/engine/core/Old.cpp" <<'EOF'
float Third(int value)
{
    return static_cast<float>(value / 3);
}
// Two neighbouring ints: easily-swappable-parameters would speak, and .clang-tidy turns it off.
int Pick(int first, int second)
{
    return first > second ? first : second;
}
EOF

# run [ARGS...]: runs the copied script; sets rc, out (stdout) and err (stderr).
run() {
  out="$(cd "$tree" && ORVANE_SKIP_DEPS=1 bash tools/tidy.sh "$@" 2>"$work/err")"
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
expect "the branch's changed lines: only the new fault is reported, and the run fails" \
  '[ $rc -eq 1 ] && grep -q "Old.cpp:7:31: warning: .*\[bugprone-integer-division\]" <<<"$out" &&
   ! grep -q "Old.cpp:3:" <<<"$out" && ! grep -q "swappable" <<<"$out" && grep -q "1 finding(s)" <<<"$err"'

for pattern in "" engine/core/; do
  run --all $pattern
  expect "--all ${pattern}: the old fault is reported too" \
    '[ $rc -eq 1 ] && grep -q "Old.cpp:3:31:" <<<"$out" && grep -q "Old.cpp:7:31:" <<<"$out" &&
     grep -q "2 finding(s)" <<<"$err"'
done

git_in_tree commit -q -a -m "work"
run --base HEAD
expect "nothing changed since the base: passes and says so" \
  '[ $rc -eq 0 ] && grep -q "no C++ lines changed" <<<"$out"'

run --all Missing
expect "--all with a pattern that names no file is not a silent pass" '[ $rc -ne 0 ]'

[ "$failures" -eq 0 ]
