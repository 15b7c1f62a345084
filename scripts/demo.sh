#!/usr/bin/env bash
# The main job: installs what is missing, builds in release mode and runs the
# convolution benchmark.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# Paths inside the checkout become relative for ccache, so every clone shares its cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

scripts/install-packages.sh scripts/packages/build.txt

cmake --preset release
cmake --build --preset release --target zp44-bench
build/release/bench/zp44-bench
