# qv_add_fuzzer(<name> SOURCES ... LIBS ... SEEDS <folder> [SECONDS <n>])
#
# A libFuzzer target for one parser of outside input. It is built only when
# QV_FUZZ is on (the clang preset, whose flags instrument every target for
# coverage, addresses and undefined behaviour). ctest runs it for a short
# fixed time under the label "fuzz": new inputs go to a scratch corpus in the
# build tree, the seeds in the source tree are only read. tools/fuzz-long.sh
# runs the same targets for as long as one likes.
function(qv_add_fuzzer name)
  if(NOT QV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SEEDS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 15)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  qv_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${corpus})
  qv_add_test(fuzz.${name} LABELS fuzz TIMEOUT 300
    COMMAND ${name} -max_total_time=${ARG_SECONDS} -timeout=10 -rss_limit_mb=2048
            -print_final_stats=1 ${corpus} ${ARG_SEEDS})
  set_property(GLOBAL APPEND PROPERTY QV_FUZZERS ${name})
endfunction()
