#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested. Safe to run
# again: it only asks apt for what is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libimgui-dev libbullet-dev libglm-dev nlohmann-json3-dev
  libsqlite3-dev libstb-dev libtinygltf-dev libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  # the install checks: the menu entry's and the software centre's validators, the manual
  # page's reader, and what CPack's Debian package needs to compute its dependencies
  desktop-file-utils appstream man-db dpkg-dev file
  # the asset generators and the test that reruns them need only these (and DejaVu above)
  python3 ffmpeg
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
