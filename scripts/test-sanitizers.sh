#!/usr/bin/env bash
# The sanitizer stages of the tests: the in-process suites under AddressSanitizer with
# UndefinedBehaviorSanitizer, then the concurrency test under ThreadSanitizer. Any report fails
# the run. The presets leave out the tests that load the plug-in into other programs, which are
# not built with the sanitizers (ZP44_HOST_TESTS).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/environment.sh

# clang's sanitizer runtimes are a package of their own (fuzz.txt).
scripts/install-packages.sh scripts/packages/build.txt scripts/packages/fuzz.txt

# Every sanitizer stops the program at its first finding, which fails the test; leaks count too.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

# Only the test programs are built: the plug-in formats and tools add nothing these tests run.
cmake --preset asan
cmake --build --preset asan --target \
    zp44_support_tests zp44_dsp_tests zp44_dsp_response_tests zp44_parameters_tests zp44_processor_tests zp44_adapter_tests \
    zp44-editor-tests zp44_clap_window_tests zp44_lv2_window_tests zp44_reliability_tests zp44_concurrency_tests
ctest --preset asan

cmake --preset tsan
cmake --build --preset tsan --target zp44_concurrency_tests
ZP44_CONCURRENCY_SECONDS=15 ctest --preset tsan --tests-regex '^Concurrency\.'
