# Asks lilv's lv2info about the installed LV2 build, with LV2's own vocabulary bundles beside it (so
# the plug-in class has its name): the plug-in must be found under its URI with its name, class,
# maker, binary and X11 window, require no feature, list the factory presets by their labels, and
# have each port of the table below with its index, symbol, range, default, properties and unit.
# lv2info shows no units, so they are read from the description lilv writes out (-p). Then
# lv2_validate checks the bundle's Turtle against LV2's vocabularies.
foreach(tool IN ITEMS LV2INFO LV2_VALIDATE)
    if(NOT ${tool})
        message(FATAL_ERROR "${tool} is missing: scripts/install-packages.sh scripts/packages/build.txt scripts/packages/hosts.txt")
    endif()
endforeach()

set(search_path "${LV2_PATH}:/usr/lib/lv2")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "LV2_PATH=${search_path}" "${LV2INFO}" "${LV2_URI}"
    OUTPUT_VARIABLE info ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lv2info ${LV2_URI} failed (${result}):\n${errors}")
endif()

foreach(expected IN ITEMS
        "^${LV2_URI}\n"
        "\n\tName: +ZP44\n"
        "\n\tClass: +Simulator Plugin\n"
        "\n\tAuthor: +Belmaris\n"
        "\n\tBinary: +file://${LV2_PATH}/ZP44.lv2/libZP44.so\n"
        "\n\tUIs:\n\t\t${LV2_URI}:UI\n\t\t\tClass: +http://lv2plug.in/ns/extensions/ui#X11UI\n"
        "\n\tOptional Features: "
        "lv2core#hardRTCapable\n"
        "urid#map\n"
        "options#options\n"
        "\n\tExtension Data: +http://lv2plug.in/ns/ext/state#interface\n")
    if(NOT info MATCHES "${expected}")
        message(FATAL_ERROR "lv2info does not show '${expected}':\n${info}")
    endif()
endforeach()
# The factory bank's names; the LV2 host test loads each and compares its values with the bank.
set(presets "Default" "Kick Weight" "Bass Body" "Sub Focus" "Gentle Warmth" "Low Glue" "Wet Only")
if(NOT info MATCHES "\n\tPresets: *\n((\t +[^\n]+\n)+)")
    message(FATAL_ERROR "lv2info lists no preset:\n${info}")
endif()
string(REGEX MATCHALL "\t +[^\n]+\n" listed "${CMAKE_MATCH_1}")
list(LENGTH listed num_listed)
list(LENGTH presets num_presets)
if(NOT num_listed EQUAL num_presets)
    message(FATAL_ERROR "lv2info lists ${num_listed} presets, not ${num_presets}:\n${CMAKE_MATCH_1}")
endif()
foreach(preset IN LISTS presets)
    if(NOT listed MATCHES "\t +${preset}\n")
        message(FATAL_ERROR "lv2info does not list the preset '${preset}':\n${CMAKE_MATCH_1}")
    endif()
endforeach()
if(info MATCHES "Required Features")
    message(FATAL_ERROR "The plug-in requires a feature:\n${info}")
endif()

set(description "${CMAKE_CURRENT_BINARY_DIR}/zp44-lv2info.ttl")
file(REMOVE "${description}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "LV2_PATH=${search_path}" "${LV2INFO}" -p "${description}" "${LV2_URI}"
    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lv2info -p ${LV2_URI} failed (${result}):\n${errors}")
endif()
file(READ "${description}" parsed)

# index|symbol|kind|minimum|maximum|default|properties|unit, "-" where the port has none.
set(ports
    "0|audio_in_1|AudioPort InputPort|-|-|-|connectionOptional|-"
    "1|audio_in_2|AudioPort InputPort|-|-|-|connectionOptional|-"
    "2|audio_out_1|AudioPort OutputPort|-|-|-|connectionOptional|-"
    "3|audio_out_2|AudioPort OutputPort|-|-|-|connectionOptional|-"
    "4|in|AtomPort InputPort|-|-|-|connectionOptional|-"
    "5|out|AtomPort OutputPort|-|-|-|connectionOptional|-"
    "6|latency|ControlPort OutputPort|-|-|-|connectionOptional notOnGUI reportsLatency integer|frame"
    "7|freeWheeling|ControlPort InputPort|0.000000|1.000000|0.000000|connectionOptional notOnGUI toggled|-"
    "8|enabled|ControlPort InputPort|0.000000|1.000000|1.000000|connectionOptional notOnGUI toggled|-"
    "9|amount|ControlPort InputPort|-96.000000|0.000000|-6.000000|connectionOptional|db"
    "10|lowpass|ControlPort InputPort|10.000000|20000.000000|20000.000000|logarithmic connectionOptional|hz"
    "11|mix|ControlPort InputPort|0.000000|2.000000|1.000000|connectionOptional|coef"
    "12|meter|ControlPort OutputPort|-100.000000|6.000000|-100.000000|connectionOptional|db")

string(REGEX MATCHALL "\n\tPort [0-9]+:" port_headers "${info}")
list(LENGTH port_headers num_ports)
list(LENGTH ports expected_ports)
if(NOT num_ports EQUAL expected_ports)
    message(FATAL_ERROR "lv2info shows ${num_ports} ports, not ${expected_ports}:\n${info}")
endif()

foreach(port IN LISTS ports)
    string(REPLACE "|" ";" port "${port}")
    list(GET port 0 index)
    list(GET port 1 symbol)
    list(GET port 2 kinds)
    list(GET port 3 minimum)
    list(GET port 4 maximum)
    list(GET port 5 default)
    list(GET port 6 properties)
    list(GET port 7 unit)

    # The port's block: from its header to the next one.
    string(FIND "${info}" "\n\tPort ${index}:\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "lv2info shows no port ${index}:\n${info}")
    endif()
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${info}" ${start} -1 block)
    string(FIND "${block}" "\n\tPort " next)
    if(NOT next EQUAL -1)
        string(SUBSTRING "${block}" 0 ${next} block)
    endif()

    set(checks "Symbol: +${symbol}\n")
    string(REPLACE " " ";" kinds "${kinds}")
    foreach(kind IN LISTS kinds)
        list(APPEND checks "#${kind}\n")
    endforeach()
    foreach(field IN ITEMS Minimum Maximum Default)
        string(TOLOWER "${field}" lower)
        if(NOT ${lower} STREQUAL "-")
            list(APPEND checks "${field}: +${${lower}}\n")
        elseif(block MATCHES "${field}:")
            message(FATAL_ERROR "Port ${index} (${symbol}) has a ${lower}:\n${block}")
        endif()
    endforeach()
    string(REPLACE " " ";" properties "${properties}")
    foreach(property IN LISTS properties)
        list(APPEND checks "#${property}\n")
    endforeach()
    foreach(check IN LISTS checks)
        if(NOT block MATCHES "${check}")
            message(FATAL_ERROR "Port ${index} does not show '${check}':\n${block}")
        endif()
    endforeach()

    # lilv writes each port as one bracketed block that ends with its symbol.
    string(FIND "${parsed}" "lv2:symbol \"${symbol}\" ;" end)
    string(SUBSTRING "${parsed}" 0 ${end} before)
    string(FIND "${before}" "[" port_start REVERSE)
    string(SUBSTRING "${before}" ${port_start} -1 parsed_port)
    if(unit STREQUAL "-")
        if(parsed_port MATCHES "units#unit")
            message(FATAL_ERROR "Port ${symbol} has a unit:\n${parsed_port}")
        endif()
    elseif(NOT parsed_port MATCHES "<http://lv2plug.in/ns/extensions/units#unit> <http://lv2plug.in/ns/extensions/units#${unit}>")
        message(FATAL_ERROR "lilv does not read the unit ${unit} of port ${symbol}:\n${parsed_port}")
    endif()
endforeach()

execute_process(COMMAND "${LV2_VALIDATE}" "${LV2_PATH}/ZP44.lv2/manifest.ttl" "${LV2_PATH}/ZP44.lv2/dsp.ttl" "${LV2_PATH}/ZP44.lv2/ui.ttl"
            "${LV2_PATH}/ZP44.lv2/presets.ttl"
    OUTPUT_VARIABLE validation ERROR_VARIABLE validation RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0 OR NOT validation MATCHES "Found 0 errors")
    message(FATAL_ERROR "lv2_validate finds faults in the bundle (${result}):\n${validation}")
endif()
