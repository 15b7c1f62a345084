# Shared by the release scripts (sourced): where a build tree keeps what the packages carry, and
# the one version number, which is the CMake project's.

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# cache_value BUILD_DIR NAME: a variable from the build tree's CMake cache.
cache_value() {
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# project_version BUILD_DIR: the version every artefact carries.
project_version() {
    local version
    version=$(cache_value "$1" CMAKE_PROJECT_VERSION)
    [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || {
        echo "$1 is not a configured build tree of ZP44 (no project version)" >&2
        return 1
    }
    echo "$version"
}

# read_arguments BUILD_DIR OUT_DIR: the arguments every release script takes. Sets build and out
# to their absolute paths (making OUT_DIR) and version to the tree's project version.
read_arguments() {
    [ $# -eq 2 ] || {
        echo "usage: $0 BUILD_DIR OUT_DIR" >&2
        exit 2
    }
    build=$(cd "$1" && pwd)
    mkdir -p "$2"
    out=$(cd "$2" && pwd)
    version=$(project_version "$build")
}

# target_architecture BUILD_DIR: the processor the tree builds for, as JUCE names it in the VST3
# bundle and the tarball's name (x86_64, aarch64).
target_architecture() {
    cache_value "$1" JUCE_TARGET_ARCHITECTURE
}

# debian_architecture BUILD_DIR: the same processor as Debian names it (amd64, arm64).
debian_architecture() {
    case $(target_architecture "$1") in
    x86_64) echo amd64 ;;
    aarch64) echo arm64 ;;
    *)
        echo "$1 builds for '$(target_architecture "$1")', which has no Debian package here" >&2
        return 1
        ;;
    esac
}

# artefacts_dir BUILD_DIR: the folder of the plug-in formats JUCE builds, by the tree's configuration.
artefacts_dir() {
    echo "$1/source/plugin/ZP44_artefacts/$(cache_value "$1" CMAKE_BUILD_TYPE)"
}

# The build targets the Linux packages carry: the four plug-in formats and the renderer.
linux_targets=(ZP44_VST ZP44_VST3 ZP44_LV2 ZP44_CLAP zp44-render)

# stage_linux_builds BUILD_DIR VST_DIR VST3_DIR LV2_DIR CLAP_DIR BIN_DIR: copies the four plug-in builds
# and the renderer into the given folders, stripped of symbols and debug information as any
# packaged binary, with the permissions a package gives them (libraries are not executable).
stage_linux_builds() {
    local build=$1 vst=$2 vst3=$3 lv2=$4 clap=$5 bin=$6 artefacts architecture strip
    artefacts=$(artefacts_dir "$build")
    architecture=$(target_architecture "$build")
    # The tree's own strip, which knows its target's objects (a cross build's).
    strip=$(cache_value "$build" CMAKE_STRIP)
    for file in "$artefacts/VST/ZP44.so" "$artefacts/VST3/ZP44.vst3" "$artefacts/LV2/ZP44.lv2" "$artefacts/CLAP/ZP44.clap" "$build/tools/render/zp44-render"; do
        [ -e "$file" ] || {
            echo "$file is missing: build the targets ${linux_targets[*]} first" >&2
            return 1
        }
    done
    mkdir -p "$vst" "$vst3" "$lv2" "$clap" "$bin"
    cp "$artefacts/VST/ZP44.so" "$vst/"
    cp -R "$artefacts/VST3/ZP44.vst3" "$vst3/"
    cp -R "$artefacts/LV2/ZP44.lv2" "$lv2/"
    cp "$artefacts/CLAP/ZP44.clap" "$clap/"
    cp "$build/tools/render/zp44-render" "$bin/"
    local library
    for library in "$vst/ZP44.so" "$vst3/ZP44.vst3/Contents/$architecture-linux/ZP44.so" "$lv2/ZP44.lv2/libZP44.so" "$clap/ZP44.clap"; do
        "$strip" --strip-unneeded --remove-section=.comment --remove-section=.note "$library"
        chmod 0644 "$library"
    done
    "$strip" --remove-section=.comment --remove-section=.note "$bin/zp44-render"
    chmod 0755 "$bin/zp44-render"
    chmod -R u=rwX,go=rX "$vst" "$vst3/ZP44.vst3" "$lv2/ZP44.lv2"
}

# stage_tarball BUILD_DIR TOP: the tarball's layout in the new folder TOP: the builds as
# stage_linux_builds puts them into vst/, vst3/, lv2/, clap/ and bin/, the manual page, the user's
# README, the licence and install.sh.
stage_tarball() {
    local build=$1 top=$2
    stage_linux_builds "$build" "$top/vst" "$top/vst3" "$top/lv2" "$top/clap" "$top/bin"
    install -d -m 0755 "$top/man"
    install -m 0644 "$repo/packaging/zp44-render.1" "$top/man/"
    install -m 0644 "$repo/packaging/linux/README.md" "$repo/LICENSE" "$top/"
    install -m 0755 "$repo/packaging/linux/install.sh" "$top/"
}
