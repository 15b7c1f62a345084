# Asks lilv's lv2info about the installed LV2 build: the plug-in must be found under its URI with
# its name, maker, binary, preset and two audio inputs and two audio outputs (LV2's ports are fixed,
# so they show the plug-in's default layout, stereo). This lv2info shows ports only; JUCE declares
# the parameters as patch properties, so they are checked in the description lilv writes out (three
# distinct IRIs, in index order) and in the bundle's dsp.ttl (label and normalised range of each).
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
        "Symbol: +audio_in_2\n"
        "Symbol: +audio_out_1\n"
        "Symbol: +audio_out_2\n")
    if(NOT info MATCHES "${expected}")
        message(FATAL_ERROR "lv2info does not show '${expected}':\n${info}")
    endif()
endforeach()

string(REGEX MATCHALL "lv2core#AudioPort" audioPorts "${info}")
list(LENGTH audioPorts numAudioPorts)
if(NOT numAudioPorts EQUAL 4)
    message(FATAL_ERROR "lv2info shows ${numAudioPorts} audio ports, not 4:\n${info}")
endif()

set(description "${CMAKE_CURRENT_BINARY_DIR}/zp44-lv2info.ttl")
file(REMOVE "${description}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "LV2_PATH=${LV2_PATH}" "${LV2INFO}" -p "${description}" "${LV2_URI}"
    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lv2info -p ${LV2_URI} failed (${result}):\n${errors}")
endif()
file(READ "${description}" parsed)
foreach(access IN ITEMS readable writable)
    set(expected "patch#${access}> <${LV2_URI}:AMOUNT> ,\n\t\t<${LV2_URI}:LP> ,\n\t\t<${LV2_URI}:MIX> ;")
    string(FIND "${parsed}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "lilv does not read the three parameters as ${access}:\n${parsed}")
    endif()
endforeach()

file(READ "${LV2_PATH}/ZP44.lv2/dsp.ttl" ttl)
string(REGEX MATCHALL "a lv2:Parameter" declarations "${ttl}")
list(LENGTH declarations numParameters)
if(NOT numParameters EQUAL 3)
    message(FATAL_ERROR "dsp.ttl declares ${numParameters} parameters, not 3:\n${ttl}")
endif()
foreach(parameter IN ITEMS "AMOUNT|Amount|0.9375" "LP|LowPass|1" "MIX|Mix|0.5")
    string(REPLACE "|" ";" parameter "${parameter}")
    list(GET parameter 0 id)
    list(GET parameter 1 label)
    list(GET parameter 2 default)
    string(CONCAT expected "plug:${id}\n\ta lv2:Parameter ;\n\trdfs:label \"${label}\" ;\n\trdfs:range atom:Float ;\n"
                          "\tlv2:default ${default} ;\n\tlv2:minimum 0.0 ;\n\tlv2:maximum 1.0 .\n")
    string(FIND "${ttl}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "dsp.ttl does not declare '${expected}':\n${ttl}")
    endif()
endforeach()
