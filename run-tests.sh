#!/usr/bin/env bash
# Installs what is missing, builds the tests under the sanitizers and runs them all.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
# As many test jobs as the machine has cores, unless CTEST_PARALLEL_LEVEL says otherwise.
ctest --preset test -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
