# The Windows installer under wine, in two steps around a host test of the installed VST3 build.
#
# STEP=install builds the installer with SCRIPT from BUILD_DIR into OUT_DIR and installs silently
# three times: with the default VST 2.4 folder, with /D= naming another one (the library moves),
# and once more over a damaged installation with no folder given (the remembered folder is kept
# and every file is replaced). Each time exactly the expected files must be there.
# STEP=uninstall runs the registered uninstaller silently: the files on drive C: must be as before
# the first install and the registry must hold none of the installer's keys.
#
# cmake -DSTEP=install|uninstall -DSCRIPT=make-installer.sh -DBUILD_DIR=<tree> -DOUT_DIR=<dir>
#       -DVERSION=<x.y.z> -DWINE=<wine> -DWINESERVER=<wineserver> -DWINEPREFIX=<prefix>
#       -DVST3_BUNDLE=<ZP44.vst3> -DVST2_LIBRARY=<ZP44.dll> -P CheckInstaller.cmake
cmake_minimum_required(VERSION 3.22)

set(drive "${WINEPREFIX}/drive_c")
set(vst3_dir "${drive}/Program Files/Common Files/VST3")
set(default_vst2_dir "${drive}/Program Files/VSTPlugins")
set(picked_vst2_dir "${drive}/VST2")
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

# Checks that the installation is the build's bundle, the library in vst2_dir and the uninstaller,
# and nothing else new on the drive; and that the registry remembers vst2_dir (as Windows writes it).
function(check_installed vst2_dir windows_vst2_dir)
    file(GLOB_RECURSE bundle_files RELATIVE "${VST3_BUNDLE}" "${VST3_BUNDLE}/*")
    foreach(file IN LISTS bundle_files)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${VST3_BUNDLE}/${file}" "${vst3_dir}/ZP44.vst3/${file}" RESULT_VARIABLE differs)
        if(differs)
            message(FATAL_ERROR "ZP44.vst3/${file} is not the build's in ${vst3_dir}")
        endif()
    endforeach()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${VST2_LIBRARY}" "${vst2_dir}/ZP44.dll" RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${vst2_dir}/ZP44.dll is missing or not the build's")
    endif()

    file(STRINGS "${snapshot}" before)
    list_drive(after)
    list(REMOVE_ITEM after ${before})
    set(expected "")
    foreach(path IN ITEMS "${vst2_dir}/ZP44.dll" "${uninstaller}")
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
            "\\[Software\\\\\\\\Microsoft\\\\\\\\Windows\\\\\\\\CurrentVersion\\\\\\\\Uninstall\\\\\\\\ZP44\\][^[]*\"QuietUninstallString\"=\"[^\n]*Uninstall ZP44.exe[^\n]* /S\"")
        if(NOT registry MATCHES "${entry}")
            message(FATAL_ERROR "The registry does not hold ${entry}")
        endif()
    endforeach()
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
    list_drive(before)
    string(REPLACE ";" "\n" before "${before}")
    file(WRITE "${snapshot}" "${before}\n")

    run_windows("${installer}" /S)
    check_installed("${default_vst2_dir}" "C:\\Program Files\\VSTPlugins")

    run_windows("${installer}" /S "/D=C:\\VST2")
    check_installed("${picked_vst2_dir}" "C:\\VST2")

    file(WRITE "${picked_vst2_dir}/ZP44.dll" "damaged")
    file(WRITE "${vst3_dir}/ZP44.vst3/Contents/x86_64-win/stale.dll" "left by an older version")
    run_windows("${installer}" /S)
    check_installed("${picked_vst2_dir}" "C:\\VST2")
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
    foreach(folder IN ITEMS "${vst3_dir}/ZP44.vst3" "${picked_vst2_dir}" "${drive}/Program Files/Belmaris")
        if(EXISTS "${folder}")
            message(FATAL_ERROR "The uninstaller left ${folder}")
        endif()
    endforeach()
    read_registry(registry)
    foreach(key IN ITEMS "Belmaris" "Uninstall\\\\\\\\ZP44")
        if(registry MATCHES "${key}")
            message(FATAL_ERROR "The registry still holds ${key}")
        endif()
    endforeach()
else()
    message(FATAL_ERROR "STEP must be install or uninstall, not '${STEP}'")
endif()
