#!/usr/bin/env bash
# Builds static libjpeg and libpng for 64-bit Windows with the project's cross toolchain, from
# Debian's own source packages, into the given cache folder (prefix/include, prefix/lib).
# Debian's JUCE leaves out its bundled copies of both, so the Windows build links these.
# A finished cache is kept and reused.
#
# Usage: scripts/build-windows-image-libs.sh CACHE_DIR
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${1:?usage: $0 CACHE_DIR}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
prefix=$cache/prefix
toolchain=$repo/cmake/WindowsCrossToolchain.cmake
stamp=$prefix/.complete
jobs=$(nproc)

# The cache is current while this script and the toolchain are unchanged.
recipe=$(cat "${BASH_SOURCE[0]}" "$toolchain" | sha256sum | cut -d' ' -f1)
[ "$(cat "$stamp" 2>/dev/null)" = "$recipe" ] && exit 0
rm -rf "$prefix" "$cache/src" "$cache/build"

# A private apt configuration with deb-src entries for the machine's own Debian mirrors, so the
# system's package sources stay as they are.
fetch_sources() {
    local apt=$cache/apt
    mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d" "$cache/src"
    local file
    : >"$apt/sources.list"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && sed -n 's/^deb /deb-src /p' "$file" >>"$apt/sources.list"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
    done
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
    # Other vendors' entries may offer no sources; what matters is that the packages below come.
    apt-get "${options[@]}" -qq update || echo "Some source indexes could not be fetched" >&2
    # The newest source of each package; where a mirror lacks it (security updates are not
    # everywhere), the release's own.
    local release package
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    for package in libjpeg-turbo libpng1.6; do
        (cd "$cache/src" && { apt-get "${options[@]}" -qq source "$package" 2>/dev/null ||
            apt-get "${options[@]}" -qq source "$package/$release"; } >/dev/null)
    done
}

# configure_and_install NAME SOURCE_DIR CMAKE_ARGS...
configure_and_install() {
    local name=$1 source=$2
    shift 2
    cmake -S "$source" -B "$cache/build/$name" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" >"$cache/build-$name.log"
    cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build-$name.log"
    cmake --install "$cache/build/$name" >>"$cache/build-$name.log"
}

# JUCE includes jpeglib.h inside a namespace of its own after windows.h, whose rpcndr.h already
# declares a global boolean; libjpeg's config then skips its typedef, which JUCE expects to find
# in that namespace. The library itself is built with the typedef, so the installed config
# declares it unconditionally: the same type, now also visible inside JUCE's namespace.
declare_jpeg_boolean() {
    local config=$prefix/include/jconfig.h
    if grep -q '__RPCNDR_H__' "$config"; then
        sed -i -e '/#ifndef __RPCNDR_H__/d' -e '/typedef unsigned char boolean;/{n;/#endif/d}' "$config"
    fi
    grep -q '^typedef unsigned char boolean;' "$config" || {
        echo "unexpected jconfig.h: no boolean typedef" >&2
        exit 1
    }
}

echo "Building static libjpeg and libpng for Windows in $cache (log: $cache/build-*.log)"
fetch_sources

jpeg_source=$(echo "$cache"/src/libjpeg-turbo-*/)
configure_and_install jpeg "$jpeg_source" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
declare_jpeg_boolean
# JUCE asks for libjpeg's internals (JPEG_INTERNALS), whose header Debian installs beside the rest.
cp "$jpeg_source/jpegint.h" "$prefix/include/"

# zlib is Debian's libz-mingw-w64-dev, linked as its static archive.
configure_and_install png "$(echo "$cache"/src/libpng1.6-*/)" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="/usr/x86_64-w64-mingw32/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/x86_64-w64-mingw32/include"

# The sources and intermediate files are not needed again.
rm -rf "$cache/apt" "$cache/src" "$cache/build"
echo "$recipe" >"$stamp"
