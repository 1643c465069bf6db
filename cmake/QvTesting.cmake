# How the tests of one build tree are named, labelled and run, and how one
# ctest run reaches the tests of every preset's tree.
#
# Each preset (CMakePresets.json) configures a tree of its own, build/<preset>,
# and says about its tests:
#   QV_TEST_TREE         the preset's name. Every test of the tree is named
#                        "<tree>:<test>" and carries the tree as a label, so
#                        the trees' tests stay apart when one run holds them all.
#   QV_TEST_LABEL        the kind of the tree's GoogleTest suites: "unit" for
#                        native ones, "wine" in the Windows cross-builds (run
#                        under wine through cmake/winerun.sh), "tsan" in the
#                        ThreadSanitizer tree.
#   QV_TEST_ENVIRONMENT  NAME=VALUE the tree's tests run with (e.g. TSAN_OPTIONS).
#   QV_GTEST_TARGETS     the GoogleTest programs the tree builds and runs: ALL,
#                        NONE or a list of target names. The others stay out of
#                        the default build and out of ctest.
#
# The other labels: "tool" (programs started as a user starts them), "host"
# (the bundle in a real host), "fuzz" (QvFuzz.cmake), "format" (QvFormat.cmake).
#
# One run over every tree: the test preset "all" runs ctest in the debug tree
# with QV_CTEST_TREES naming the other presets' trees; the debug tree's test
# file then takes in build/<name>/ for each of them that is configured. So
#   ctest --preset all -N -L wine
# lists the Windows suites, and run-tests.sh runs everything with one ctest.
set(QV_TEST_TREE "" CACHE STRING "Name of this build tree's preset: prefix and label of its tests")
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(qv_default_label wine)
else()
  set(qv_default_label unit)
endif()
set(QV_TEST_LABEL ${qv_default_label} CACHE STRING "Label of this tree's GoogleTest suites")
set(QV_TEST_ENVIRONMENT "" CACHE STRING "NAME=VALUE this tree's tests run with")
set(QV_GTEST_TARGETS ALL CACHE STRING "GoogleTest programs to build and run: ALL, NONE or target names")

if(QV_TEST_TREE)
  set(QV_TEST_PREFIX "${QV_TEST_TREE}:")
else()
  set(QV_TEST_PREFIX "")
endif()

# The native tree whose programs (qv-render, qv-wav-compare, qv-render-editor)
# and bundle the Windows trees' comparisons use; it must be built first.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(QV_NATIVE_TREE ${PROJECT_SOURCE_DIR}/build/debug CACHE PATH
    "Native build tree the Windows comparisons take their Linux programs from")
endif()

# Windows programs run under wine; 32-bit ones only where the kernel runs the
# 32-bit wine loader (some virtual machines run no 32-bit Linux programs).
set(QV_WINE_RUNS OFF)
set(QV_WINE_MISSING "")
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(QV_WINE_RUNS ON)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    execute_process(
      COMMAND sh -c ". '${PROJECT_SOURCE_DIR}/tools/windows/wine-env.sh' && printf %s \"$QV_WINE32_OK\""
      OUTPUT_VARIABLE qv_wine32_ok ERROR_QUIET)
    if(NOT qv_wine32_ok STREQUAL "1")
      set(QV_WINE_RUNS OFF)
      set(QV_WINE_MISSING "this machine runs no 32-bit Linux programs, so no 32-bit wine: the 32-bit Windows programs are built and their imports checked, but not run")
    endif()
  endif()
endif()

# qv_test_labels(<var> [labels...]): the given labels and this tree's own.
function(qv_test_labels var)
  set(labels ${ARGN})
  if(QV_TEST_TREE)
    list(APPEND labels ${QV_TEST_TREE})
  endif()
  list(REMOVE_DUPLICATES labels)
  set(${var} "${labels}" PARENT_SCOPE)
endfunction()

# qv_add_test(<name> COMMAND <command> [<arg>...] LABELS <label>... [WINE]
#             [SERIAL] [TIMEOUT <seconds>])
# One test of this tree, named and labelled as above. WINE: the test runs
# Windows programs, inside the wine session (one X display and one wineserver
# for the whole run); on a machine where this tree's programs cannot run it is
# not registered. SERIAL: nothing else runs beside it.
function(qv_add_test name)
  cmake_parse_arguments(ARG "WINE;SERIAL" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  if(ARG_WINE AND NOT QV_WINE_RUNS)
    return()
  endif()
  set(test ${QV_TEST_PREFIX}${name})
  add_test(NAME ${test} COMMAND ${ARG_COMMAND})
  qv_test_labels(labels ${ARG_LABELS})
  set_tests_properties(${test} PROPERTIES LABELS "${labels}")
  if(QV_TEST_ENVIRONMENT)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${QV_TEST_ENVIRONMENT}")
  endif()
  if(ARG_WINE)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
  if(ARG_SERIAL)
    set_tests_properties(${test} PROPERTIES RUN_SERIAL ON)
  endif()
  if(ARG_TIMEOUT)
    set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# qv_add_gtest(<name> SOURCES ... LIBS ... [LABELS ...] [RESOURCE_LOCK <lock>]):
# one GoogleTest program registered with ctest, test by test, under this
# tree's prefix, its label QV_TEST_LABEL, the tree's name and the given
# further LABELS. RESOURCE_LOCK: no two tests that hold the lock run at once,
# in one tree or across the trees of a run. The Windows programs that open
# windows take the lock "wine.display": the windows of every tree land on the
# one display of the wine session, where a window that shows up takes the
# keyboard focus from the others and may cover them, and all share one
# clipboard.
function(qv_add_gtest name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  qv_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  if(QV_GTEST_TARGETS STREQUAL "NONE" OR
     (NOT QV_GTEST_TARGETS STREQUAL "ALL" AND NOT name IN_LIST QV_GTEST_TARGETS))
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  if(WIN32 AND NOT QV_WINE_RUNS)
    return()
  endif()
  set(props "")
  if(QV_TEST_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${QV_TEST_ENVIRONMENT}")
  endif()
  if(WIN32)
    list(APPEND props FIXTURES_REQUIRED wine)
  endif()
  if(ARG_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${QV_TEST_PREFIX}"
    PROPERTIES ${props} DISCOVERY_TIMEOUT 60)
  # The discovery passes property values on as single words; the labels, a
  # list, are set by a script of ours that ctest reads right after it.
  qv_test_labels(labels ${QV_TEST_LABEL} ${ARG_LABELS})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${script} "if(DEFINED ${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# The wine session of a Windows tree: started before the first test that runs
# a Windows program and stopped after the last (tools/windows/wine-session.sh).
# Both Windows trees name the fixture "wine"; in a run over every tree the one
# session serves both.
if(CMAKE_CROSSCOMPILING AND WIN32)
  if(QV_WINE_RUNS)
    add_test(NAME ${QV_TEST_PREFIX}wine.start
      COMMAND bash ${PROJECT_SOURCE_DIR}/tools/windows/wine-session.sh start)
    add_test(NAME ${QV_TEST_PREFIX}wine.stop
      COMMAND bash ${PROJECT_SOURCE_DIR}/tools/windows/wine-session.sh stop)
    qv_test_labels(qv_labels wine)
    set_tests_properties(${QV_TEST_PREFIX}wine.start PROPERTIES
      FIXTURES_SETUP wine LABELS "${qv_labels}" TIMEOUT 300)
    set_tests_properties(${QV_TEST_PREFIX}wine.stop PROPERTIES
      FIXTURES_CLEANUP wine LABELS "${qv_labels}" TIMEOUT 60)
  else()
    # Said once per run, as a skipped test, so that no one takes the
    # missing 32-bit runs for passes.
    qv_add_test(wine.unavailable LABELS wine
      COMMAND sh -c "echo 'NOTE: ${QV_WINE_MISSING}' && exit 77")
    set_tests_properties(${QV_TEST_PREFIX}wine.unavailable PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endif()

# The other presets' trees, taken into this tree's ctest run when the
# environment names them (QV_CTEST_TREES, set by the test preset "all"). A tree
# named in the list takes in none itself.
get_filename_component(qv_build_root "${CMAKE_BINARY_DIR}" DIRECTORY)
file(WRITE ${CMAKE_BINARY_DIR}/qv-ctest-trees.cmake
"# Written by cmake/QvTesting.cmake: the trees named in QV_CTEST_TREES.
set(qv_trees \"\$ENV{QV_CTEST_TREES}\")
list(FIND qv_trees \"${QV_TEST_TREE}\" qv_self)
if(NOT \"${QV_TEST_TREE}\" STREQUAL \"\" AND qv_self EQUAL -1)
  foreach(qv_tree IN LISTS qv_trees)
    if(EXISTS \"${qv_build_root}/\${qv_tree}/CTestTestfile.cmake\")
      subdirs(\"${qv_build_root}/\${qv_tree}\")
    else()
      message(\"ctest: build/\${qv_tree} is not configured: its tests are left out\")
    endif()
  endforeach()
endif()
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/qv-ctest-trees.cmake)

# The format check (label "format"): tools/format.sh --check over every tracked
# C/C++ file. Switched on in the debug preset once the tree has been formatted
# with tools/format.sh; off elsewhere (one check per run is enough).
option(QV_FORMAT_CHECK "Register the .clang-format check of every tracked C/C++ file (label format)" OFF)
if(QV_FORMAT_CHECK AND NOT CMAKE_CROSSCOMPILING)
  qv_add_test(format LABELS format TIMEOUT 600
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/format.sh --check)
endif()
