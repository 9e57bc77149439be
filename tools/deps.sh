#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
# Sourced by tools/build.sh (so by ./play and ./test) and the check scripts of tools/; safe to run again:
# it asks apt only for what is absent. A tool that needs more names it: `deps.sh clang` (or
# `orvane_install_deps clang` once sourced) installs the game's packages and clang. Where it cannot
# install (not Debian, or neither root nor sudo) it says what to install and fails. ORVANE_SKIP_DEPS=1
# skips the check, for machines that provide the libraries another way.
set -euo pipefail

ORVANE_PACKAGES=(
  build-essential
  cmake
  ninja-build
  pkg-config
  nlohmann-json3-dev
  libcli11-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libicu-dev
  libbullet-dev
  libsdl2-dev
  libgl-dev
  libgl1-mesa-dri
  python3-glad
  libstb-dev
  fonts-dejavu-core
  fonts-comfortaa
  fonts-materialdesignicons-webfont
  python3
)

# orvane_missing_packages [EXTRA...]: the game's packages and EXTRA that are not installed.
orvane_missing_packages() {
  local pkg
  for pkg in "${ORVANE_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Prints the way out when the packages cannot be installed from here.
orvane_cannot_install() {
  local reason="$1"
  shift
  {
    echo "error: $reason, so the packages the game needs cannot be installed from here."
    echo "Install these (Debian 12 names) and run again:"
    printf '    %s\n' "$@"
    echo "On Debian, as root: apt-get install --no-install-recommends $*"
    echo "If they are installed another way, set ORVANE_SKIP_DEPS=1 to skip this check."
  } >&2
}

# orvane_install_deps [EXTRA...]: installs whichever of the game's packages and EXTRA are missing.
orvane_install_deps() {
  if [ "${ORVANE_SKIP_DEPS:-0}" = "1" ]; then
    return 0
  fi
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    orvane_cannot_install "this is not a Debian system (no apt-get or dpkg-query)" "${ORVANE_PACKAGES[@]}" "$@"
    return 1
  fi
  local missing
  mapfile -t missing < <(orvane_missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      orvane_cannot_install "packages are missing and this user is not root and has no sudo" "${missing[@]}"
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing missing packages: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo[@]}" apt-get update -qq || \
     ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "error: apt-get could not install: ${missing[*]} (see its message above)" >&2
    return 1
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  orvane_install_deps "$@"
fi
