# Cross build for 64-bit ARM Linux with Debian's aarch64 compiler, from the same CMake project as the
# x86-64 build. The libraries JUCE and the tests link are Debian's arm64 packages, unpacked into a
# sysroot in the build folder (scripts/build-arm64-sysroot.sh), so the machine's own package
# architectures stay as they are. The aarch64 programs (the tests, the LV2 description's writer)
# run under qemu-aarch64, which finds their libraries in the same sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZP44_AARCH64_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ZP44_AARCH64_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZP44_AARCH64_TRIPLE}-g++)

# The toolchain file is read again by every check CMake compiles, in folders of their own; the
# sysroot lies at a fixed place beside this file's build folder unless the environment names one.
if(DEFINED ENV{ZP44_ARM64_SYSROOT})
    set(CMAKE_SYSROOT "$ENV{ZP44_ARM64_SYSROOT}")
else()
    get_filename_component(CMAKE_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/arm64-cross/sysroot" ABSOLUTE)
endif()
# The sysroot script writes .complete last: a sysroot it was interrupted in is not taken.
if(NOT EXISTS "${CMAKE_SYSROOT}/.complete")
    message(FATAL_ERROR "No arm64 sysroot in ${CMAKE_SYSROOT}: run scripts/build-arm64.sh")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${CMAKE_SYSROOT}")
# The release scripts read the Debian package's dependencies against the same sysroot.
set(ZP44_SYSROOT "${CMAKE_SYSROOT}" CACHE INTERNAL "The arm64 sysroot the tree builds against")

# Libraries, headers and packages from the sysroot only; programs (juceaide, qemu, the hosts the
# tests call) from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SYSROOT}/usr/lib/${ZP44_AARCH64_TRIPLE}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")

include(${CMAKE_CURRENT_LIST_DIR}/Zp44BuildMachineJuce.cmake)
