# Runs ArdourLevels.lua in Ardour's headless Lua session tool, with the test prefix as the home
# folder: Ardour finds the LV2 build on its LV2 path, and the VST3 and VST 2.4 builds through the
# index its own scanners write, as Ardour's window does on a plug-in scan. The builds lie in
# VST_DIR, VST3_DIR and LV2_DIR, by default the user's folders under HOME.
foreach(tool IN ITEMS ARDOUR_LUA VST3_SCANNER VST2_SCANNER)
    if(NOT ${tool})
        message(FATAL_ERROR "Ardour is missing: scripts/install-packages.sh scripts/packages/hosts.txt")
    endif()
endforeach()

foreach(format IN ITEMS VST VST3 LV2)
    string(TOLOWER "${format}" folder)
    if(NOT ${format}_DIR)
        set(${format}_DIR "${HOME}/.${folder}")
    endif()
endforeach()

set(session "${HOME}/ardour-session")
file(REMOVE_RECURSE "${session}" "${HOME}/.config/ardour7" "${HOME}/.cache/ardour7")
file(WRITE "${HOME}/.config/ardour7/config"
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Ardour>\n  <Config>\n"
    "    <Option name=\"plugin-path-lxvst\" value=\"${VST_DIR}\"/>\n"
    "    <Option name=\"plugin-path-vst3\" value=\"${VST3_DIR}\"/>\n"
    "  </Config>\n</Ardour>\n")
set(environment "HOME=${HOME}" "XDG_CONFIG_HOME=${HOME}/.config" "XDG_CACHE_HOME=${HOME}/.cache" "LV2_PATH=${LV2_DIR}")

get_filename_component(ardourLibraries "${VST3_SCANNER}" DIRECTORY)
foreach(scan IN ITEMS "${VST3_SCANNER};${VST3_DIR}/ZP44.vst3" "${VST2_SCANNER};${VST_DIR}/ZP44.so")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} "LD_LIBRARY_PATH=${ardourLibraries}" ${scan} --force --quiet
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Ardour's scanner refuses ${scan} (${result}):\n${output}")
    endif()
endforeach()

file(READ "${REFERENCE_DIR}/default-gain-1khz-db.txt" defaultGainDb)
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env ${environment}
            "ZP44_LV2_URI=${LV2_URI}" "ZP44_SESSION_DIR=${session}" "ZP44_DEFAULT_GAIN_DB=${defaultGainDb}"
            "${ARDOUR_LUA}" "${SCRIPT}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 240)
string(REGEX MATCHALL "(PASS|FAIL) [^\n]*" checks "${output}")
list(JOIN checks "\n" report)
message("${report}")
string(REGEX MATCHALL "PASS [^\n]*" passes "${output}")
list(LENGTH passes numPasses)
# The LV2 build's channels on a stereo track; three settings in all three builds and in the LV2
# build on a mono track; the LV2 build's Amount set, and kept by the session opened again.
if(NOT result EQUAL 0 OR NOT numPasses EQUAL 15)
    message(FATAL_ERROR "Ardour's check failed (${result}, ${numPasses} of 15 checks passed):\n${output}")
endif()
