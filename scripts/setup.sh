#!/usr/bin/env bash
# Installs every Debian package Treadwing needs to build, test and play.
# Safe to run again: apt-get skips what is already there.
# --fuzz adds clang-14 and its runtime for the libFuzzer targets (scripts/fuzz.sh); the player's
# build does not need them.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri xvfb xauth
  libimgui-dev libstb-dev libfreetype-dev libfribidi-dev
  fonts-noto-cjk fonts-noto-core fonts-dejavu-core
  libbullet-dev librecast-dev libopenal-dev
  nlohmann-json3-dev libglm-dev libcli11-dev libfmt-dev libspdlog-dev
  desktop-file-utils appstream dpkg-dev
  gnuplot-nox imagemagick
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages are already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install sudo" >&2; exit 1; }
  SUDO="sudo"
fi

echo "setup: installing ${#missing[@]} packages: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"
