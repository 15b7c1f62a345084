#!/usr/bin/env bash
# Runs install.sh over an installed copy in a temporary home while its steps fail or are
# interrupted, one step at a time: a mv that fails, an interrupt right after a mv, an exchange that
# fails or is not there, an interrupt right after the exchange. After every run each build is
# complete in place, the old one or the new one, nothing beside them changed and no stage is left;
# a run that succeeds leaves the new ones. The table runs with plain folders, with ~/.vst3 a symlink
# to a folder elsewhere, and with installed bundles that are symlinks into a build tree, which must
# not change. Last, a stage folder that cannot be written: a message, and nothing changes.
#
# check-install-failures.sh INSTALL_SH WORK_DIR
set -euo pipefail

install_sh=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd -P)

real_mv=$(command -v mv)
real_perl=$(command -v perl)
failures=0

# The six builds, as the tarball lays them out, and the folders they go into in the home folder.
items=(vst3/ZP44.vst3 lv2/ZP44.lv2 vst/ZP44.so clap/ZP44.clap bin/zp44-render man/zp44-render.1)
folders=(.vst3 .lv2 .vst .clap .local/bin .local/share/man/man1)

# make_builds DIR VERSION: the six builds, the bundles of several files; the old bundles carry a
# file the new ones do not, so a bundle mixed of both shows.
make_builds() {
    local dir=$1 version=$2 file
    mkdir -p "$dir/vst3/ZP44.vst3/Contents/x86_64-linux" "$dir/lv2/ZP44.lv2" "$dir/vst" "$dir/clap" "$dir/bin" "$dir/man"
    for file in vst3/ZP44.vst3/Contents/x86_64-linux/ZP44.so vst3/ZP44.vst3/Contents/moduleinfo.json \
        lv2/ZP44.lv2/libZP44.so lv2/ZP44.lv2/manifest.ttl vst/ZP44.so clap/ZP44.clap bin/zp44-render man/zp44-render.1; do
        echo "$version" >"$dir/$file"
    done
    if [ "$version" = old ]; then
        echo old >"$dir/vst3/ZP44.vst3/Contents/old-only.txt"
        echo old >"$dir/lv2/ZP44.lv2/old-only.ttl"
    fi
}

package=$work/package
make_builds "$package" new
cp "$install_sh" "$package/install.sh"
make_builds "$work/old" old

# Stand-ins first on the PATH: mv and perl (which makes the exchange) count their calls in the run's
# folder and fail, or interrupt install.sh, at the call the run names.
fakes=$work/fakes
mkdir -p "$fakes"
cat >"$fakes/mv" <<EOF
#!/bin/sh
n=\$((\$(cat "\$RUN_DIR/mv-calls" 2>/dev/null || echo 0) + 1))
echo "\$n" >"\$RUN_DIR/mv-calls"
printf '%s\n' "\$*" >>"\$RUN_DIR/mv-log"
[ "\$MV_FAILS_AT" = "\$n" ] && { echo "mv: injected failure" >&2; exit 1; }
"$real_mv" "\$@" || exit
[ "\$MV_INTERRUPTS_AT" = "\$n" ] && kill -INT "\$PPID"
exit 0
EOF
cat >"$fakes/perl" <<EOF
#!/bin/sh
n=\$((\$(cat "\$RUN_DIR/exchange-calls" 2>/dev/null || echo 0) + 1))
echo "\$n" >"\$RUN_DIR/exchange-calls"
[ "\$EXCHANGE" = none ] && exit 1
[ "\$EXCHANGE_FAILS_AT" = "\$n" ] && exit 1
"$real_perl" "\$@" || exit
[ "\$EXCHANGE_INTERRUPTS_AT" = "\$n" ] && kill -INT "\$PPID"
exit 0
EOF
chmod 755 "$fakes/mv" "$fakes/perl"

# set_up LAYOUT: the home folder with the old builds and a neighbouring plug-in in every folder.
#   plain           the folders are folders
#   linked-folder   ~/.vst3 is a symlink to a folder outside the home folder
#   linked-bundles  ~/.vst3/ZP44.vst3 and ~/.lv2/ZP44.lv2 are symlinks into a build tree
set_up() {
    local i name
    home=$work/home
    rm -rf "$home" "$work/elsewhere" "$work/run"
    mkdir -p "$home" "$work/elsewhere" "$work/run"
    if [ "$1" = linked-folder ]; then
        mkdir "$work/elsewhere/vst3"
        ln -s "$work/elsewhere/vst3" "$home/.vst3"
    fi
    for i in "${!items[@]}"; do
        mkdir -p "$home/${folders[$i]}/Neighbour"
        echo neighbour >"$home/${folders[$i]}/Neighbour/neighbour.txt"
        cp -R "$work/old/${items[$i]}" "$home/${folders[$i]}/"
    done
    if [ "$1" = linked-bundles ]; then
        mkdir "$work/elsewhere/build"
        for i in 0 1; do
            name=$(basename "${items[$i]}")
            "$real_mv" "$home/${folders[$i]}/$name" "$work/elsewhere/build/"
            ln -s "$work/elsewhere/build/$name" "$home/${folders[$i]}/$name"
        done
    fi
}

# Everything under the home folder and the folders its links point to, but the builds in place.
surroundings() {
    local builds=(\( -name ZP44.vst3 -o -name ZP44.lv2 -o -name ZP44.so -o -name ZP44.clap -o -name 'zp44-render*' \) -prune)
    cd "$work"
    find home elsewhere "${builds[@]}" -o -printf '%y %p %l\n' | sort
    find home elsewhere "${builds[@]}" -o -type f -exec md5sum {} + | sort
    if [ -d elsewhere/build ]; then
        find elsewhere/build -printf '%y %p\n' -type f -exec md5sum {} + | sort
    fi
    cd - >/dev/null
}

# Each installed build: new, old, the old symlink, or BROKEN (missing or mixed).
builds() {
    local i name path
    for i in "${!items[@]}"; do
        name=$(basename "${items[$i]}")
        path=$home/${folders[$i]}/$name
        if [ -L "$path" ] && [ "$(readlink "$path")" = "$work/elsewhere/build/$name" ]; then
            echo "$name:old-link"
        elif diff -r --no-dereference "$path" "$package/${items[$i]}" >/dev/null 2>&1; then
            echo "$name:new"
        elif diff -r --no-dereference "$path" "$work/old/${items[$i]}" >/dev/null 2>&1; then
            echo "$name:old"
        else
            echo "$name:BROKEN"
        fi
    done | tr '\n' ' '
}

# run LAYOUT DESCRIPTION ENVIRONMENT...: install.sh over the old builds, the stand-ins set as named;
# sets status. Checks what every run must leave.
run() {
    local layout=$1 description=$2 before after found problems=()
    shift 2
    last="$layout, $description"
    set_up "$layout"
    before=$(surroundings)
    status=0
    env "PATH=$fakes:$PATH" "HOME=$home" "RUN_DIR=$work/run" EXCHANGE=real MV_FAILS_AT= MV_INTERRUPTS_AT= \
        EXCHANGE_FAILS_AT= EXCHANGE_INTERRUPTS_AT= "$@" "$package/install.sh" >"$work/run/output" 2>&1 || status=$?
    found=$(builds)
    [[ $found != *BROKEN* ]] || problems+=("a build is neither the old nor the new one: $found")
    [[ $status != 0 || $found != *:old* ]] || problems+=("it succeeded but left an old build: $found")
    after=$(surroundings)
    [ "$after" = "$before" ] || problems+=("something beside the builds changed: $(diff <(echo "$before") <(echo "$after") | tr '\n' ' ')")
    found=$(find "$work/home" "$work/elsewhere" -name .zp44-install-stage)
    [ -z "$found" ] || problems+=("a stage is left: $found")
    expect_problem "${problems[@]}"
}

# expect_problem [PROBLEM...]: reports each problem of the last run with install.sh's output.
expect_problem() {
    [ $# != 0 ] || return 0
    failures=$((failures + $#))
    printf 'FAIL [%s]: %s\n' "$last" "$@" >&2
    sed 's/^/    | /' "$work/run/output" >&2
}

calls() {
    cat "$work/run/$1-calls" 2>/dev/null || echo 0
}

for layout in plain linked-folder linked-bundles; do
    run "$layout" "no exchange, nothing fails" EXCHANGE=none
    [ "$status" = 0 ] || expect_problem "install.sh failed with nothing injected"
    n=$(calls mv)
    for ((i = 1; i <= n; i++)); do
        run "$layout" "no exchange, mv $i of $n fails" EXCHANGE=none MV_FAILS_AT=$i
        [ "$status" != 0 ] || expect_problem "install.sh succeeded although a mv failed"
        run "$layout" "no exchange, interrupt after mv $i of $n" EXCHANGE=none MV_INTERRUPTS_AT=$i
        [ "$status" != 0 ] || expect_problem "install.sh succeeded although it was interrupted"
    done

    run "$layout" "exchange, nothing fails"
    [ "$status" = 0 ] || expect_problem "install.sh failed with nothing injected"
    n=$(calls exchange)
    [ "$n" = 2 ] || expect_problem "$n exchanges for the two bundles"
    # The exchange itself worked, with the number of the architecture perl runs as: no bundle
    # stepped aside.
    ! grep -q -- '\.old$' "$work/run/mv-log" || expect_problem "a bundle stepped aside: $(cat "$work/run/mv-log")"
    m=$(calls mv)
    for ((i = 1; i <= n; i++)); do
        run "$layout" "exchange $i of $n fails" EXCHANGE_FAILS_AT=$i
        [ "$status" = 0 ] || expect_problem "install.sh failed where it could step aside instead"
        run "$layout" "interrupt after exchange $i of $n" EXCHANGE_INTERRUPTS_AT=$i
        [ "$status" != 0 ] || expect_problem "install.sh succeeded although it was interrupted"
    done
    for ((i = 1; i <= m; i++)); do
        run "$layout" "exchange, mv $i of $m fails" MV_FAILS_AT=$i
        [ "$status" != 0 ] || expect_problem "install.sh succeeded although a mv failed"
    done
done

# With ~/.vst3 a symlink, its stage is beside the folder the link points to.
run linked-folder "stage beside the folder ~/.vst3 points to" EXCHANGE=none
grep -q -- "$work/elsewhere/.zp44-install-stage/ZP44.vst3.old" "$work/run/mv-log" ||
    expect_problem "the VST3 bundle did not step aside beside $work/elsewhere/vst3: $(cat "$work/run/mv-log")"

# A stage that cannot be written: a message, and nothing changes. Root writes anywhere, so as root
# the run is made as nobody.
set_up linked-folder
as_user=()
if [ "$(id -u)" = 0 ]; then
    chown -R 65534:65534 "$work/home" "$work/elsewhere" "$work/run"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod a-w "$work/elsewhere"
before=$(surroundings)
found=$(builds)
last="unwritable stage"
if "${as_user[@]}" env "HOME=$home" "$package/install.sh" >"$work/run/output" 2>&1; then
    expect_problem "install.sh succeeded although $work/elsewhere cannot be written"
fi
grep -q "cannot write into $work/elsewhere " "$work/run/output" || expect_problem "no message naming $work/elsewhere"
[ "$(surroundings)" = "$before" ] && [ "$(builds)" = "$found" ] || expect_problem "something changed"
chmod u+w "$work/elsewhere"

if [ "$failures" != 0 ]; then
    printf '%d problems\n' "$failures" >&2
    exit 1
fi
echo "every run left whole builds in place"
