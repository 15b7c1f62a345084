#!/usr/bin/env bash
# Builds ZP44-<version>-linux-<architecture>.tar.xz (x86_64, or aarch64 from the ARM64 cross build)
# from a Linux build tree into OUT_DIR, for distributions without Debian's packages: the four
# plug-in builds, the renderer with its manual page, a README for the user and install.sh, which
# copies them into the user's or the system's folders.
#
# Usage: scripts/release/make-tarball.sh BUILD_DIR OUT_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

read_arguments "$@"
name=ZP44-$version-linux-$(target_architecture "$build")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage_tarball "$build" "$work/$name"

# The same bytes from the same builds: fixed owner, order and times, one compression thread. Every
# plug-in library carries the same pictures; at level 9 xz's dictionary (64 MiB) reaches back over
# a whole library (about 20 MB), so each library after the first stores them as a reference.
archive=$out/$name.tar.xz
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -cf - "$name" | xz -9 --threads=1 >"$archive"
echo "$archive"
