#!/usr/bin/env bash
# Configures and builds a cross-build preset, the given targets or all of them, with the
# compilers' output in build/PRESET/build.log; a failure shows the end of the log.
#
# Usage: scripts/build-cross.sh PRESET DESCRIPTION [TARGET...]
#   DESCRIPTION names the build in the messages ("the Windows library").
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh

preset=${1:?usage: $0 PRESET DESCRIPTION [TARGET...]}
description=${2:?usage: $0 PRESET DESCRIPTION [TARGET...]}
shift 2
log=build/$preset/build.log
mkdir -p "build/$preset"
echo "Building $description (log: $log)"
if ! { cmake --preset "$preset" && cmake --build --preset "$preset" ${1:+--target "$@"}; } >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "The build of $description failed; the whole output is in $log" >&2
    exit 1
fi
