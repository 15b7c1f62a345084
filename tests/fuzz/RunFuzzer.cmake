# Runs a fuzz target for a bounded time with a fixed seed. The corpus it grows starts empty in the
# build tree; the committed seeds are only read, so a run never changes the checkout. An input
# that fails is left in WORK_DIR, to be kept under tests/fuzz/regressions/<inputs>/. The targets'
# own stderr is closed: JUCE's debug build logs every assertion there, which would cost more
# time than the inputs; libFuzzer's and the sanitizers' reports still show.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/corpus")

execute_process(
    COMMAND "${FUZZER}" -seed=1 -max_total_time=${SECONDS} -runs=${RUNS} -timeout=10 -close_fd_mask=2 -print_final_stats=1
            "-artifact_prefix=${WORK_DIR}/" "${WORK_DIR}/corpus" "${SEEDS}"
    RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input that failed is in ${WORK_DIR}")
endif()
