#!/usr/bin/env bash
# Regenerates the pictures in resources/ from tools/artwork. The normal build never does this; run it
# after changing the artwork, check the result with `git diff --stat resources`, and commit both.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh

scripts/install-packages.sh scripts/packages/build.txt scripts/packages/tools.txt

# A build tree of its own, so the generator option never sticks to the dev tree.
cmake --preset dev -B build/generators -DZP44_BUILD_GENERATORS=ON
cmake --build build/generators --target zp44-artwork
build/generators/tools/artwork/zp44-artwork_artefacts/RelWithDebInfo/zp44-artwork resources
