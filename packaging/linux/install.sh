#!/bin/sh
# Installs ZP44 from this folder: the VST3, LV2, VST 2.4 and CLAP builds into the folders hosts scan
# and the renderer zp44-render beside them.
#
#   ./install.sh                  for this user: ~/.vst3, ~/.lv2, ~/.vst, ~/.clap and ~/.local/bin
#   ./install.sh --system         for everyone (as root): /usr/local/lib/vst3, /usr/local/lib/lv2,
#                                 /usr/local/lib/vst, /usr/local/lib/clap and /usr/local/bin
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
    clap=/usr/local/lib/clap
    bin=/usr/local/bin
    man=/usr/local/share/man/man1
else
    : "${HOME:?HOME is not set}"
    vst3=$HOME/.vst3
    lv2=$HOME/.lv2
    vst=$HOME/.vst
    clap=$HOME/.clap
    bin=$HOME/.local/bin
    man=$HOME/.local/share/man/man1
fi
destdir=${DESTDIR:-}
# Paths are written with printf, never echo: sh's echo takes backslashes in a path for escapes.
# The loops read the list from a here-document, not a pipe, so they run in this shell, under its traps.
items="vst3/ZP44.vst3 $vst3
lv2/ZP44.lv2 $lv2
vst/ZP44.so $vst
clap/ZP44.clap $clap
bin/zp44-render $bin
man/zp44-render.1 $man"

# The physical path of a folder that may not exist yet: the part that exists with its symlinks
# resolved, the rest as given.
physical() {
    known=$1
    rest=
    while [ ! -d "$known" ]; do
        rest=/$(basename -- "$known")$rest
        known=$(dirname -- "$known")
    done
    resolved=$(CDPATH='' cd -- "$known" && pwd -P)
    printf '%s%s\n' "${resolved%/}" "$rest"
}

# The copy is made beside each target folder, not in it, so no host scanning the folder meets half
# a bundle; in the folder's physical parent (where a folder that is a symlink really lives), so that
# it is on the folder's file system and moves in by rename.
stage_of() {
    parent=$(dirname -- "$(physical "$1")")
    printf '%s/.zp44-install-stage\n' "${parent%/}"
}

# Each item's stage, found once: stage_vst3, stage_lv2, stage_vst, stage_bin and stage_man.
while read -r item target; do
    eval "stage_${item%%/*}=\$(stage_of \"\$destdir\$target\")"
done <<EOF
$items
EOF

# Sets name, target and stage for a line of the list.
take() {
    name=${1##*/}
    target=$destdir$2
    eval "stage=\$stage_${1%%/*}"
}

# The nearest entry on the way up to path that exists: where path would be created.
existing_ancestor() {
    ancestor=$1
    while [ ! -e "$ancestor" ] && [ ! -L "$ancestor" ]; do
        ancestor=$(dirname -- "$ancestor")
    done
    printf '%s\n' "$ancestor"
}

# Before anything changes: every target folder and its stage can be written, and both lie on one
# file system (a folder that is a mount point of its own would turn each move into a copy).
check_folders() {
    while read -r item target; do
        take "$item" "$target"
        for folder in "$target" "$stage"; do
            writable=$(existing_ancestor "$folder")
            if [ ! -d "$writable" ] || [ ! -w "$writable" ]; then
                printf 'cannot write into %s (to make %s); nothing was installed\n' "$writable" "$folder" >&2
                exit 1
            fi
        done
        if [ "$(stat -L -c %d -- "$(existing_ancestor "$target")")" != "$(stat -L -c %d -- "$(existing_ancestor "$stage")")" ]; then
            printf '%s is another file system than %s, so %s cannot move into it in one step; nothing was installed\n' \
                "$target" "$(dirname -- "$stage")" "$name" >&2
            exit 1
        fi
    done <<EOF
$items
EOF
}

remove_stages() {
    while read -r item target; do
        take "$item" "$target"
        rm -rf -- "$stage"
    done <<EOF
$items
EOF
}

# Runs at every exit of an install, after a failed step or an interrupt too, and at its start for
# what an install that was killed left: a build that stepped aside into its stage and was not
# followed by the new one goes back in place before the stages go. Where it cannot, its stage stays
# and the message says where it is. Nothing interrupts this.
finish() {
    trap '' HUP INT TERM
    set +e
    kept=
    while read -r item target; do
        take "$item" "$target"
        if { [ -e "$stage/$name.old" ] || [ -L "$stage/$name.old" ]; } && [ ! -e "$target/$name" ] && [ ! -L "$target/$name" ]; then
            if mv -T -- "$stage/$name.old" "$target/$name"; then
                printf 'put the previous %s back\n' "$target/$name" >&2
            else
                printf 'the previous %s is in %s\n' "$target/$name" "$stage/$name.old" >&2
                kept="$kept
$stage"
            fi
        fi
    done <<EOF
$items
EOF
    while read -r item target; do
        take "$item" "$target"
        case "$kept
" in
            *"
$stage
"*) ;;
            *) rm -rf -- "$stage" ;;
        esac
    done <<EOF
$items
EOF
    set -e
    trap 'exit 1' HUP INT TERM
}

# Swaps two entries with one renameat2 call (RENAME_EXCHANGE), which perl makes by number: the
# number of the architecture perl runs as (316 on x86-64, 276 on aarch64). Any other architecture,
# a kernel or file system without the exchange, or no perl fails here, and the caller steps aside.
exchange() {
    perl -MConfig -e '
        my %renameat2 = (x86_64 => 316, aarch64 => 276);
        my ($arch) = $Config{archname} =~ /^(\w+?)-linux/;
        my $call = defined $arch && $Config{ptrsize} == 8 ? $renameat2{$arch} : undef;
        exit 2 unless defined $call;
        exit(syscall($call, -100, $ARGV[0], -100, $ARGV[1], 2) == 0 ? 0 : 1);
    ' "$1" "$2" 2>/dev/null
}

# Puts the bundle or file new at path in one step. A bundle trades places with whatever is at path
# by one exchange, so the old one is there until the new one is; without the exchange the old one
# steps aside into the stage a moment before, and finish puts it back if the new one does not
# follow. A symlink at path is moved as the link itself, never followed into what it points to.
replace() {
    new=$1
    path=$2
    if [ -d "$new" ] && { [ -e "$path" ] || [ -L "$path" ]; }; then
        if exchange "$new" "$path"; then
            rm -rf -- "$new"
            return
        fi
        mv -T -- "$path" "$new.old"
    fi
    mv -T -f -- "$new" "$path"
    rm -rf -- "$new.old"
}

# Hosts list every copy they find: say so when another one is there.
warn_other_copies() {
    if command -v dpkg-query >/dev/null 2>&1 \
        && dpkg-query -W -f '${Status}' zp44 2>/dev/null | grep -q ' installed$'; then
        echo "note: the Debian package zp44 is installed too (in /usr/lib/vst3, /usr/lib/lv2, /usr/lib/vst and /usr/lib/clap);" \
            "hosts will list ZP44 twice. Keep one: 'sudo apt remove zp44', or './install.sh$([ "$scope" = system ] && echo ' --system') --uninstall'."
    fi
}

if [ "$action" = uninstall ]; then
    while read -r item target; do
        take "$item" "$target"
        # Older versions of this script staged inside the folder, as .<name>.new.
        for path in "$target/$name" "$target/.$name.new"; do
            if [ -e "$path" ] || [ -L "$path" ]; then
                rm -rf "$path"
                printf 'removed %s\n' "$path"
            fi
        done
    done <<EOF
$items
EOF
    remove_stages
    exit 0
fi

check_folders
finish
trap finish EXIT
while read -r item target; do
    take "$item" "$target"
    mkdir -p "$target" "$stage"
    rm -rf "${stage:?}/$name"
    cp -R "$here/$item" "$stage/$name"
    replace "$stage/$name" "$target/$name"
    rm -rf "$target/.$name.new"
    printf 'installed %s\n' "$target/$name"
done <<EOF
$items
EOF
warn_other_copies
