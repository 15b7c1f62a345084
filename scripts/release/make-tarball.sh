#!/usr/bin/env bash
# Builds ZP44-<version>-linux-<architecture>.tar.gz (x86_64, or aarch64 from the ARM64 cross build)
# from a Linux build tree into OUT_DIR, for distributions without Debian's packages: the four
# plug-in builds, the renderer with its manual page, the README and install.sh, which copies them
# into the user's or the system's folders.
#
# Usage: scripts/release/make-tarball.sh BUILD_DIR OUT_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

read_arguments "$@"
name=ZP44-$version-linux-$(target_architecture "$build")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top=$work/$name
stage_linux_builds "$build" "$top/vst" "$top/vst3" "$top/lv2" "$top/clap" "$top/bin"
install -d -m 0755 "$top/man"
install -m 0644 "$repo/packaging/zp44-render.1" "$top/man/"
install -m 0644 "$repo/README.md" "$top/"
install -m 0755 "$repo/packaging/linux/install.sh" "$top/"

# The same bytes from the same builds: fixed owner, order and times.
archive=$out/$name.tar.gz
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -cf - "$name" | gzip -9n >"$archive"
echo "$archive"
