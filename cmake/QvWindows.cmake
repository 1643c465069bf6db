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

enable_language(RC)

# qv_windows_vst3_bundle(<target> [NAME <name>]): turns a shared-library target
# into the Windows VST3 module <name>.vst3 (default QuabelVexmira), placed in
# the bundle folder <build>/<name>.vst3/Contents/<arch>-win/ that hosts expect:
#   - exports exactly GetPluginFactory, InitDll and ExitDll, undecorated also in
#     the 32-bit module (where __stdcall would add "@0");
#   - carries the editor images as resources 101 (knob), 102 (background) and
#     103 (switch) of type "PNG", and a version resource;
#   - links everything statically (toolchain) and is stripped.
function(qv_windows_vst3_bundle target)
  cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
  if(NOT ARG_NAME)
    set(ARG_NAME QuabelVexmira)
  endif()
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(arch x86_64-win)
  else()
    set(arch x86-win)
  endif()
  set(dir ${CMAKE_BINARY_DIR}/${ARG_NAME}.vst3/Contents/${arch})
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${target}-win)

  file(WRITE ${gen}/exports.def "EXPORTS\n  GetPluginFactory\n  InitDll\n  ExitDll\n")

  set(img ${PROJECT_SOURCE_DIR}/resources/img)
  set(rc "#include <winver.h>\n")
  foreach(entry "101;knob.png" "102;bkg.png" "103;switch.png")
    list(GET entry 0 id)
    list(GET entry 1 file)
    if(NOT EXISTS ${img}/${file})
      message(FATAL_ERROR "qv_windows_vst3_bundle: editor image ${img}/${file} is missing")
    endif()
    string(APPEND rc "${id} PNG \"${img}/${file}\"\n")
  endforeach()
  set(v ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
  string(APPEND rc
    "1 VERSIONINFO\nFILEVERSION ${v}\nPRODUCTVERSION ${v}\nFILEOS VOS_NT_WINDOWS32\n"
    "FILETYPE VFT_DLL\nBEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"040904B0\"\n    BEGIN\n"
    "      VALUE \"CompanyName\", \"Quabel\\0\"\n"
    "      VALUE \"FileDescription\", \"${ARG_NAME} VST3 plug-in\\0\"\n"
    "      VALUE \"FileVersion\", \"${PROJECT_VERSION}\\0\"\n"
    "      VALUE \"ProductName\", \"${ARG_NAME}\\0\"\n"
    "      VALUE \"ProductVersion\", \"${PROJECT_VERSION}\\0\"\n"
    "      VALUE \"OriginalFilename\", \"${ARG_NAME}.vst3\\0\"\n"
    "    END\n  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", 0x409, 1200\n  END\nEND\n")
  file(GENERATE OUTPUT ${gen}/resources.rc CONTENT "${rc}")
  set_source_files_properties(${gen}/resources.rc PROPERTIES
    OBJECT_DEPENDS "${img}/knob.png;${img}/bkg.png;${img}/switch.png")

  target_sources(${target} PRIVATE ${gen}/exports.def ${gen}/resources.rc)
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".vst3" OUTPUT_NAME ${ARG_NAME}
    RUNTIME_OUTPUT_DIRECTORY ${dir} LIBRARY_OUTPUT_DIRECTORY ${dir})
  # --kill-at drops the "@N" of __stdcall names; the fix-up lets the plain
  # names of the .def file bind to them without a warning.
  target_link_options(${target} PRIVATE -s -Wl,--kill-at,--enable-stdcall-fixup)
  target_link_libraries(${target} PRIVATE user32 gdi32)
endfunction()
