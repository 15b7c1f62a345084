#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# Paths inside the checkout become relative for ccache, so every clone shares its cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

scripts/install-packages.sh scripts/packages/build.txt scripts/packages/tools.txt scripts/packages/hosts.txt

cmake --preset dev
cmake --build --preset dev
ctest --preset dev

scripts/test-windows.sh
scripts/test-sanitizers.sh
