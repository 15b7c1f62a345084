#!/usr/bin/env bash
# Regenerates the factory bank's VST 3 preset files in resources/presets/vst3 from tools/vstpreset.
# The normal build never runs the tool; run this after changing the bank or the state block, check
# the result with `git diff --stat resources`, and commit both.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh

scripts/install-packages.sh scripts/packages/build.txt

cmake --preset dev
cmake --build --preset dev --target zp44-vstpreset
rm -rf resources/presets/vst3
build/dev/tools/vstpreset/zp44-vstpreset resources/presets/vst3
