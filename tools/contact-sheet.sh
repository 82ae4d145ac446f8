#!/usr/bin/env bash
# Builds the contact-sheet tool and renders every picture under assets/pictures into OUT.png.
#   tools/contact-sheet.sh OUT.png [FONT_FILE]
set -euo pipefail
if (($# < 1)); then
  echo "usage: $0 OUT.png [FONT_FILE]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "$1")"
tools="$("$root/tools/build-tools.sh")"
"$tools/contact_sheet" sheet "$root/assets/pictures" "$out" ${2:+"$2"}
echo "wrote $out"
