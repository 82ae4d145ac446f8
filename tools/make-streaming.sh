#!/usr/bin/env bash
# Rasterises the streaming-asset sources (assets/pictures/streaming/*.svg) into
# assets/streaming/*.png at 1280 x 720, the way the game's loader will read them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tools="$("$root/tools/build-tools.sh")"
for svg in "$root"/assets/pictures/streaming/*.svg; do
  name="$(basename "$svg" .svg)"
  "$tools/contact_sheet" raster "$svg" "$root/assets/streaming/$name.png" 1280 720
  echo "wrote assets/streaming/$name.png"
done
