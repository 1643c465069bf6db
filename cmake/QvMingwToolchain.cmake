# Shared part of the mingw-w64 toolchain files (mingw64.cmake, mingw32.cmake).
# The caller sets QV_MINGW_TRIPLET and QV_MINGW_ARCH before including this.
#
# Libraries built for mingw by tools/windows/build-deps.sh (libpng, libsndfile)
# live in a prefix outside the tree, /opt/qv-mingw/<arch> unless QV_MINGW_PREFIX
# (environment) names another root of the same layout.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${QV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${QV_MINGW_TRIPLET}-windres)

if(DEFINED ENV{QV_MINGW_PREFIX})
  set(QV_MINGW_DEPS "$ENV{QV_MINGW_PREFIX}/${QV_MINGW_ARCH}")
else()
  set(QV_MINGW_DEPS "/opt/qv-mingw/${QV_MINGW_ARCH}")
endif()
set(QV_MINGW_SYSROOT /usr/${QV_MINGW_TRIPLET})

set(CMAKE_FIND_ROOT_PATH ${QV_MINGW_DEPS} ${QV_MINGW_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the mingw libraries, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${QV_MINGW_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Static archives only: the import library libz.dll.a would make every module
# depend on zlib1.dll, which no host ships.
set(ZLIB_LIBRARY ${QV_MINGW_SYSROOT}/lib/libz.a CACHE FILEPATH "static zlib for mingw")
set(ZLIB_INCLUDE_DIR ${QV_MINGW_SYSROOT}/include CACHE PATH "zlib headers for mingw")
set(PNG_LIBRARY ${QV_MINGW_DEPS}/lib/libpng16.a CACHE FILEPATH "static libpng for mingw")
set(PNG_PNG_INCLUDE_DIR ${QV_MINGW_DEPS}/include CACHE PATH "libpng headers for mingw")
set(PNG_ROOT ${QV_MINGW_DEPS} CACHE PATH "prefix of the mingw libpng build")

# Every program and module links the C and C++ run-times and winpthread in:
# a host loading the plug-in has none of the mingw DLLs next to it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Test programs run under wine, through this script (ctest and test discovery).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/winerun.sh)

# GoogleTest for the target is built from Debian's sources inside the tree's
# build (see QvWindows.cmake), included right after the top-level project().
set(CMAKE_PROJECT_QuabelVexmira_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/QvWindows.cmake)
