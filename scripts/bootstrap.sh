#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: does nothing (and runs no apt command) when everything is present.
set -euo pipefail

PACKAGES=(
  zlib1g-dev libcurl4-openssl-dev libssl-dev libwebp-dev libbox2d-dev libtinyxml2-dev
  libminizip-dev rapidjson-dev libjsoncpp-dev uthash-dev libpng-dev libjpeg-dev libtiff-dev
  libfreetype-dev libfontconfig-dev fonts-wqy-microhei libsdl2-dev libsdl2-mixer-dev libasound2-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 cmake ninja-build ccache g++
  libgtest-dev libgmock-dev libbenchmark-dev pkg-config
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "bootstrap: not root and no sudo; install these packages as root:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
