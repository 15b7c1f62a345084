# Builds the Debian package with SCRIPT from BUILD_DIR into OUT_DIR, checks its name, its control
# fields and that it holds exactly the files it should, its libraries and program built for the
# tree's processor, and unpacks it into OUT_DIR/root. DEB_ARCHITECTURE is that processor as Debian
# names it (amd64, arm64), ARCHITECTURE as JUCE does (x86_64, aarch64), ELF_MACHINE the ELF header's
# machine field as four hexadecimal digits in file order (3e00, b700).
#
# cmake -DSCRIPT=make-deb.sh -DBUILD_DIR=<tree> -DOUT_DIR=<dir> -DVERSION=<x.y.z> -DDPKG_DEB=<dpkg-deb>
#       -DDEB_ARCHITECTURE=<arch> -DARCHITECTURE=<arch> -DELF_MACHINE=<hex> -P CheckDebianPackage.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${SCRIPT}" "${BUILD_DIR}" "${OUT_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE package
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed (${result})")
endif()
if(NOT package STREQUAL "${OUT_DIR}/zp44_${VERSION}_${DEB_ARCHITECTURE}.deb")
    message(FATAL_ERROR "The package is '${package}', not zp44_${VERSION}_${DEB_ARCHITECTURE}.deb in ${OUT_DIR}")
endif()

set(failures "")
foreach(field IN ITEMS "Package|zp44" "Version|${VERSION}" "Architecture|${DEB_ARCHITECTURE}" "Section|sound")
    string(REPLACE "|" ";" field "${field}")
    list(GET field 0 name)
    list(GET field 1 expected)
    execute_process(COMMAND "${DPKG_DEB}" -f "${package}" "${name}" OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT value STREQUAL expected)
        string(APPEND failures "${name} is '${value}', not '${expected}'\n")
    endif()
endforeach()
# The libraries the binaries link, read from them: the C library at least, and JUCE's own needs.
execute_process(COMMAND "${DPKG_DEB}" -f "${package}" Depends OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(library IN ITEMS libc6 libstdc\\+\\+6 libfreetype6)
    if(NOT depends MATCHES "(^|, )${library} \\(>= [^)]+\\)")
        string(APPEND failures "Depends does not name ${library} with a version: '${depends}'\n")
    endif()
endforeach()

# The description names every format the package ships.
execute_process(COMMAND "${DPKG_DEB}" -f "${package}" Description OUTPUT_VARIABLE description)
foreach(format IN ITEMS VST3 CLAP LV2 "VST 2.4" zp44-render)
    string(FIND "${description}" "${format}" found)
    if(found EQUAL -1)
        string(APPEND failures "Description does not name ${format}:\n${description}\n")
    endif()
endforeach()

set(root "${OUT_DIR}/root")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND "${DPKG_DEB}" -x "${package}" "${root}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x ${package} failed (${result})")
endif()

# Exactly these files, the LV2 bundle as the build made it.
file(GLOB_RECURSE lv2_files RELATIVE "${BUILD_DIR}/source/plugin/ZP44_artefacts" "${BUILD_DIR}/source/plugin/ZP44_artefacts/*/LV2/ZP44.lv2/*")
list(TRANSFORM lv2_files REPLACE "^[^/]+/LV2/" "usr/lib/lv2/")
file(GLOB presets RELATIVE "${SOURCE_DIR}/resources/presets/vst3" "${SOURCE_DIR}/resources/presets/vst3/*.vstpreset")
list(TRANSFORM presets PREPEND "usr/share/vst3/presets/Belmaris/ZP44/")
set(expected_files ${lv2_files} ${presets}
    usr/bin/zp44-render
    usr/lib/vst/ZP44.so
    usr/lib/clap/ZP44.clap
    usr/lib/vst3/ZP44.vst3/Contents/${ARCHITECTURE}-linux/ZP44.so
    usr/share/doc/zp44/changelog.gz
    usr/share/doc/zp44/copyright
    usr/share/man/man1/zp44-render.1.gz)
list(SORT expected_files)
file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*")
list(SORT files)
if(NOT files STREQUAL expected_files)
    string(REPLACE ";" "\n  " files "${files}")
    string(REPLACE ";" "\n  " expected_files "${expected_files}")
    string(APPEND failures "the package holds\n  ${files}\nnot\n  ${expected_files}\n")
endif()

# Each library and the program are ELF objects for the tree's processor.
foreach(binary IN ITEMS usr/bin/zp44-render usr/lib/vst/ZP44.so usr/lib/clap/ZP44.clap usr/lib/lv2/ZP44.lv2/libZP44.so
        usr/lib/vst3/ZP44.vst3/Contents/${ARCHITECTURE}-linux/ZP44.so)
    if(EXISTS "${root}/${binary}")
        file(READ "${root}/${binary}" magic LIMIT 4 HEX)
        file(READ "${root}/${binary}" machine OFFSET 18 LIMIT 2 HEX)
        if(NOT magic STREQUAL "7f454c46" OR NOT machine STREQUAL ELF_MACHINE)
            string(APPEND failures "${binary} is not an ELF object for machine ${ELF_MACHINE} (magic ${magic}, machine ${machine})\n")
        endif()
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${package}:\n${failures}")
endif()
