# Cross build for 64-bit ARM Linux with Debian's aarch64 GCC; programs built for the target run
# under user-mode QEMU, which finds the target's C and C++ libraries under the cross tree.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZP44_AARCH64_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ZP44_AARCH64_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZP44_AARCH64_TRIPLE}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${ZP44_AARCH64_TRIPLE})

set(CMAKE_FIND_ROOT_PATH /usr/${ZP44_AARCH64_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
