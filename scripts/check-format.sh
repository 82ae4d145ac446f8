#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says, and names it.
# Mend with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
if ((${#files[@]} == 0)) || output=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  exit 0
fi
grep -o '^[^: ]*\.\(cpp\|h\):' <<<"$output" | sort -u | tr -d ':' >&2
echo "check-format: the files above are not formatted as .clang-format says" >&2
exit 1
