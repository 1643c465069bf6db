# Included after the top-level project() of a mingw cross-build (set by the
# toolchain files): provides GoogleTest for the target and the helpers the
# Windows modules use.
if(NOT WIN32)
  return()
endif()

# GoogleTest built from Debian's sources with the cross compiler; the stub
# package configuration makes find_package(GTest) accept these targets.
if(NOT TARGET gtest AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/windows-gtest CACHE PATH "GoogleTest built in-tree" FORCE)
endif()
