# Runs SCRIPT (scripts/install-plugins.sh) on BUILD_DIR as a new user would, with the empty folder
# HOME as the home folder, twice: each run must leave the VST3, CLAP, LV2 and VST 2.4 builds in
# ~/.vst3, ~/.clap, ~/.lv2 and ~/.vst, the same as the build's, and the second must replace the
# first's whole (a file put into an installed bundle goes) and leave no stage behind.
#
# cmake -DSCRIPT=install-plugins.sh -DBUILD_DIR=<tree> -DHOME=<dir> -DARCHITECTURE=<arch> -P CheckInstallPlugins.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${HOME}")
file(MAKE_DIRECTORY "${HOME}")

# What each format's host loads, in the build's stage and in the home folder.
set(installed .vst3/ZP44.vst3/Contents/${ARCHITECTURE}-linux/ZP44.so .clap/ZP44.clap .lv2/ZP44.lv2/libZP44.so
    .lv2/ZP44.lv2/manifest.ttl .vst/ZP44.so)
set(staged vst3/ZP44.vst3/Contents/${ARCHITECTURE}-linux/ZP44.so clap/ZP44.clap lv2/ZP44.lv2/libZP44.so
    lv2/ZP44.lv2/manifest.ttl vst/ZP44.so)

foreach(round IN ITEMS first second)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "HOME=${HOME}" "${SCRIPT}" --build-dir "${BUILD_DIR}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the ${round} run of ${SCRIPT} failed (${result}):\n${output}")
    endif()
    foreach(path stage IN ZIP_LISTS installed staged)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${BUILD_DIR}/install-plugins/${stage}" "${HOME}/${path}"
            RESULT_VARIABLE differs)
        if(differs)
            message(FATAL_ERROR "after the ${round} run ~/${path} is missing or not the build's ${stage}:\n${output}")
        endif()
    endforeach()
    if(EXISTS "${HOME}/.vst3/ZP44.vst3/left-over" OR EXISTS "${HOME}/.zp44-install-stage")
        message(FATAL_ERROR "the ${round} run left the previous bundle's file or its stage behind:\n${output}")
    endif()
    if(round STREQUAL first)
        file(WRITE "${HOME}/.vst3/ZP44.vst3/left-over" "from the run before")
    endif()
endforeach()

# Ardour's index leaves out a plug-in modified in the second the index was written, as changed since
# its scan; a user's host never scans in the second the plug-ins arrived, so neither does the test.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 2)
