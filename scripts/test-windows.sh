#!/usr/bin/env bash
# The Windows stage of the tests: builds ZP44.dll and its test programs (scripts/build-windows.sh)
# and runs them under wine, inside Xvfb because the editor test needs a display.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/build-windows.sh
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" ctest --preset windows-cross
