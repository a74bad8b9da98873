#!/usr/bin/env bash
# Installs what building, running and testing the game need on Debian or Ubuntu.
# Packages already present are left alone; apt-get runs only when one is missing.
set -euo pipefail

packages=(g++ cmake make pkg-config liballegro4-dev zlib1g-dev libgtest-dev googletest
          python3 xvfb xdotool imagemagick x11-utils alsa-utils libasound2-plugins
          libasound2-dev libx11-dev librsvg2-bin libxdamage-dev libgif-dev libenet-dev
          libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
          dpkg-dev lintian desktop-file-utils appstream man-db iproute2 libbenchmark-dev)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
