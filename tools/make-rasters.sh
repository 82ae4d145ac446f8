#!/usr/bin/env bash
# Builds surprise_rasters with the game preset and remakes assets/rasters: the launch scene's
# first-frame pictures at the packaged window sizes, rasterised as the game does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset game >/dev/null
cmake --build --preset game --target surprise_rasters
build/game/tools/surprise_rasters --assets "$root/assets"
