#!/usr/bin/env bash
# The release: builds the release configuration, the Windows and the ARM64 cross builds, and writes
# into dist/ the Debian packages and the Linux tarballs for x86-64 and ARM64, the Windows installer
# and SHA256SUMS. Every artefact carries the CMake project's version.
#
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh
source scripts/release/common.sh

scripts/install-packages.sh scripts/packages/build.txt scripts/packages/windows.txt scripts/packages/arm64.txt \
    scripts/packages/release.txt

cmake --preset release
cmake --build --preset release --target "${linux_targets[@]}"
scripts/build-windows.sh ZP44_VST ZP44_VST3 ZP44_CLAP
scripts/build-arm64.sh "${linux_targets[@]}"

rm -rf dist
mkdir dist
for build in build/release build/arm64-cross; do
    deb=$(scripts/release/make-deb.sh "$build" dist)
    lintian --fail-on error,warning "$deb"
    scripts/release/make-tarball.sh "$build" dist >/dev/null
done
scripts/release/make-installer.sh build/windows-cross dist >/dev/null
(cd dist && sha256sum -- * >SHA256SUMS)
ls -l dist
