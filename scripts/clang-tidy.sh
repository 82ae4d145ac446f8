#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over the sources of the game, its engine layer,
# the app, the tools, the tests, the benchmarks and the fuzz targets; fails on any finding.
# Slow (about 45 CPU-minutes for the whole tree), so it is a script to run before landing
# engine-wide changes, not a CI step.
# clang-tidy cannot read g++'s precompiled headers: it reads a compile database of its own,
# configured without them in build/tidy. The fuzz targets need clang's libFuzzer to link; there
# they are built with a plain main instead (SURPRISE_FUZZ_REPLAY), which compiles the same files.
# Usage: scripts/clang-tidy.sh [-j JOBS] [FILE_REGEX...]   (default: every source file)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
if [[ ${1:-} == -j ]]; then
  jobs=$2
  shift 2
fi
cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DSURPRISE_BENCH=ON -DSURPRISE_FUZZ_REPLAY=ON >/dev/null
exec run-clang-tidy -p build/tidy -j "$jobs" -quiet "$@"
