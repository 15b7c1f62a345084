#!/usr/bin/env bash
# The Windows stage of the tests: builds ZP44.dll, the VST3 bundle, ZP44.clap and their test
# programs (scripts/build-windows.sh) and runs them under wine, inside Xvfb because the editor
# tests need a display; the VST3 and CLAP hosts compare with the dev build's results, so the dev
# tests run first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh

# The installer's test builds it with makensis.
scripts/install-packages.sh scripts/packages/release.txt
scripts/build-windows.sh
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset windows-cross
