#!/usr/bin/env bash
# The ARM64 stage of the tests: builds ZP44 and its tests for aarch64 (scripts/build-arm64.sh) and
# runs them under qemu-aarch64, the Debian package and the tarball with them. The aarch64 results
# are compared with the x86-64 dev build's, bit for bit, so the dev tests run first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh

scripts/build-arm64.sh
ctest --preset arm64-cross
