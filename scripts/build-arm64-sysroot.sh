#!/usr/bin/env bash
# Makes the arm64 sysroot of the ARM64 cross build in the given folder: Debian's arm64 packages of
# the libraries JUCE and the tests link, and the run-time libraries qemu-aarch64 loads, unpacked
# with mmdebstrap from the machine's own Debian mirrors. Nothing is installed, so the machine's
# package architectures stay as they are. A finished sysroot is kept and reused.
#
# Usage: scripts/build-arm64-sysroot.sh SYSROOT_DIR
set -euo pipefail

sysroot=${1:?usage: $0 SYSROOT_DIR}
stamp=$sysroot/.complete
packages=(
    # JUCE's modules: the audio devices, the fonts, the image codecs, the X11 headers (JUCE opens
    # the X11 libraries itself at run time), the Standalone's JACK headers; our FLAC and Vorbis files
    libasound2-dev libfreetype-dev libfontconfig-dev libpng-dev libjpeg62-turbo-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev libxrender-dev
    libjack-jackd2-dev libflac-dev libvorbis-dev libogg-dev
    # zp44-render's audio files
    libsndfile1-dev
    # The VST 2.4 interface's headers, and LV2's, which the LV2 adapter is built against
    fst-dev lv2-dev
    # The LV2 test host's lilv
    liblilv-dev
    # The tests, and what the programs load at run time under qemu-aarch64; perl-base runs the
    # install script's exchange as an aarch64 program
    libgtest-dev libgmock-dev libstdc++6 libgcc-s1 perl-base
)

# The machine's own Debian mirrors, signed with Debian's keys; other vendors' entries may offer
# no arm64 builds. The sources keep their suites (the release, its updates and security), but none
# of their options: every package is checked against Debian's archive keys, even where the
# machine's own entry trusts its mirror without.
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
sources=$(mktemp -d)
trap 'rm -rf "$sources" "${control:-}"' EXIT
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    grep -E '^deb (\[[^]]*\] )?[^[ ]*/debian(-security)?/? ' "$file" |
        sed -E "s#^deb (\[[^]]*\] )?#deb [signed-by=$keyring] #" >>"$sources/debian.list" || true
done
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -q 'debian-archive-keyring' "$file" &&
        sed -E -e "s#^Signed-By:.*#Signed-By: $keyring#I" \
            -e '/^(Trusted|Architectures|Allow-Insecure|Allow-Weak|Allow-Downgrade-To-Insecure):/Id' \
            "$file" >"$sources/$(basename "$file")"
done
find "$sources" -type f -empty -delete
mirrors=("$sources"/*)
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

# The sysroot is current while this script, the machine's release and its mirrors are unchanged.
recipe=$(cat "${BASH_SOURCE[0]}" /etc/os-release "${mirrors[@]}" | sha256sum | cut -d' ' -f1)
[ "$(cat "$stamp" 2>/dev/null)" = "$recipe" ] && exit 0
rm -rf "$sysroot"

echo "Unpacking the arm64 sysroot into $sysroot"
mkdir -p "$(dirname "$sysroot")"
mmdebstrap --quiet --variant=extract --architectures=arm64 --mode=unshare --skip=cleanup/apt/cache \
    --include="$(IFS=,; echo "${packages[*]}")" "$release" "$sysroot" "${mirrors[@]}"

# Development links that point at absolute paths would lead out of the sysroot, and the linker
# would take the static archive instead; they point at the sysroot's own files.
find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -snf "$(realpath -m -s --relative-to="$(dirname "$link")" "$sysroot$(readlink "$link")")" "$link"
done

# Unpacked, not installed, the packages leave no record in the sysroot's package database; the
# Debian package's dependencies are read from it (dpkg-shlibdeps --admindir), so it gets one.
# Each package's files are listed by their paths on this machine, the paths dpkg-shlibdeps
# asks about, and its shlibs and symbols files come from its control archive.
admindir=$sysroot/var/lib/dpkg
mkdir -p "$admindir/info" "$admindir/updates"
echo arm64 >"$admindir/arch"
: >"$admindir/status"
control=$(mktemp -d)
for deb in "$sysroot"/var/cache/apt/archives/*.deb; do
    package=$(dpkg-deb --field "$deb" Package)
    { dpkg-deb --field "$deb"; echo "Status: install ok installed"; echo; } >>"$admindir/status"
    dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's#^\./#/#' -e 's#/$##' -e '/^$/d' -e "s#^#$sysroot#" \
        >"$admindir/info/$package.list"
    rm -rf "$control" && dpkg-deb --control "$deb" "$control"
    for file in shlibs symbols; do
        [ -f "$control/$file" ] && cp "$control/$file" "$admindir/info/$package.$file"
    done
done
rm -rf "$control" "$sysroot"/var/cache/apt/archives/*.deb
echo "$recipe" >"$stamp"
