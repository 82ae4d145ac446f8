#!/usr/bin/env bash
# Rasterises the menu icon (packaging/linux/surprise-eggs.svg, made by tools/artgen) into the
# Android app's launcher icons, one per screen density.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tools="$("$root/tools/build-tools.sh")"
for density in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
  folder="$root/android/app/src/main/res/mipmap-${density%%:*}"
  size="${density##*:}"
  mkdir -p "$folder"
  "$tools/contact_sheet" raster "$root/packaging/linux/surprise-eggs.svg" "$folder/ic_launcher.png" \
    "$size" "$size"
  echo "wrote ${folder#"$root"/}/ic_launcher.png"
done
