#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh
# Debug builds would otherwise hash the build folder too, and no two clones would share objects.
export CCACHE_NOHASHDIR=1

# The tests run the demo too (demo.txt: its plot's font).
scripts/install-packages.sh scripts/packages/build.txt scripts/packages/tools.txt scripts/packages/hosts.txt \
    scripts/packages/release.txt scripts/packages/demo.txt

cmake --preset dev
cmake --build --preset dev
ctest --preset dev

scripts/test-windows.sh
scripts/test-arm64.sh
scripts/test-fuzz.sh
scripts/test-sanitizers.sh
