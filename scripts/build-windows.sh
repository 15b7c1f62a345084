#!/usr/bin/env bash
# Builds the 64-bit Windows library ZP44.dll, the VST3 bundle and ZP44.clap with MinGW-w64, from the
# same CMake project as the Linux build: installs what is missing, builds the static image libraries once into the build
# tree, then configures and builds the windows-cross preset: the given targets, or all of them
# (the plug-in builds and their test programs). The compilers' output goes to
# build/windows-cross/build.log.
#
# Usage: scripts/build-windows.sh [TARGET...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=build/windows-cross
scripts/install-packages.sh scripts/packages/build.txt scripts/packages/windows.txt
scripts/build-windows-image-libs.sh "$build/image-libs"

scripts/build-cross.sh windows-cross "the Windows library" "$@"
echo "Built the Windows plug-ins in $build/source/plugin/ZP44_artefacts/Release"
