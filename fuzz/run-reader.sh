#!/usr/bin/env bash
# Builds one reader's fuzz target with clang and fuzzes it for SECONDS seconds.
#   fuzz/run-reader.sh scene|script|preferences SECONDS
# (The save file reader has its own, lighter build: fuzz/build-and-run.sh.) New inputs go to
# build/fuzz-readers/corpus/READER, crash inputs to build/fuzz-readers/artifacts/READER-*.
set -euo pipefail
if [[ $# -ne 2 ]]; then
    echo "usage: $0 scene|script|preferences SECONDS" >&2
    exit 2
fi
reader=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build/fuzz-readers
case $reader in
    scene) seeds=("$root/assets/scenes" "$root/assets/templates") ;;
    script | preferences) seeds=("$here/corpus/$reader") ;;
    *) echo "unknown reader '$reader'" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSURPRISE_FUZZ=ON -DSURPRISE_SANITIZE=OFF -DSURPRISE_TESTS=OFF -DSURPRISE_TOOLS=OFF >/dev/null
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-3} cmake --build "$build" --target "${reader}_reader_fuzz"

mkdir -p "$build/corpus/$reader" "$build/artifacts"
cd "$build"
exec "$build/${reader}_reader_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$reader-" -print_final_stats=1 \
    "$build/corpus/$reader" "${seeds[@]}"
