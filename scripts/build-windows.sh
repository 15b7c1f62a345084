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

log=$build/build.log
echo "Building the Windows library (log: $log)"
if ! { cmake --preset windows-cross && cmake --build --preset windows-cross ${1:+--target "$@"}; } >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "The Windows build failed; the whole output is in $log" >&2
    exit 1
fi
echo "Built the Windows plug-ins in $build/source/plugin/ZP44_artefacts/Release"
