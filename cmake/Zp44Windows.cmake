# The 64-bit Windows build (preset windows-cross, scripts/build-windows.sh): the plug-in is one
# DLL carrying the VST 2.4 and the AAX entry points at fixed ordinals, with a version resource
# and a manifest. Included by the top-level CMakeLists.txt when the target is Windows.
enable_language(RC)

# Debian's JUCE leaves out its bundled JPEG and PNG code; scripts/build-windows-image-libs.sh
# cross-builds both from Debian's sources into this folder. zlib is Debian's MinGW-w64 build.
set(ZP44_WINDOWS_IMAGE_LIBS_DIR "${CMAKE_BINARY_DIR}/image-libs/prefix" CACHE PATH
    "Prefix of the cross-built static libjpeg and libpng")
foreach(library IN ITEMS libjpeg.a libpng16.a)
    if(NOT EXISTS "${ZP44_WINDOWS_IMAGE_LIBS_DIR}/lib/${library}")
        message(FATAL_ERROR "${ZP44_WINDOWS_IMAGE_LIBS_DIR}/lib/${library} is missing: "
                            "scripts/build-windows.sh builds the image libraries before configuring")
    endif()
endforeach()
# The archive itself: the import library would make the DLL depend on zlib1.dll.
find_library(ZP44_WINDOWS_ZLIB NAMES libz.a REQUIRED)

add_library(zp44_windows_image_libs INTERFACE)
target_include_directories(zp44_windows_image_libs SYSTEM INTERFACE "${ZP44_WINDOWS_IMAGE_LIBS_DIR}/include")
target_link_libraries(zp44_windows_image_libs INTERFACE
    "${ZP44_WINDOWS_IMAGE_LIBS_DIR}/lib/libpng16.a" "${ZP44_WINDOWS_IMAGE_LIBS_DIR}/lib/libjpeg.a" "${ZP44_WINDOWS_ZLIB}")

# fst's headers live in the build machine's /usr/include, which must not join a Windows include
# path as a whole; a folder of the build tree presents just them.
find_path(ZP44_FST_INCLUDE_DIR pluginterfaces/fst/aeffectx.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ZP44_WINDOWS_FST_INCLUDE_DIR "${CMAKE_BINARY_DIR}/fst-include")
file(MAKE_DIRECTORY "${ZP44_WINDOWS_FST_INCLUDE_DIR}/pluginterfaces")
file(CREATE_LINK "${ZP44_FST_INCLUDE_DIR}/pluginterfaces/fst" "${ZP44_WINDOWS_FST_INCLUDE_DIR}/pluginterfaces/fst" SYMBOLIC)

set(ZP44_WINDOWS_RESOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../source/plugin/windows")

# Gives module_target, a DLL of shared_code_target's plug-in, the version resource and manifest
# and the GUI subsystem; a release build ships without the static runtime's symbols.
function(zp44_add_windows_resources shared_code_target module_target)
    get_target_property(company ${shared_code_target} JUCE_COMPANY_NAME)
    get_target_property(description ${shared_code_target} JUCE_DESCRIPTION)
    get_target_property(product ${shared_code_target} JUCE_PRODUCT_NAME)
    get_target_property(version ${shared_code_target} JUCE_VERSION)
    if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
        message(FATAL_ERROR "The version resource needs a version of three numbers, not '${version}'")
    endif()
    set(fixed_version "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
    set(manifest "${ZP44_WINDOWS_RESOURCE_DIR}/ZP44.manifest")
    set(resource_file "${CMAKE_CURRENT_BINARY_DIR}/${module_target}_resources.rc")
    configure_file("${ZP44_WINDOWS_RESOURCE_DIR}/ZP44.rc.in" "${resource_file}" @ONLY)

    # The resource compiler gets a target of its own: JUCE's definitions, with their quotes and
    # spaces, are not meant for windres.
    add_library(${module_target}_Resources OBJECT "${resource_file}")
    set_property(SOURCE "${resource_file}" APPEND PROPERTY OBJECT_DEPENDS "${manifest}")

    target_sources(${module_target} PRIVATE $<TARGET_OBJECTS:${module_target}_Resources>)
    target_link_options(${module_target} PRIVATE -Wl,--subsystem,windows $<$<CONFIG:Release>:-s>)
endfunction()

# Makes module_target, JUCE's VST 2.4 library of shared_code_target, the Windows DLL: the eight
# exports at their ordinals (ZP44.def), the version resource and manifest, the GUI subsystem.
function(zp44_add_windows_module shared_code_target module_target)
    target_include_directories(${module_target} SYSTEM PRIVATE "${ZP44_WINDOWS_FST_INCLUDE_DIR}")
    target_sources(${module_target} PRIVATE "${ZP44_WINDOWS_RESOURCE_DIR}/ZP44.def")
    zp44_add_windows_resources(${shared_code_target} ${module_target})
endfunction()

# Puts the window's picture into the VST3 bundle's Contents/Resources/Snapshots, where hosts look
# for a plug-in's picture by the class ID of its audio processor: JUCE's, made of its own two words
# and the manufacturer's and plug-in's codes.
function(zp44_add_vst3_snapshot shared_code_target vst3_target picture)
    get_target_property(manufacturer_code ${shared_code_target} JUCE_PLUGIN_MANUFACTURER_CODE)
    get_target_property(plugin_code ${shared_code_target} JUCE_PLUGIN_CODE)
    string(HEX "${manufacturer_code}${plugin_code}" codes)
    string(TOUPPER "ABCDEF019182FAEB${codes}" class_id)
    add_custom_command(TARGET ${vst3_target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy "${picture}" "$<TARGET_FILE_DIR:${vst3_target}>/../Resources/Snapshots/${class_id}_snapshot.png"
        VERBATIM)
endfunction()
