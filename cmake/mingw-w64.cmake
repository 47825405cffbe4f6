# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix), the Qt-free
# core and its tests only: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DMOSARO_GUI=OFF.
# The tests run under Wine where it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The POSIX thread model: the win32 one has no std::thread or std::mutex in this GCC.
set(MOSARO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MOSARO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MOSARO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MOSARO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MOSARO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime and winpthreads linked in, so a program runs with no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(MOSARO_WINE wine)
if(MOSARO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MOSARO_WINE})
endif()
