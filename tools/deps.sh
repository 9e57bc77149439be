#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
# Sourced by ./play and ./test; safe to run again: it asks apt only for what is absent.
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
  python3
)

orvane_missing_packages() {
  local pkg
  for pkg in "${ORVANE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s\n' "$pkg"
    fi
  done
}

orvane_install_deps() {
  local missing
  mapfile -t missing < <(orvane_missing_packages)
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  orvane_install_deps
fi
