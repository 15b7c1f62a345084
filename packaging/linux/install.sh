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

# With CDPATH set, cd may go elsewhere and print where it went.
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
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
# Paths are written with printf, never echo: sh's echo takes backslashes in a path for escapes.
items="vst3/ZP44.vst3 $vst3
lv2/ZP44.lv2 $lv2
vst/ZP44.so $vst
bin/zp44-render $bin
man/zp44-render.1 $man"

# The copy is made beside each target folder, not in it, so no host scanning the folder meets half
# a bundle; on the same file system, so that it moves in by rename.
stage_of() {
    printf '%s/.zp44-install-stage\n' "$(dirname -- "$1")"
}

remove_stages() {
    printf '%s\n' "$items" | while read -r item target; do
        rm -rf "$(stage_of "$destdir$target")"
    done
}

# Puts the bundle or file new at path in one step. Folders trade places with one rename
# (renameat2's RENAME_EXCHANGE, call 316 on x86-64), so the old bundle is there until the new one
# is; where the file system cannot exchange, the old one steps aside a moment before.
replace() {
    new=$1
    path=$2
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        if perl -e 'exit(syscall(316, -100, $ARGV[0], -100, $ARGV[1], 2) == 0 ? 0 : 1)' "$new" "$path" 2>/dev/null; then
            rm -rf "$new"
            return
        fi
        mv -T "$path" "$new.old"
    fi
    mv -T -f "$new" "$path"
}

# Hosts list every copy they find: say so when another one is there.
warn_other_copies() {
    if command -v dpkg-query >/dev/null 2>&1 \
        && dpkg-query -W -f '${Status}' zp44 2>/dev/null | grep -q ' installed$'; then
        echo "note: the Debian package zp44 is installed too (in /usr/lib/vst3, /usr/lib/lv2 and /usr/lib/vst);" \
            "hosts will list ZP44 twice. Keep one: 'sudo apt remove zp44', or './install.sh$([ "$scope" = system ] && echo ' --system') --uninstall'."
    fi
}

if [ "$action" = uninstall ]; then
    printf '%s\n' "$items" | while read -r item target; do
        name=$(basename "$item")
        target=$destdir$target
        # Older versions of this script staged inside the folder, as .<name>.new.
        for path in "$target/$name" "$target/.$name.new"; do
            if [ -e "$path" ] || [ -L "$path" ]; then
                rm -rf "$path"
                printf 'removed %s\n' "$path"
            fi
        done
    done
    remove_stages
    exit 0
fi

trap remove_stages EXIT
trap 'exit 1' HUP INT TERM
printf '%s\n' "$items" | while read -r item target; do
    name=$(basename "$item")
    target=$destdir$target
    stage=$(stage_of "$target")
    mkdir -p "$target" "$stage"
    rm -rf "${stage:?}/$name" "$stage/$name.old"
    cp -R "$here/$item" "$stage/$name"
    replace "$stage/$name" "$target/$name"
    rm -rf "$target/.$name.new"
    printf 'installed %s\n' "$target/$name"
done
warn_other_copies
