# Builds the Linux tarball with SCRIPT from BUILD_DIR into OUT_DIR, unpacks it and runs its
# install.sh as a user would, with OUT_DIR/home as the home folder and a neighbouring plug-in in
# every folder it writes into: install, install again over it, an update whose copy fails half-way,
# uninstall (with the stages a killed install leaves); an install and uninstall with an odd home
# folder and CDPATH set; then the same with --system into the staging folder DESTDIR.
#
# ARCHITECTURE is the processor the tree builds for (x86_64, aarch64), EMULATOR what runs its programs
# here (qemu-aarch64 for a cross build; empty for this machine's own).
#
# cmake -DSCRIPT=make-tarball.sh -DBUILD_DIR=<tree> -DOUT_DIR=<dir> -DVERSION=<x.y.z> -DARCHITECTURE=<arch>
#       [-DEMULATOR=<program;arguments>] -P CheckTarball.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${SCRIPT}" "${BUILD_DIR}" "${OUT_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE archive
    OUTPUT_STRIP_TRAILING_WHITESPACE)
set(name "ZP44-${VERSION}-linux-${ARCHITECTURE}")
if(NOT result EQUAL 0 OR NOT archive STREQUAL "${OUT_DIR}/${name}.tar.xz")
    message(FATAL_ERROR "${SCRIPT} failed (${result}) or wrote '${archive}', not ${name}.tar.xz in ${OUT_DIR}")
endif()

file(MAKE_DIRECTORY "${OUT_DIR}/unpacked")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${archive}" WORKING_DIRECTORY "${OUT_DIR}/unpacked" RESULT_VARIABLE result)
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

# run_install ENVIRONMENT ARGUMENTS...
function(run_install environment)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} "${top}/install.sh" ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "install.sh ${ARGN} failed (${result}):\n${output}")
    endif()
endfunction()

check_files("${top}" install.sh README.md LICENSE bin/zp44-render man/zp44-render.1 vst/ZP44.so clap/ZP44.clap
    vst3/ZP44.vst3/Contents/${ARCHITECTURE}-linux/ZP44.so lv2/ZP44.lv2/libZP44.so lv2/ZP44.lv2/manifest.ttl)

# The user's README names everything beside it, so it tells what this tarball holds.
file(READ "${top}/README.md" readme)
file(GLOB entries RELATIVE "${top}" "${top}/*")
list(REMOVE_ITEM entries README.md)
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${top}/${entry}")
        file(GLOB contents RELATIVE "${top}" "${top}/${entry}/*")
    else()
        set(contents "${entry}")
    endif()
    foreach(item IN LISTS contents)
        string(FIND "${readme}" "${item}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "the tarball's README.md does not name ${item}")
        endif()
    endforeach()
endforeach()

# A neighbouring plug-in in every folder install.sh writes into: it must come through every step.
set(user_folders .vst3 .lv2 .vst .local/bin .local/share/man/man1 .clap)
set(system_folders lib/vst3 lib/lv2 lib/vst bin share/man/man1 lib/clap)
function(add_neighbours root)
    foreach(folder IN LISTS ARGN)
        file(WRITE "${root}/${folder}/Neighbour/neighbour.txt" "${folder}")
    endforeach()
endfunction()
function(check_neighbours root)
    foreach(folder IN LISTS ARGN)
        file(READ "${root}/${folder}/Neighbour/neighbour.txt" content)
        if(NOT content STREQUAL folder)
            message(FATAL_ERROR "the neighbour in ${root}/${folder} changed")
        endif()
    endforeach()
endfunction()

# check_left_only ROOT FOLDERS...: only the neighbours are left under ROOT, and no stage.
function(check_left_only root)
    file(GLOB_RECURSE left RELATIVE "${root}" "${root}/*")
    set(neighbours "")
    foreach(folder IN LISTS ARGN)
        list(APPEND neighbours "${folder}/Neighbour/neighbour.txt")
    endforeach()
    list(SORT left)
    list(SORT neighbours)
    if(NOT left STREQUAL neighbours)
        message(FATAL_ERROR "left behind under ${root}: ${left}")
    endif()
    check_no_stage("${root}")
endfunction()

function(check_no_stage root)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
    list(FILTER entries INCLUDE REGEX "(^|/)\\.zp44-install-stage|\\.new(/|$)|\\.old(/|$)")
    if(entries)
        message(FATAL_ERROR "a stage is left under ${root}: ${entries}")
    endif()
endfunction()

# A cp that fails half-way through copying the LV2 bundle (after the VST3 bundle went in), and a
# dpkg-query that reports the Debian package installed, each first on the PATH of its own runs.
set(fakes "${OUT_DIR}/fakes")
file(WRITE "${fakes}/copy/cp" "#!/bin/sh\ncase \"$3\" in\n*ZP44.lv2*) mkdir -p \"$3\"; echo half > \"$3/half\"; exit 1 ;;\nesac\nexec /bin/cp \"$@\"\n")
file(WRITE "${fakes}/package/dpkg-query" "#!/bin/sh\nprintf 'install ok installed'\n")
file(CHMOD "${fakes}/copy/cp" "${fakes}/package/dpkg-query" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(failing_copy "PATH=${fakes}/copy:$ENV{PATH}")
set(with_package "PATH=${fakes}/package:$ENV{PATH}")

# check_installed ROOT VST3 LV2 VST BIN MAN CLAP: the tarball's builds are in those folders under ROOT,
# file for file the same.
function(check_installed root)
    set(folders ${ARGN})
    foreach(item IN ITEMS vst3/ZP44.vst3 lv2/ZP44.lv2 vst/ZP44.so bin/zp44-render man/zp44-render.1 clap/ZP44.clap)
        list(POP_FRONT folders folder)
        get_filename_component(name "${item}" NAME)
        set(copy "${root}/${folder}/${name}")
        set(differs 0)
        set(files "")
        if(IS_DIRECTORY "${top}/${item}")
            file(GLOB_RECURSE files RELATIVE "${top}/${item}" "${top}/${item}/*")
            file(GLOB_RECURSE copied RELATIVE "${copy}" "${copy}/*")
            if(NOT copied STREQUAL files)
                set(differs 1)
            endif()
            list(TRANSFORM files PREPEND "/")
        else()
            execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${top}/${item}" "${copy}" RESULT_VARIABLE differs)
        endif()
        foreach(file IN LISTS files)
            execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${top}/${item}${file}" "${copy}${file}" RESULT_VARIABLE one)
            if(one)
                set(differs 1)
            endif()
        endforeach()
        if(differs)
            message(FATAL_ERROR "${copy} is not the tarball's ${item}")
        endif()
    endforeach()
endfunction()

set(home "${OUT_DIR}/home")
file(MAKE_DIRECTORY "${home}")
add_neighbours("${home}" ${user_folders})
foreach(round IN ITEMS first update)
    run_install("HOME=${home}")
    check_installed("${home}" ${user_folders})
    check_neighbours("${home}" ${user_folders})
    check_no_stage("${home}")
endforeach()
execute_process(COMMAND ${EMULATOR} "${home}/.local/bin/zp44-render" --help RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed zp44-render --help failed (${result})")
endif()

# An update whose copy fails half-way stops with an error and leaves the installed builds whole.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "HOME=${home}" "${failing_copy}" "${top}/install.sh"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "install.sh succeeded although a copy failed:\n${output}")
endif()
check_installed("${home}" ${user_folders})
check_neighbours("${home}" ${user_folders})
check_no_stage("${home}")

# An install with the Debian package present says so.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "HOME=${home}" "${with_package}" "${top}/install.sh"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "the Debian package zp44 is installed too")
    message(FATAL_ERROR "install.sh did not point out the Debian package (${result}):\n${output}")
endif()

# What an install killed before it could clean up leaves, and what older versions staged inside the
# folders, goes with the uninstall too.
file(WRITE "${home}/.zp44-install-stage/ZP44.lv2/half" "half")
file(WRITE "${home}/.vst3/.ZP44.vst3.new/Contents/half" "half")
run_install("HOME=${home}" --uninstall)
check_left_only("${home}" ${user_folders})

# A home folder whose name holds a space and what echo would take for an escape (its name up to the
# escape is a folder of its own, which must stay), and a CDPATH that names the unpacked folder, with
# install.sh started by a relative path: the paths must reach every command as they are.
execute_process(COMMAND sh -c [[
    cd "$1/.." && mkdir -p "$2" "$4" && echo kept >"$4/kept" && export HOME="$2" CDPATH="$1/.."
    "$3/install.sh" >/dev/null
    for item in .vst3/ZP44.vst3/Contents .lv2/ZP44.lv2/manifest.ttl .vst/ZP44.so .clap/ZP44.clap .local/bin/zp44-render .local/share/man/man1/zp44-render.1; do
        [ -e "$HOME/$item" ] || { printf '%s is missing\n' "$HOME/$item"; exit 1; }
    done
    "$3/install.sh" --uninstall >/dev/null
    [ -z "$(find "$HOME" -type f)" ] || { find "$HOME" -type f; exit 1; }
    [ "$(cat "$4/kept")" = kept ] || { printf '%s went\n' "$4/kept"; exit 1; }
    ]] sh "${top}" "${OUT_DIR}/odd home\\cname" "${name}" "${OUT_DIR}/odd home"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install.sh with an odd home folder and CDPATH failed (${result}):\n${output}")
endif()

set(stage "${OUT_DIR}/stage")
add_neighbours("${stage}/usr/local" ${system_folders})
run_install("HOME=${home};DESTDIR=${stage}" --system)
check_installed("${stage}/usr/local" ${system_folders})
check_neighbours("${stage}/usr/local" ${system_folders})
check_no_stage("${stage}")
check_left_only("${home}" ${user_folders})
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${stage}" "${failing_copy}" "${top}/install.sh" --system
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
    message(FATAL_ERROR "install.sh --system succeeded although a copy failed")
endif()
check_installed("${stage}/usr/local" ${system_folders})
check_no_stage("${stage}")
run_install("DESTDIR=${stage}" --system --uninstall)
check_left_only("${stage}/usr/local" ${system_folders})
