# Shared part of the MinGW-w64 toolchain files: Debian's cross compilers
# (g++-mingw-w64-x86-64, g++-mingw-w64-i686) for the triple the including file
# names in FFTGEN_MINGW_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_CXX_COMPILER ${FFTGEN_MINGW_TRIPLE}-g++)
set(CMAKE_C_COMPILER ${FFTGEN_MINGW_TRIPLE}-gcc)
set(CMAKE_RC_COMPILER ${FFTGEN_MINGW_TRIPLE}-windres)

# Libraries and headers from the cross sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${FFTGEN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
