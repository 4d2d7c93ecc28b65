#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libxxhash-dev libmimalloc-dev libglm-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev zlib1g-dev fonts-dejavu-core libopenal-dev
  libgl1-mesa-dri libegl1 libegl-mesa0
  libtinygltf-dev libstb-dev
  python3 python3-matplotlib
)
# A script that needs more (the fuzz build: clang) names it on the command line.
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
