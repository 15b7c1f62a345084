#!/usr/bin/env bash
# The fuzzing stage of the tests: builds the libFuzzer targets with AddressSanitizer and
# UndefinedBehaviorSanitizer (preset fuzz), runs each for a bounded time with a fixed seed and
# replays the inputs that once made one fail.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh

scripts/install-packages.sh scripts/packages/build.txt scripts/packages/fuzz.txt

cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
