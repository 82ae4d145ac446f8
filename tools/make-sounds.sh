#!/usr/bin/env bash
# Builds the sound synthesiser and regenerates every clip in assets/sounds (Ogg Vorbis).
# The "Wow!" voice is spoken by espeak-ng and then resampled and normalised by soundgen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -I"$root" -o "$work/soundgen" \
  "$root"/tools/soundgen/*.cpp "$root"/platform/audio/VorbisFile.cpp \
  $(pkg-config --cflags --libs vorbisenc vorbisfile vorbis ogg)

espeak-ng -v en+f3 -s 120 -p 75 "Wow!" -w "$work/wow.wav"
"$work/soundgen" "$root/assets/sounds" --voice "$work/wow.wav"
