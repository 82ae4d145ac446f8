#!/usr/bin/env bash
# Prints the game's size as shipped: the stripped binary, the asset package (without the
# font), the bundled font, their sum, and the compressed Debian package made from them.
#
#   bench/shipped-size.sh [BUILD_DIR]     default: build/game (built with the game preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/game}
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake --preset game >/dev/null
fi
cmake --build "$build" --target surprise-eggs >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null
data=$work/prefix/share/surprise-eggs

bytes() { du -sb --apparent-size "$@" | awk '{ total += $1 } END { print total + 0 }'; }
binary=$(bytes "$work/prefix/bin/surprise-eggs")
font=$(bytes "$data/fonts")
assets=$(( $(bytes "$data") - font ))
total=$(( binary + assets + font ))

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
package=$(bytes "$work"/package/*.deb)

row() { awk -v name="$1" -v n="$2" 'BEGIN { printf "%-34s %12d bytes  %8.2f MiB\n", name, n, n / 1048576 }'; }
echo "Surprise Eggs as shipped ($(git describe --always --dirty 2>/dev/null || echo unknown), $build)"
row "binary (stripped)" "$binary"
row "assets (pictures, sounds, scenes)" "$assets"
row "font (bundled subset)" "$font"
row "installed in all" "$total"
row "Debian package (compressed)" "$package"
