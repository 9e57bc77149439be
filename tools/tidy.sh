#!/usr/bin/env bash
# Runs clang-tidy with .clang-tidy's checks, through the clang build's compile commands (build/clang,
# built first when it is missing).
#   tools/tidy.sh                  what this branch changed since it left main, committed or not: only
#                                  the changed lines are reported (new files: add them to git first)
#   tools/tidy.sh --base REF       the same, since REF
#   tools/tidy.sh --all [REGEX]    every finding in every source file, or in those whose path matches
#                                  REGEX; today's known findings included, so expect a list
# Fails when anything is reported.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

mode=changed
base=""
pattern=""
while [ "$#" -gt 0 ]; do
  case "$1" in
    --base) base="${2:?--base needs a git revision}"; shift 2 ;;
    --all) mode=all; shift; if [ "$#" -gt 0 ]; then pattern="$1"; shift; fi ;;
    -h | --help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "error: unknown argument: $1 (see tools/tidy.sh --help)" >&2; exit 2 ;;
  esac
done

database="$root/build/clang"
if [ ! -f "$database/compile_commands.json" ]; then
  "$root/tools/build.sh" clang
fi
# shellcheck source=deps.sh
source "$root/tools/deps.sh"
orvane_install_deps clang-tidy-14

# Our folders only (not glad's loader in the build folder); a pattern narrows them (Python regex).
ours="^$root/(?=(engine|game|tests|tools|bench)/)"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
status=0
if [ "$mode" = all ]; then
  run-clang-tidy-14 -p "$database" -quiet -j "$(nproc)" "$ours.*${pattern}" >"$out" 2>&1 ||
    status=$?
else
  if [ -z "$base" ]; then
    if ! base="$(git merge-base HEAD main 2>/dev/null)"; then
      echo "error: no branch main to compare with; name a revision with --base REF" >&2
      exit 2
    fi
  fi
  git diff -U0 --no-color "$base" -- engine game tests tools bench |
    clang-tidy-diff-14.py -p1 -path "$database" -j "$(nproc)" -quiet >"$out" 2>&1 || status=$?
fi

# run-clang-tidy colours its output even into a file.
sed -i 's/\x1b\[[0-9;]*m//g' "$out"
# A finding is "file:line:column: warning|error: ... [check]", followed by its source lines and notes.
# A header's findings come once for each file that includes it: each is shown and counted once.
finding='^[^ ]+:[0-9]+:[0-9]+: (warning|error): .*\[[a-z0-9.,-]+\]$'
findings="$({ grep -E "$finding" "$out" || true; } | sort -u | wc -l)"
if [ "$findings" -gt 0 ]; then
  finding="$finding" awk '
    $0 ~ ENVIRON["finding"] { show = !seen[$0]++ }
    /^clang-tidy(-[0-9]+)? / { show = 0; next }
    /^$/ || /^Error while processing / || /^[0-9]+ warnings? .*generated\.$/ || /^Suppressed [0-9]+ warnings/ ||
      /^Use -header-filter/ { next }
    show { print }' "$out"
  echo "tidy: $findings finding(s)" >&2
  exit 1
fi
if [ "$mode" = all ] && ! grep -qE '^clang-tidy(-[0-9]+)? ' "$out"; then
  echo "error: no source file of the compile database matches${pattern:+ $pattern}" >&2
  exit 2
fi
if [ "$status" -ne 0 ]; then
  cat "$out"
  echo "error: clang-tidy did not run through (exit $status); see above" >&2
  exit 2
fi
if grep -q 'No relevant changes found' "$out"; then
  echo "tidy: no C++ lines changed since $base"
else
  echo "tidy: no findings"
fi
