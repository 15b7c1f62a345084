# Installs the built plug-ins under PREFIX with `cmake --install` and checks that each lies where
# hosts look for it, and that the LV2 manifest names the plug-in by its absolute URI.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD_DIR} --prefix ${PREFIX} failed: ${result}")
endif()

foreach(file IN ITEMS .vst/ZP44.so .vst3/ZP44.vst3/Contents/${ARCHITECTURE}-linux/ZP44.so
                      .lv2/ZP44.lv2/libZP44.so .lv2/ZP44.lv2/manifest.ttl .lv2/ZP44.lv2/dsp.ttl .lv2/ZP44.lv2/presets.ttl
                      .clap/ZP44.clap)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "${file} is missing under ${PREFIX}")
    endif()
endforeach()

if(NOT LV2_URI MATCHES "^https?://[^/]+/")
    message(FATAL_ERROR "The LV2 URI '${LV2_URI}' is not an absolute http(s) URI")
endif()
file(READ "${PREFIX}/.lv2/ZP44.lv2/manifest.ttl" manifest)
string(FIND "${manifest}" "<${LV2_URI}>\n\ta lv2:Plugin ;" position)
if(position EQUAL -1)
    message(FATAL_ERROR "The manifest does not declare the plug-in <${LV2_URI}>:\n${manifest}")
endif()
