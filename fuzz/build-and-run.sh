#!/usr/bin/env bash
# Builds the save file reader's fuzz target with clang and fuzzes it for SECONDS seconds.
#   fuzz/build-and-run.sh SECONDS [JOBS]
# New inputs go to build/fuzz/corpus (the seeds in fuzz/corpus/nrbf stay as they are); crash
# inputs go to build/fuzz/artifacts. With JOBS > 1, that many fuzzing processes run in parallel,
# each for SECONDS, logging to build/fuzz/fuzz-N.log.
set -euo pipefail
if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 SECONDS [JOBS]" >&2
    exit 2
fi
seconds=$1
jobs=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build/fuzz
seeds=$here/corpus/nrbf

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

mkdir -p "$seeds" "$build/corpus" "$build/artifacts"
if [[ -z $(ls -A "$seeds") ]]; then
    "$build/nrbf_make_seeds" "$seeds"
fi

cd "$build"
args=(-max_total_time="$seconds" -dict="$here/nrbf.dict" -max_len=8192 -timeout=10
      -rss_limit_mb=2048 -malloc_limit_mb=64 -artifact_prefix="$build/artifacts/" -print_final_stats=1)
if (( jobs > 1 )); then
    args+=(-jobs="$jobs" -workers="$jobs")
fi
exec "$build/nrbf_reader_fuzz" "${args[@]}" "$build/corpus" "$seeds"
