# Fails when the program PROGRAM carries any of the window's code or pictures: it processes audio
# only, and the pictures alone weigh 17 MB.
#
# cmake -DNM=<nm> -DPROGRAM=<zp44-render> -P CheckNoPictures.cmake
cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND "${NM}" --demangle --defined-only "${PROGRAM}" RESULT_VARIABLE result OUTPUT_VARIABLE symbols ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} cannot read ${PROGRAM} (${result}): ${error}")
endif()
if(NOT symbols MATCHES "ResponseData::IR44100_wav")
    message(FATAL_ERROR "${PROGRAM} has no symbols to check (the embedded responses are not among them)")
endif()
string(REGEX MATCHALL "[^\n]*(BinaryData::|Zp44AudioProcessorEditor)[^\n]*" found "${symbols}")
if(found)
    string(REPLACE ";" "\n  " found "${found}")
    message(FATAL_ERROR "${PROGRAM} carries the window's code or pictures:\n  ${found}")
endif()
