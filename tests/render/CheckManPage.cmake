# Fails when an option that PROGRAM's --help lists has no entry in the man page MAN_PAGE, or an
# entry without an example.
#
# cmake -DPROGRAM=<zp44-render> -DMAN_PAGE=<zp44-render.1> -P CheckManPage.cmake
cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND "${PROGRAM}" --help RESULT_VARIABLE result OUTPUT_VARIABLE help)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed (${result})")
endif()
file(READ "${MAN_PAGE}" page)
string(REPLACE "\\-" "-" page "${page}")
# Semicolons would split the list of entries.
string(REPLACE ";" "," page "${page}")
# One entry per option: from its .TP to the next.
string(REPLACE ".TP" ";" entries "${page}")

string(REGEX MATCHALL "(^|\n)  (-[a-z], )?--[a-z-]+" listed "${help}")
set(missing "")
foreach(line IN LISTS listed)
    string(REGEX MATCH "--[a-z-]+" option "${line}")
    set(found FALSE)
    foreach(entry IN LISTS entries)
        string(REGEX MATCH "^\n[^\n]*" heading "${entry}")
        if(heading MATCHES "${option}([^a-z-]|$)" AND entry MATCHES "Example:")
            set(found TRUE)
        endif()
    endforeach()
    if(NOT found)
        list(APPEND missing "${option}")
    endif()
endforeach()
list(LENGTH listed count)
if(count LESS 15)
    message(FATAL_ERROR "${PROGRAM} --help lists only ${count} options:\n${help}")
endif()
if(missing)
    message(FATAL_ERROR "the man page has no entry with an example for: ${missing}")
endif()
