#!/usr/bin/env bash
# Builds the Debian package zp44_<version>_<architecture>.deb (amd64, or arm64 from the ARM64 cross
# build) from a Linux build tree into OUT_DIR: the four plug-in builds in the folders Debian's hosts
# scan, the renderer with its manual page, the copyright and changelog files. The dependencies are
# read from the binaries by dpkg-shlibdeps, a cross build's against its sysroot.
#
# Usage: scripts/release/make-deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

read_arguments "$@"
debian=$repo/packaging/debian
architecture=$(debian_architecture "$build")

# The changelog is history written by hand; a release without its entry is refused.
newest=$(sed -n '1s/^zp44 (\([^)]*\)).*/\1/p' "$debian/changelog")
if [ "$newest" != "$version" ]; then
    echo "packaging/debian/changelog starts with version '$newest', the project is $version: add its entry" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
stage_linux_builds "$build" "$root/usr/lib/vst" "$root/usr/lib/vst3" "$root/usr/lib/lv2" "$root/usr/lib/clap" "$root/usr/bin"

doc=$root/usr/share/doc/zp44
man=$root/usr/share/man/man1
install -d -m 0755 "$doc" "$man"
install -m 0644 "$debian/copyright" "$doc/copyright"
gzip -9n <"$repo/packaging/zp44-render.1" >"$man/zp44-render.1.gz"
chmod 0644 "$man/zp44-render.1.gz"
# The factory presets where VST3 hosts look for a vendor's presets on Linux.
presets=$root/usr/share/vst3/presets/Belmaris/ZP44
install -d -m 0755 "$presets"
install -m 0644 "$repo"/resources/presets/vst3/*.vstpreset "$presets/"

# dpkg-shlibdeps reads the package's name from a source tree's debian/control.
mkdir -p "$work/source/debian"
printf 'Source: zp44\n\nPackage: zp44\nArchitecture: %s\n' "$architecture" >"$work/source/debian/control"
mapfile -t binaries < <(find "$root" -type f \( -name '*.so' -o -name '*.clap' -o -path '*/usr/bin/*' \))
shlibdeps=(dpkg-shlibdeps)
sysroot=$(cache_value "$build" ZP44_SYSROOT)
if [ -n "$sysroot" ]; then
    # A cross build's libraries and the records of their packages are the sysroot's; the host
    # architecture picks the target's objdump.
    multiarch=$(dpkg-architecture --host-arch "$architecture" --query DEB_HOST_MULTIARCH 2>/dev/null)
    shlibdeps=(env DEB_HOST_ARCH="$architecture" dpkg-shlibdeps --admindir="$sysroot/var/lib/dpkg"
        -l"$sysroot/usr/lib/$multiarch" -l"$sysroot/lib/$multiarch")
fi
depends=$(cd "$work/source" && "${shlibdeps[@]}" -O "${binaries[@]}" 2>"$work/shlibdeps.log" | sed -n 's/^shlibs:Depends=//p') || {
    cat "$work/shlibdeps.log" >&2
    exit 1
}

website=$(cache_value "$build" ZP44_MANUFACTURER_WEBSITE)
domain=$(echo "$website" | sed -E 's#^https?://(www\.)?([^/]+).*#\2#')
sed "s/@DOMAIN@/$domain/" "$debian/changelog" | gzip -9n >"$doc/changelog.gz"
install -d -m 0755 "$root/DEBIAN"
sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$architecture/" -e "s/@DEPENDS@/$depends/" -e "s#@HOMEPAGE@#${website%/}#" -e "s/@DOMAIN@/$domain/" \
    -e "s/@INSTALLED_SIZE@/$(du -sk --exclude=DEBIAN "$root" | cut -f1)/" "$debian/control.in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$doc/changelog.gz" "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

package=$out/zp44_${version}_${architecture}.deb
# Level 9 for the shared pictures, as the tarball (make-tarball.sh says why).
dpkg-deb --root-owner-group -Zxz -z9 --build "$root" "$package" >/dev/null
echo "$package"
