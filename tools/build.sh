#!/usr/bin/env bash
# Configures (once) and builds a preset incrementally, after checking the Debian packages.
# Usage: tools/build.sh [preset [target...]]   (no target: everything the preset builds)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
shift || true
# shellcheck source=deps.sh
source "$root/tools/deps.sh"
case "$preset" in
  # The clang build, and the checks that use its toolchain (tools/format_check.sh, tools/tidy.sh).
  clang) orvane_install_deps clang clang-format-14 clang-tidy-14 ;;
  fuzz) orvane_install_deps clang libclang-rt-14-dev ;;
  *) orvane_install_deps ;;
esac
cd "$root"
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" >&2
fi
if [ "$#" -gt 0 ]; then
  cmake --build --preset "$preset" --target "$@" >&2
else
  cmake --build --preset "$preset" >&2
fi
