#!/usr/bin/env bash
# Prepares what the web build needs, once per build folder: Debian's emscripten and chromium, and the
# libraries the game links, compiled to WebAssembly from Debian's own sources into build/web-deps/
# (reused when present). Safe to run again: every step is skipped when its result is there.
#
#   tools/web_deps.sh            # everything; prints the prefix (build/web-deps/prefix) on stdout
#
# Bullet comes from `apt-get source` (a deb-src line for the machine's own archive is added when
# missing). The header-only libraries (nlohmann-json, CLI11, stb) are linked into the prefix from the
# Debian packages the desktop build already installs, so both builds read the very same headers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/tools/deps.sh"
deps="$root/build/web-deps"
prefix="$deps/prefix"
bullet_version="3.24"

orvane_install_deps emscripten chromium dpkg-dev >&2
# emscripten's Node tools find their modules (acorn, terser...) in Debian's Node folder; a node from
# elsewhere on the path does not look there by itself.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The deb-src line that `apt-get source` needs, for the same archive and suites as the deb lines.
ensure_source_list() {
  if apt-get source --print-uris bullet >/dev/null 2>&1; then
    return 0
  fi
  local list=/etc/apt/sources.list.d/orvane-web-src.sources sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # Deb822: the same stanzas as the binary ones, as source stanzas.
    sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources |
      sed 's/^Types: deb$/Types: deb-src/' | "${sudo[@]}" tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo[@]}" tee /etc/apt/sources.list.d/orvane-web-src.list >/dev/null
  fi
  "${sudo[@]}" apt-get update -qq >&2
}

build_bullet() {
  if [ -f "$prefix/lib/libBulletDynamics.a" ]; then
    return 0
  fi
  ensure_source_list
  mkdir -p "$deps/src"
  if ! compgen -G "$deps/src/bullet-*/CMakeLists.txt" >/dev/null; then
    (cd "$deps/src" && apt-get source -qq --download-only bullet >&2 &&
      dpkg-source --no-check -x bullet_*.dsc >&2)
  fi
  local source
  source="$(dirname "$(compgen -G "$deps/src/bullet-*/CMakeLists.txt" | head -n 1)")"
  # Only what the game uses: dynamics, collision and the maths; no demos, extras or unit tests.
  emcmake cmake -S "$source" -B "$deps/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF \
    -DCMAKE_CXX_FLAGS="-Wno-everything" -DCMAKE_C_FLAGS="-Wno-everything" >&2
  cmake --build "$deps/bullet-build" --target BulletDynamics BulletCollision LinearMath >&2
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$deps/bullet-build"/src/BulletDynamics/libBulletDynamics.a \
    "$deps/bullet-build"/src/BulletCollision/libBulletCollision.a \
    "$deps/bullet-build"/src/LinearMath/libLinearMath.a "$prefix/lib/"
  (cd "$source/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

link_headers() {
  mkdir -p "$prefix/include"
  local dir
  for dir in /usr/include/nlohmann /usr/include/CLI /usr/include/stb; do
    ln -sfn "$dir" "$prefix/include/$(basename "$dir")"
  done
}

build_bullet
link_headers
echo "$prefix"
