# The Windows installer under wine, in two steps around a host test of the installed VST3 build.
#
# STEP=install builds the installer with SCRIPT from BUILD_DIR into OUT_DIR and installs silently
# four times: with the default VST 2.4 folder, with /D= naming a folder that holds another plug-in
# (the library moves), once more over a damaged installation with no folder given (the remembered
# folder is kept and every file is replaced), and into an empty folder the user made. Each time
# exactly the expected files must be there (the VST3 bundle and the CLAP module in their common
# folders), the other plug-ins (in the VST 2.4 and the VST3 folder) untouched. The common CLAP
# folder is not there before, so the installer makes it.
# STEP=uninstall runs the registered uninstaller silently: the files on drive C: must be as before
# the first install (the CLAP folder the installer made gone again), the folders the user made
# still there, and the registry must hold none of the installer's keys.
#
# cmake -DSTEP=install|uninstall -DSCRIPT=make-installer.sh -DBUILD_DIR=<tree> -DOUT_DIR=<dir>
#       -DVERSION=<x.y.z> -DWINE=<wine> -DWINESERVER=<wineserver> -DWINEPREFIX=<prefix>
#       -DVST3_BUNDLE=<ZP44.vst3> -DVST2_LIBRARY=<ZP44.dll> -DCLAP_MODULE=<ZP44.clap> -DWEBSITE=<address>
#       -P CheckInstaller.cmake
cmake_minimum_required(VERSION 3.22)

set(drive "${WINEPREFIX}/drive_c")
set(vst3_dir "${drive}/Program Files/Common Files/VST3")
set(clap_dir "${drive}/Program Files/Common Files/CLAP")
set(default_vst2_dir "${drive}/Program Files/VSTPlugins")
set(picked_vst2_dir "${drive}/VST2")
set(empty_vst2_dir "${drive}/EmptyVST2")
set(neighbours "${picked_vst2_dir}/Neighbour.dll" "${vst3_dir}/Neighbour.vst3/Contents/x86_64-win/Neighbour.vst3")
set(uninstaller "${drive}/Program Files/Belmaris/ZP44/Uninstall ZP44.exe")
set(snapshot "${OUT_DIR}/files-before-install.txt")

# Runs a Windows program in the prefix and waits until every process there has ended: NSIS's
# uninstaller hands over to a copy of itself and returns at once.
function(run_windows)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${WINEPREFIX}" WINEDEBUG=-all
                            "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d" "${WINE}" ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 240)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${WINEPREFIX}" "${WINESERVER}" --wait TIMEOUT 240)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
endfunction()

# Every file on drive C: outside Windows' own and the users' folders.
function(list_drive out_var)
    file(GLOB_RECURSE entries RELATIVE "${drive}" "${drive}/*")
    list(FILTER entries EXCLUDE REGEX "^(windows|users)(/|$)")
    list(SORT entries)
    set(${out_var} "${entries}" PARENT_SCOPE)
endfunction()

function(read_registry out_var)
    file(READ "${WINEPREFIX}/system.reg" registry)
    set(${out_var} "${registry}" PARENT_SCOPE)
endfunction()

function(check_same_file built installed)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${built}" "${installed}" RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${installed} is missing or not the build's")
    endif()
endfunction()

# Checks that the installation is the build's bundle, its CLAP module, the library in vst2_dir and
# the uninstaller, and nothing else new on the drive; and that the registry remembers vst2_dir (as
# Windows writes it).
function(check_installed vst2_dir windows_vst2_dir)
    file(GLOB_RECURSE bundle_files RELATIVE "${VST3_BUNDLE}" "${VST3_BUNDLE}/*")
    foreach(file IN LISTS bundle_files)
        check_same_file("${VST3_BUNDLE}/${file}" "${vst3_dir}/ZP44.vst3/${file}")
    endforeach()
    check_same_file("${VST2_LIBRARY}" "${vst2_dir}/ZP44.dll")
    check_same_file("${CLAP_MODULE}" "${clap_dir}/ZP44.clap")

    file(STRINGS "${snapshot}" before)
    list_drive(after)
    list(REMOVE_ITEM after ${before})
    set(expected "")
    foreach(path IN ITEMS "${vst2_dir}/ZP44.dll" "${clap_dir}/ZP44.clap" "${uninstaller}")
        file(RELATIVE_PATH path "${drive}" "${path}")
        list(APPEND expected "${path}")
    endforeach()
    foreach(file IN LISTS bundle_files)
        file(RELATIVE_PATH path "${drive}" "${vst3_dir}/ZP44.vst3/${file}")
        list(APPEND expected "${path}")
    endforeach()
    list(SORT expected)
    if(NOT after STREQUAL expected)
        string(REPLACE ";" "\n  " after "${after}")
        string(REPLACE ";" "\n  " expected "${expected}")
        message(FATAL_ERROR "The installation added\n  ${after}\nnot\n  ${expected}")
    endif()

    read_registry(registry)
    string(REPLACE "\\" "\\\\\\\\" escaped_dir "${windows_vst2_dir}")
    foreach(entry IN ITEMS
            "\\[Software\\\\\\\\Belmaris\\\\\\\\ZP44\\][^[]*\"VST2Folder\"=\"${escaped_dir}\""
            "\\[Software\\\\\\\\Microsoft\\\\\\\\Windows\\\\\\\\CurrentVersion\\\\\\\\Uninstall\\\\\\\\ZP44\\][^[]*\"DisplayVersion\"=\"${VERSION}\""
            "\\[Software\\\\\\\\Microsoft\\\\\\\\Windows\\\\\\\\CurrentVersion\\\\\\\\Uninstall\\\\\\\\ZP44\\][^[]*\"QuietUninstallString\"=\"[^\n]*Uninstall ZP44.exe[^\n]* /S\""
            "\\[Software\\\\\\\\Microsoft\\\\\\\\Windows\\\\\\\\CurrentVersion\\\\\\\\Uninstall\\\\\\\\ZP44\\][^[]*\"DisplayIcon\"=\"[^\n]*Uninstall ZP44.exe[^\n]*,0\""
            "\\[Software\\\\\\\\Microsoft\\\\\\\\Windows\\\\\\\\CurrentVersion\\\\\\\\Uninstall\\\\\\\\ZP44\\][^[]*\"URLInfoAbout\"=\"${WEBSITE}\"")
        if(NOT registry MATCHES "${entry}")
            message(FATAL_ERROR "The registry does not hold ${entry}")
        endif()
    endforeach()
    # Windows' list of programs shows the size in KiB: that of what was installed, give or take.
    file(SIZE "${VST2_LIBRARY}" expected_size)
    file(SIZE "${CLAP_MODULE}" size)
    math(EXPR expected_size "${expected_size} + ${size}")
    foreach(file IN LISTS bundle_files)
        file(SIZE "${VST3_BUNDLE}/${file}" size)
        math(EXPR expected_size "${expected_size} + ${size}")
    endforeach()
    math(EXPR expected_size "${expected_size} / 1024")
    if(NOT registry MATCHES "Uninstall\\\\\\\\ZP44\\][^[]*\"EstimatedSize\"=dword:([0-9a-f]+)")
        message(FATAL_ERROR "The uninstall key holds no EstimatedSize")
    endif()
    math(EXPR estimated "0x${CMAKE_MATCH_1}")
    math(EXPR difference "${estimated} - ${expected_size}")
    if(difference LESS -64 OR difference GREATER 64)
        message(FATAL_ERROR "EstimatedSize is ${estimated} KiB; the installed files take ${expected_size} KiB")
    endif()
endfunction()

# The other plug-ins and the folders the user made are there, untouched.
function(check_neighbours)
    foreach(neighbour IN LISTS neighbours)
        file(READ "${neighbour}" content)
        if(NOT content STREQUAL "another plug-in")
            message(FATAL_ERROR "${neighbour} changed or went")
        endif()
    endforeach()
    if(NOT IS_DIRECTORY "${empty_vst2_dir}")
        message(FATAL_ERROR "${empty_vst2_dir}, made by the user, went")
    endif()
endfunction()

if(STEP STREQUAL "install")
    file(REMOVE_RECURSE "${OUT_DIR}")
    execute_process(COMMAND "${SCRIPT}" "${BUILD_DIR}" "${OUT_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE installer
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0 OR NOT installer STREQUAL "${OUT_DIR}/ZP44-${VERSION}-win64-setup.exe")
        message(FATAL_ERROR "${SCRIPT} failed (${result}) or wrote '${installer}', not ZP44-${VERSION}-win64-setup.exe")
    endif()
    # What an earlier run that stopped half-way left in the prefix goes first.
    if(EXISTS "${uninstaller}")
        run_windows("${uninstaller}" /S)
    endif()
    file(REMOVE_RECURSE "${picked_vst2_dir}" "${empty_vst2_dir}" "${vst3_dir}/Neighbour.vst3")
    foreach(neighbour IN LISTS neighbours)
        file(WRITE "${neighbour}" "another plug-in")
    endforeach()
    file(MAKE_DIRECTORY "${empty_vst2_dir}")
    list_drive(before)
    string(REPLACE ";" "\n" before "${before}")
    file(WRITE "${snapshot}" "${before}\n")

    run_windows("${installer}" /S)
    check_installed("${default_vst2_dir}" "C:\\Program Files\\VSTPlugins")
    check_neighbours()

    run_windows("${installer}" /S "/D=C:\\VST2")
    check_installed("${picked_vst2_dir}" "C:\\VST2")
    check_neighbours()

    file(WRITE "${picked_vst2_dir}/ZP44.dll" "damaged")
    file(WRITE "${vst3_dir}/ZP44.vst3/Contents/x86_64-win/stale.dll" "left by an older version")
    run_windows("${installer}" /S)
    check_installed("${picked_vst2_dir}" "C:\\VST2")
    check_neighbours()

    run_windows("${installer}" /S "/D=C:\\EmptyVST2")
    check_installed("${empty_vst2_dir}" "C:\\EmptyVST2")
    check_neighbours()
elseif(STEP STREQUAL "uninstall")
    if(NOT EXISTS "${uninstaller}")
        message(FATAL_ERROR "No uninstaller at ${uninstaller}")
    endif()
    run_windows("${uninstaller}" /S)
    file(STRINGS "${snapshot}" before)
    list_drive(after)
    if(NOT after STREQUAL before)
        message(FATAL_ERROR "The files before the installation:\n${before}\nafter the uninstallation:\n${after}")
    endif()
    foreach(folder IN ITEMS "${vst3_dir}/ZP44.vst3" "${clap_dir}" "${default_vst2_dir}" "${drive}/Program Files/Belmaris")
        if(EXISTS "${folder}")
            message(FATAL_ERROR "The uninstaller left ${folder}")
        endif()
    endforeach()
    check_neighbours()
    read_registry(registry)
    foreach(key IN ITEMS "Belmaris" "Uninstall\\\\\\\\ZP44")
        if(registry MATCHES "${key}")
            message(FATAL_ERROR "The registry still holds ${key}")
        endif()
    endforeach()
else()
    message(FATAL_ERROR "STEP must be install or uninstall, not '${STEP}'")
endif()
