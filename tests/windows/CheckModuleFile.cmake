# Reads a plug-in module's headers with objdump and checks what a host's loader sees before
# running any of it: the export directory's module name, exactly the given exports at ordinals
# 1, 2, 3, ... in the order given, the GUI subsystem, and imports from Windows' own DLLs only.
#
# cmake -DOBJDUMP=<objdump> -DMODULE=<file> -DMODULE_NAME=<name> -DEXPORTS=<name>,<name>,...
#       -P CheckModuleFile.cmake
cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND "${OBJDUMP}" -p "${MODULE}" OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${MODULE}")
endif()

set(failures "")

if(NOT headers MATCHES "\nName[ \t]+[0-9a-f]+ ([^\n]+)\n")
    string(APPEND failures "no export directory\n")
elseif(NOT CMAKE_MATCH_1 STREQUAL MODULE_NAME)
    string(APPEND failures "the export directory names the module '${CMAKE_MATCH_1}', not '${MODULE_NAME}'\n")
endif()

# "[Ordinal/Name Pointer] Table" lists each named export by its index in the export address
# table, that is its ordinal less the ordinal base.
if(NOT headers MATCHES "\nOrdinal Base[ \t]+([0-9]+)\n")
    message(FATAL_ERROR "${MODULE}: no ordinal base")
endif()
set(ordinal_base ${CMAKE_MATCH_1})
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t\\[ *[0-9]+\\] [^\n]+\n)*" name_table "${headers}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_]*" named_exports "${name_table}")
set(exports "")
foreach(entry IN LISTS named_exports)
    string(REGEX REPLACE "\\[ *([0-9]+)\\] (.*)" "\\1;\\2" index_and_name "${entry}")
    list(GET index_and_name 0 index)
    list(GET index_and_name 1 name)
    math(EXPR ordinal "${index} + ${ordinal_base}")
    list(APPEND exports "${name} @${ordinal}")
endforeach()
string(REPLACE "," ";" expected_names "${EXPORTS}")
set(expected_exports "")
set(expected_count 0)
foreach(name IN LISTS expected_names)
    math(EXPR expected_count "${expected_count} + 1")
    list(APPEND expected_exports "${name} @${expected_count}")
endforeach()
if(NOT exports STREQUAL expected_exports)
    string(APPEND failures "exports: ${exports}\n  expected: ${expected_exports}\n")
endif()
# An unnamed export would sit in the address table without a name.
if(NOT headers MATCHES "Export Address Table[ \t]+([0-9a-f]+)\n")
    string(APPEND failures "no export address table\n")
else()
    math(EXPR table_size "0x${CMAKE_MATCH_1}")
    if(NOT table_size EQUAL expected_count)
        string(APPEND failures "the export address table holds ${table_size} entries, not ${expected_count}\n")
    endif()
endif()

if(NOT headers MATCHES "\nSubsystem[ \t]+00000002")
    string(APPEND failures "not the Windows GUI subsystem\n")
endif()

# Windows' own DLLs; anything else (the GCC runtime, winpthreads, zlib, libpng) would have to
# travel with the plug-in.
set(system_dlls
    advapi32.dll comctl32.dll comdlg32.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll
    ole32.dll oleaut32.dll opengl32.dll rpcrt4.dll shell32.dll shlwapi.dll user32.dll uuid.dll
    version.dll wininet.dll winmm.dll ws2_32.dll wsock32.dll)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    string(APPEND failures "no imports found\n")
endif()
foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST system_dlls)
        string(APPEND failures "imports ${dll}, which is not one of Windows' own DLLs\n")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${MODULE}:\n${failures}")
endif()
