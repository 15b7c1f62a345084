#!/usr/bin/env bash
# Builds the Windows installer ZP44-<version>-win64-setup.exe from the Windows cross build tree
# into OUT_DIR with Debian's makensis (packaging/windows/ZP44.nsi).
#
# Usage: scripts/release/make-installer.sh WINDOWS_BUILD_DIR OUT_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

read_arguments "$@"
artefacts=$(artefacts_dir "$build")
for file in "$artefacts/VST3/ZP44.vst3/Contents/x86_64-win/ZP44.vst3" "$artefacts/VST/ZP44.dll" "$artefacts/CLAP/ZP44.clap"; do
    [ -f "$file" ] || {
        echo "$file is missing: build the Windows targets ZP44_VST ZP44_VST3 ZP44_CLAP first (scripts/build-windows.sh)" >&2
        exit 1
    }
done

installer=$out/ZP44-$version-win64-setup.exe
makensis -V2 -WX -NOCD -DVERSION="$version" -DVST3_BUNDLE="$artefacts/VST3/ZP44.vst3" \
    -DVST2_LIBRARY="$artefacts/VST/ZP44.dll" -DCLAP_MODULE="$artefacts/CLAP/ZP44.clap" -DWEBSITE="$(cache_value "$build" ZP44_MANUFACTURER_WEBSITE)" \
    -DOUTFILE="$installer" "$repo/packaging/windows/ZP44.nsi" >&2
echo "$installer"
