#!/bin/sh
# Installs ZP44 from this folder: the VST3, LV2 and VST 2.4 builds into the folders hosts scan
# and the renderer zp44-render beside them.
#
#   ./install.sh                  for this user: ~/.vst3, ~/.lv2, ~/.vst and ~/.local/bin
#   ./install.sh --system         for everyone (as root): /usr/local/lib/vst3, /usr/local/lib/lv2,
#                                 /usr/local/lib/vst and /usr/local/bin
#   ./install.sh --uninstall      removes what the same command without --uninstall installed
#                                 (with --system, the system-wide copy)
#
# DESTDIR, when set, is put before every target folder (for staging).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
scope=user
action=install
for argument in "$@"; do
    case $argument in
        --system) scope=system ;;
        --uninstall) action=uninstall ;;
        -h | --help)
            sed -n '2,12s/^# \{0,1\}//p' "$0"
            exit 0
            ;;
        *)
            echo "unknown option '$argument'; --help shows the usage" >&2
            exit 2
            ;;
    esac
done

if [ "$scope" = system ]; then
    vst3=/usr/local/lib/vst3
    lv2=/usr/local/lib/lv2
    vst=/usr/local/lib/vst
    bin=/usr/local/bin
    man=/usr/local/share/man/man1
else
    : "${HOME:?HOME is not set}"
    vst3=$HOME/.vst3
    lv2=$HOME/.lv2
    vst=$HOME/.vst
    bin=$HOME/.local/bin
    man=$HOME/.local/share/man/man1
fi
destdir=${DESTDIR:-}

# Each item: the path inside this folder, then its target folder.
set -- "vst3/ZP44.vst3" "$vst3" "lv2/ZP44.lv2" "$lv2" "vst/ZP44.so" "$vst" \
    "bin/zp44-render" "$bin" "man/zp44-render.1" "$man"

while [ $# -gt 0 ]; do
    item=$1
    target=$destdir$2
    shift 2
    name=$(basename "$item")
    if [ "$action" = install ]; then
        mkdir -p "$target"
        # A copy beside the old one replaces it in one step, so a host scanning meanwhile never
        # meets half a bundle.
        rm -rf "$target/.$name.new"
        cp -R "$here/$item" "$target/.$name.new"
        rm -rf "$target/$name"
        mv "$target/.$name.new" "$target/$name"
        echo "installed $target/$name"
    elif [ -e "$target/$name" ]; then
        rm -rf "$target/$name"
        echo "removed $target/$name"
    fi
done
