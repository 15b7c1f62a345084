# Cross build for 64-bit Windows with Debian's MinGW-w64, from the same CMake project as the
# Linux build. The POSIX thread model, because JUCE's core needs std::mutex and std::thread,
# which the win32 model lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZP44_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZP44_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZP44_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZP44_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW-w64 tree only; programs (juceaide, wine) from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZP44_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only system DLLs may be needed at run time: the GCC runtime, the C++ library, winpthreads and
# zlib are linked in statically.
foreach(kind IN ITEMS EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Zp44BuildMachineJuce.cmake)

# GCC cannot align the stack to 32 or 64 bytes on 64-bit Windows, so spilled AVX registers would
# meet aligned moves on misaligned addresses; the assembler turns those moves into unaligned ones.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
