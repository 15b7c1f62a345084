#!/usr/bin/env bash
# The main job: installs what is missing, builds the offline renderer in release mode and runs
# its demo, which synthesises a short program (kick, bass, noise), renders it through ZP44 at the
# default settings and writes the dry and processed WAV files and a plot of their spectra.
# Usage: scripts/demo.sh [OUTPUT_DIR]     (default: demo/ in the checkout)
set -euo pipefail
outputDir=$(realpath -m "${1:-$(dirname "${BASH_SOURCE[0]}")/../demo}")
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh

scripts/install-packages.sh scripts/packages/build.txt scripts/packages/demo.txt

cmake --preset release
cmake --build --preset release --target zp44-render
build/release/tools/render/zp44-render --demo "$outputDir"
