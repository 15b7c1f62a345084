# Asks lilv's lv2info about the installed LV2 build: the plug-in must be found under its URI with
# its name, maker, binary, preset and one audio input and one audio output port. (This lv2info
# shows ports only; the parameters, which JUCE declares as patch properties, are checked by the
# hosting tests.)
if(NOT LV2INFO)
    message(FATAL_ERROR "lv2info is missing: scripts/install-packages.sh scripts/packages/hosts.txt")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env "LV2_PATH=${LV2_PATH}" "${LV2INFO}" "${LV2_URI}"
    OUTPUT_VARIABLE info ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lv2info ${LV2_URI} failed (${result}):\n${errors}")
endif()

foreach(expected IN ITEMS
        "^${LV2_URI}\n"
        "\n\tName: +ZP44\n"
        "\n\tAuthor: +Belmaris\n"
        "\n\tBinary: +file://${LV2_PATH}/ZP44.lv2/libZP44.so\n"
        "Presets: *\n[ \t]+Default\n"
        "Symbol: +audio_in_1\n"
        "Symbol: +audio_out_1\n")
    if(NOT info MATCHES "${expected}")
        message(FATAL_ERROR "lv2info does not show '${expected}':\n${info}")
    endif()
endforeach()

string(REGEX MATCHALL "lv2core#AudioPort" audioPorts "${info}")
list(LENGTH audioPorts numAudioPorts)
if(NOT numAudioPorts EQUAL 2)
    message(FATAL_ERROR "lv2info shows ${numAudioPorts} audio ports, not 2:\n${info}")
endif()
