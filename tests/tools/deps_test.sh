#!/usr/bin/env bash
# tools/deps.sh on a made-up machine: a PATH of stubs stands for dpkg-query, apt-get, sudo and id, so
# each branch runs without touching the real package manager.
#   deps_test.sh SOURCE_ROOT
set -uo pipefail
deps="$1/tools/deps.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# make_machine NAME UID MISSING_PACKAGES... : a bin folder whose dpkg-query reports MISSING as absent,
# whose id -u prints UID, and whose apt-get and sudo record their arguments (apt-get fails when
# $work/NAME/apt-fails exists). Remove a stub to take the command away.
make_machine() {
  local name="$1" uid="$2"
  shift 2
  local bin="$work/$name/bin"
  mkdir -p "$bin"
  ln -s "$(command -v grep)" "$bin/grep"
  printf '%s\n' "$@" >"$work/$name/missing"
  cat >"$bin/dpkg-query" <<STUB
#!$BASH
pkg="\${@: -1}"
if grep -qx "\$pkg" "$work/$name/missing"; then exit 1; fi
printf 'install ok installed'
STUB
  cat >"$bin/id" <<STUB
#!$BASH
echo $uid
STUB
  cat >"$bin/apt-get" <<STUB
#!$BASH
echo "apt-get \$*" >>"$work/$name/log"
[ ! -e "$work/$name/apt-fails" ]
STUB
  cat >"$bin/sudo" <<STUB
#!$BASH
echo "sudo \$1" >>"$work/$name/log"
exec "\$@"
STUB
  chmod +x "$bin"/*
  : >"$work/$name/log"
}

# run NAME [VAR=VALUE...]: runs deps.sh on machine NAME; sets rc, out (stderr and stdout), log.
run() {
  local name="$1"
  shift
  out="$(env -i PATH="$work/$name/bin" "$@" "$BASH" "$deps" 2>&1)"
  rc=$?
  log="$(cat "$work/$name/log")"
}

expect() {
  local what="$1" condition="$2"
  if ! eval "$condition"; then
    echo "FAIL: $what ($condition)"
    echo "  exit $rc; output:"; printf '    %s\n' "$out"
    echo "  commands:"; printf '    %s\n' "$log"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

make_machine complete 1000
run complete
expect "nothing missing: nothing installed" '[ $rc -eq 0 ] && [ -z "$log" ]'

make_machine root 0 libbullet-dev cmake
run root
expect "root installs only the missing packages, without sudo" \
  '[ $rc -eq 0 ] && grep -q "^apt-get install .*cmake libbullet-dev$" <<<"$log" && ! grep -q sudo <<<"$log"'

make_machine user 1000 libsdl2-dev
run user
expect "a user with sudo installs through sudo" \
  '[ $rc -eq 0 ] && grep -q "^sudo apt-get" <<<"$log" && grep -q "^apt-get install .*libsdl2-dev$" <<<"$log"'

make_machine nosudo 1000 libsdl2-dev python3-glad
rm "$work/nosudo/bin/sudo"
run nosudo
expect "no root and no sudo: stops, names the packages, installs nothing" \
  '[ $rc -ne 0 ] && grep -q "not root and has no sudo" <<<"$out" && grep -q "libsdl2-dev" <<<"$out" &&
   grep -q "python3-glad" <<<"$out" && ! grep -q "libbullet-dev" <<<"$out" && [ -z "$log" ]'

make_machine other 1000 cmake
rm "$work/other/bin/apt-get" "$work/other/bin/dpkg-query"
run other
expect "not Debian: stops and lists every package" \
  '[ $rc -ne 0 ] && grep -q "not a Debian system" <<<"$out" && grep -q "libbullet-dev" <<<"$out" &&
   grep -q "fonts-dejavu-core" <<<"$out" && [ -z "$log" ]'

make_machine failing 0 cmake
touch "$work/failing/apt-fails"
run failing
expect "apt-get fails: stops and says what was not installed" \
  '[ $rc -ne 0 ] && grep -q "apt-get could not install: cmake" <<<"$out"'

make_machine extra 0 clang cmake
out="$(env -i PATH="$work/extra/bin" "$BASH" "$deps" clang clang-format-14 2>&1)"
rc=$?
log="$(cat "$work/extra/log")"
expect "a tool's extra packages are installed with the game's, only those missing" \
  '[ $rc -eq 0 ] && grep -q "^apt-get install .* cmake clang$" <<<"$log" && ! grep -q clang-format <<<"$log"'

make_machine skipped 1000 cmake
rm "$work/skipped/bin/apt-get" "$work/skipped/bin/dpkg-query"
run skipped ORVANE_SKIP_DEPS=1
expect "ORVANE_SKIP_DEPS=1 skips the check" '[ $rc -eq 0 ] && [ -z "$out" ]'

[ "$failures" -eq 0 ]
