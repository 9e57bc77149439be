#!/usr/bin/env bash
# Builds the web target into build/web/ (its libraries once into build/web-deps/ by tools/web_deps.sh)
# and lays out what a web server serves in build/web/site/: the page, the program and the packed content.
# Usage: tools/web_build.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="$("$root/tools/web_deps.sh")"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cd "$root"
if [ ! -f build/web/CMakeCache.txt ]; then
  cmake --preset web -DORVANE_WEB_DEPS="$prefix" >&2
fi
cmake --build --preset web --target orvane_site >&2
