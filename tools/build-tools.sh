#!/usr/bin/env bash
# Builds the asset tools (contact_sheet, soundgen) and prints the folder that holds them.
# Uses the project's "game" preset; while the rest of the project does not configure yet,
# it falls back to a small build of tools/ alone in build/tools-only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if cmake --preset game >/dev/null 2>&1 &&
  cmake --build --preset game --target contact_sheet soundgen >/dev/null 2>&1; then
  echo "$root/build/game/tools"
  exit 0
fi
scratch="$root/build/tools-only"
mkdir -p "$scratch"
cat >"$scratch/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(SurpriseTools LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
add_library(surprise_warnings INTERFACE)
target_compile_options(surprise_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
add_subdirectory("$root/tools" tools)
CMAKE
cmake -S "$scratch" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/build" --target contact_sheet soundgen >/dev/null
echo "$scratch/build/tools"
