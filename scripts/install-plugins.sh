#!/usr/bin/env bash
# Puts ZP44 into the folders audio hosts scan: builds the release (the four plug-in formats and the
# renderer), lays them out as the Linux tarball does and runs its install.sh, which copies each
# into this user's folders: ~/.vst3, ~/.clap, ~/.lv2, ~/.vst, the renderer into ~/.local/bin. Run
# again, it updates them in place.
#
#   scripts/install-plugins.sh                  for this user
#   scripts/install-plugins.sh --system         for everyone, into /usr/local (install.sh runs as root)
#   scripts/install-plugins.sh --uninstall      removes them again (with --system, the system-wide copy)
#   scripts/install-plugins.sh --build-dir DIR  installs from a build tree already built instead
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh
source scripts/release/common.sh

build=
install_options=()
while [ $# -gt 0 ]; do
    case $1 in
    --system | --uninstall) install_options+=("$1") ;;
    --build-dir)
        [ $# -ge 2 ] || {
            echo "--build-dir needs a folder" >&2
            exit 2
        }
        build=$2
        shift
        ;;
    -h | --help)
        sed -n '2,10s/^# \{0,1\}//p' "$0"
        exit 0
        ;;
    *)
        echo "unknown option '$1'; --help shows the usage" >&2
        exit 2
        ;;
    esac
    shift
done

as_root=()
if [[ " ${install_options[*]} " == *" --system "* ]] && [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
if [[ " ${install_options[*]} " == *" --uninstall "* ]]; then
    exec "${as_root[@]}" packaging/linux/install.sh "${install_options[@]}"
fi

if [ -z "$build" ]; then
    scripts/install-packages.sh scripts/packages/build.txt
    cmake --preset release
    cmake --build --preset release --target "${linux_targets[@]}"
    build=build/release
fi
[ -f "$build/CMakeCache.txt" ] || {
    echo "$build is not a configured build tree" >&2
    exit 2
}
stage=$build/install-plugins
rm -rf "$stage"
stage_tarball "$build" "$stage"
"${as_root[@]}" "$stage/install.sh" "${install_options[@]}"
