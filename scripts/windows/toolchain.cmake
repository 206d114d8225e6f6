# Cross-building for 64-bit Windows with MinGW-w64's posix-threads toolchain.
# CALVORA_WINDOWS_PREFIX is where GMP, MPFR, GoogleTest and Qt for Windows
# are installed (scripts/windows/build-deps); it is searched for libraries,
# headers, CMake packages and pkg-config files, and the host's never are.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

# try_compile() projects read the toolchain again without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CALVORA_WINDOWS_PREFIX)
if(NOT CALVORA_WINDOWS_PREFIX AND DEFINED ENV{CALVORA_WINDOWS_PREFIX})
  set(CALVORA_WINDOWS_PREFIX "$ENV{CALVORA_WINDOWS_PREFIX}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
if(CALVORA_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${CALVORA_WINDOWS_PREFIX}")
  list(APPEND CMAKE_PREFIX_PATH "${CALVORA_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only the target's .pc files: the host's xcb and fontconfig must not be found.
set(ENV{PKG_CONFIG_LIBDIR} "${CALVORA_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
