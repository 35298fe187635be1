#!/usr/bin/env bash
# Sets up a fresh machine and builds: installs the Debian packages the build needs when any
# is missing (the SDL2 ones and Xvfb are for the windowed game and its tests), then configures
# and builds the release preset.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core xvfb xauth python3
          sqlite3 clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

preset="${POLICE_PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
