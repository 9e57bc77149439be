#!/usr/bin/env bash
# Configures (once) and builds a preset incrementally. Usage: tools/build.sh [preset]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
# shellcheck source=deps.sh
source "$root/tools/deps.sh"
orvane_install_deps
cd "$root"
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" >&2
fi
cmake --build --preset "$preset" >&2
