#!/usr/bin/env bash
# The release: builds the release configuration and the Windows cross build, and writes into
# dist/ the Debian package, the Linux tarball, the Windows installer and SHA256SUMS. Every
# artefact carries the CMake project's version.
#
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# Paths inside the checkout become relative for ccache, so every clone shares its cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

scripts/install-packages.sh scripts/packages/build.txt scripts/packages/windows.txt scripts/packages/release.txt

cmake --preset release
cmake --build --preset release --target ZP44_VST ZP44_VST3 ZP44_LV2 ZP44_CLAP zp44-render
scripts/build-windows.sh ZP44_VST ZP44_VST3 ZP44_CLAP

rm -rf dist
mkdir dist
deb=$(scripts/release/make-deb.sh build/release dist)
lintian --fail-on error,warning "$deb"
scripts/release/make-tarball.sh build/release dist >/dev/null
scripts/release/make-installer.sh build/windows-cross dist >/dev/null
(cd dist && sha256sum -- * >SHA256SUMS)
ls -l dist
