# Cross-build for 32-bit Windows with mingw-w64 (posix threads).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(QV_MINGW_TRIPLET i686-w64-mingw32)
set(QV_MINGW_ARCH i686)
# SSE2 arithmetic as on x64 (no x87 excess precision, flush-to-zero works), and
# no trust in the caller's stack alignment: 32-bit hosts keep only 4 bytes.
# Nor in the heap's: the 32-bit C run-time's malloc gives 8-byte blocks, while
# the compiler takes the plain operator new to give 16. -faligned-new=8 makes
# every new-expression (and std::allocator) of a type aligned above 8, such as
# an object holding the DSP's SSE stereo pairs, use the aligned operator new.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2 -faligned-new=8")
include(${CMAKE_CURRENT_LIST_DIR}/QvMingwToolchain.cmake)
