#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# Asks apt only when something is missing, so a second run costs a dpkg query.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev
  libbox2d-dev nlohmann-json3-dev libtweeny-dev libfontconfig-dev libcli11-dev libxxhash-dev libzstd-dev libpixman-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei espeak-ng sox xvfb xauth
  openjdk-17-jdk-headless
  # Android's own jni.h and log.h: the Android-only code is compiled on the desktop with them.
  android-libnativehelper-dev android-liblog-dev
  git python3 python3-fonttools dpkg-dev desktop-file-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
