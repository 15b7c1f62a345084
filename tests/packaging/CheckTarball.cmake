# Builds the Linux tarball with SCRIPT from BUILD_DIR into OUT_DIR, unpacks it and runs its
# install.sh as a user would, with OUT_DIR/home as the home folder: install, install again over
# it, uninstall; then the same with --system into the staging folder DESTDIR.
#
# cmake -DSCRIPT=make-tarball.sh -DBUILD_DIR=<tree> -DOUT_DIR=<dir> -DVERSION=<x.y.z> -P CheckTarball.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${SCRIPT}" "${BUILD_DIR}" "${OUT_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE archive
    OUTPUT_STRIP_TRAILING_WHITESPACE)
set(name "ZP44-${VERSION}-linux-x86_64")
if(NOT result EQUAL 0 OR NOT archive STREQUAL "${OUT_DIR}/${name}.tar.gz")
    message(FATAL_ERROR "${SCRIPT} failed (${result}) or wrote '${archive}', not ${name}.tar.gz in ${OUT_DIR}")
endif()

file(MAKE_DIRECTORY "${OUT_DIR}/unpacked")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xzf "${archive}" WORKING_DIRECTORY "${OUT_DIR}/unpacked" RESULT_VARIABLE result)
set(top "${OUT_DIR}/unpacked/${name}")
if(NOT result EQUAL 0 OR NOT IS_DIRECTORY "${top}")
    message(FATAL_ERROR "${archive} does not unpack into one folder ${name}")
endif()

# check_files ROOT PATH...: each path is a file under ROOT.
function(check_files root)
    foreach(path IN LISTS ARGN)
        if(NOT EXISTS "${root}/${path}" OR IS_DIRECTORY "${root}/${path}")
            message(FATAL_ERROR "${path} is missing under ${root}")
        endif()
    endforeach()
endfunction()

# check_empty ROOT: no file is left under ROOT (empty folders may stay).
function(check_empty root)
    file(GLOB_RECURSE left "${root}/*")
    if(left)
        message(FATAL_ERROR "left behind: ${left}")
    endif()
endfunction()

# run_install ENVIRONMENT ARGUMENTS...
function(run_install environment)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} "${top}/install.sh" ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "install.sh ${ARGN} failed (${result}):\n${output}")
    endif()
endfunction()

check_files("${top}" install.sh README.md bin/zp44-render man/zp44-render.1 vst/ZP44.so
    vst3/ZP44.vst3/Contents/x86_64-linux/ZP44.so lv2/ZP44.lv2/libZP44.so lv2/ZP44.lv2/manifest.ttl)

set(installed
    .vst3/ZP44.vst3/Contents/x86_64-linux/ZP44.so .lv2/ZP44.lv2/libZP44.so .lv2/ZP44.lv2/manifest.ttl
    .lv2/ZP44.lv2/dsp.ttl .vst/ZP44.so .local/bin/zp44-render .local/share/man/man1/zp44-render.1)
set(home "${OUT_DIR}/home")
file(MAKE_DIRECTORY "${home}")
foreach(round IN ITEMS first update)
    run_install("HOME=${home}")
    check_files("${home}" ${installed})
endforeach()
file(GLOB_RECURSE all_installed RELATIVE "${home}" "${home}/*")
file(GLOB_RECURSE bundled RELATIVE "${top}" "${top}/*")
list(LENGTH all_installed installed_count)
list(FILTER bundled EXCLUDE REGEX "^(install\\.sh|README\\.md)$")
list(LENGTH bundled bundled_count)
if(NOT installed_count EQUAL bundled_count)
    message(FATAL_ERROR "the home folder holds ${installed_count} files after two installs, the tarball ${bundled_count}:\n${all_installed}")
endif()
execute_process(COMMAND "${home}/.local/bin/zp44-render" --help RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed zp44-render --help failed (${result})")
endif()
run_install("HOME=${home}" --uninstall)
check_empty("${home}")

set(stage "${OUT_DIR}/stage")
run_install("HOME=${home};DESTDIR=${stage}" --system)
check_files("${stage}/usr/local" lib/vst3/ZP44.vst3/Contents/x86_64-linux/ZP44.so lib/lv2/ZP44.lv2/libZP44.so
    lib/vst/ZP44.so bin/zp44-render share/man/man1/zp44-render.1)
check_empty("${home}")
run_install("DESTDIR=${stage}" --system --uninstall)
check_empty("${stage}")
