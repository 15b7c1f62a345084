#!/usr/bin/env bash
# Builds ZP44 for 64-bit ARM Linux with Debian's aarch64 compiler, from the same CMake project as the
# x86-64 build: installs what is missing, unpacks the arm64 sysroot once into the build tree
# (scripts/build-arm64-sysroot.sh), then configures and builds the arm64-cross preset: the given
# targets, or all of them (the plug-in builds, the renderer and the tests that run under
# qemu-aarch64). The compilers' output goes to build/arm64-cross/build.log.
#
# Usage: scripts/build-arm64.sh [TARGET...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=build/arm64-cross
scripts/install-packages.sh scripts/packages/build.txt scripts/packages/arm64.txt
scripts/build-arm64-sysroot.sh "$PWD/$build/sysroot"

scripts/build-cross.sh arm64-cross "ZP44 for aarch64" "$@"
echo "Built $build/source/plugin/ZP44_artefacts/Release"
