# The results by which builds for different processors are compared on the same inputs
# (tests/support/ArchitectureBaseline.h): each build keeps its own; the ARM64 cross build compares
# with the x86-64 dev build's, whose tests run before it. The Windows build keeps its own only: it
# is compared with the Linux build within a tolerance by the tests of its own.
set(zp44_default_baseline_dir "")
if(CMAKE_CROSSCOMPILING AND NOT WIN32)
    set(zp44_default_baseline_dir "${PROJECT_SOURCE_DIR}/build/dev/architecture")
endif()
set(ZP44_ARCHITECTURE_BASELINE_DIR "${zp44_default_baseline_dir}" CACHE PATH
    "The results of the build the tests compare this one with, bit for bit; empty for none")

# zp44_add_architecture_baseline(TARGET): the target keeps and compares those results.
function(zp44_add_architecture_baseline target)
    # wine finds this machine's files on its drive Z:.
    set(drive "")
    if(WIN32)
        set(drive "Z:")
    endif()
    zp44_add_sources(${target} ${PROJECT_SOURCE_DIR}/tests/support/ArchitectureBaseline.cpp)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    target_compile_definitions(${target} PRIVATE ZP44_ARCHITECTURE_DIR="${drive}${CMAKE_BINARY_DIR}/architecture"
        ZP44_BASELINE_DIR="${ZP44_ARCHITECTURE_BASELINE_DIR}")
endfunction()
