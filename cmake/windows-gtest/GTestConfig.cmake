# Package configuration for the GoogleTest targets that QvWindows.cmake builds
# inside a mingw cross-build (GTest::gtest, GTest::gtest_main, GTest::gmock,
# GTest::gmock_main).
if(NOT TARGET GTest::gtest)
  set(GTest_FOUND FALSE)
  set(GTest_NOT_FOUND_MESSAGE "GoogleTest was not added by QvWindows.cmake")
  return()
endif()
set(GTest_FOUND TRUE)
