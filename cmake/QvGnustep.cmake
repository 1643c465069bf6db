# GNUstep build of the macOS window layer (option QV_GNUSTEP, preset
# "gnustep"): the Objective-C++ sources are compiled with g++ against
# Debian's GNUstep, and the missing Apple frameworks come from our stand-in
# layer (platform/macos).
#
# qv_gnustep_target(<target>): compile flags and libraries of GNUstep's AppKit
# for one target. Its headers are system headers (their warnings are not
# ours); the flags apply to Objective-C++ sources only.
find_program(QV_GNUSTEP_CONFIG gnustep-config REQUIRED)
execute_process(COMMAND ${QV_GNUSTEP_CONFIG} --objc-flags
  OUTPUT_VARIABLE qv_gs_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${QV_GNUSTEP_CONFIG} --gui-libs
  OUTPUT_VARIABLE qv_gs_libs OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(qv_gs_flags UNIX_COMMAND "${qv_gs_flags}")
separate_arguments(qv_gs_libs UNIX_COMMAND "${qv_gs_libs}")

set(QV_GNUSTEP_INCLUDES "")
set(QV_GNUSTEP_DEFINES "")
set(QV_GNUSTEP_OPTIONS "")
foreach(flag ${qv_gs_flags})
  if(flag MATCHES "^-I(.+)$")
    if(NOT CMAKE_MATCH_1 STREQUAL ".")
      list(APPEND QV_GNUSTEP_INCLUDES ${CMAKE_MATCH_1})
    endif()
  elseif(flag MATCHES "^-D(.+)$")
    list(APPEND QV_GNUSTEP_DEFINES ${CMAKE_MATCH_1})
  elseif(flag MATCHES "^-(MMD|MP|g|O[0-9s]?|Wall|Wno-import)$")
    # dependency files, debug and optimisation come from CMake; warnings
    # from qv_target_defaults
  else()
    list(APPEND QV_GNUSTEP_OPTIONS ${flag})
  endif()
endforeach()
list(REMOVE_DUPLICATES QV_GNUSTEP_DEFINES)
if(CMAKE_OBJCXX_COMPILER_ID STREQUAL "GNU")
  # Without it g++ never constructs or destroys C++ members of Objective-C
  # objects; the subobject-linkage warnings come from GNUstep's headers.
  list(APPEND QV_GNUSTEP_OPTIONS -fobjc-call-cxx-cdtors -Wno-subobject-linkage)
endif()
# Objective-C's global type "id" would make every C++ variable of that name
# (parameter ids) a shadowing warning.
list(APPEND QV_GNUSTEP_OPTIONS -Wno-shadow)

function(qv_gnustep_target target)
  target_include_directories(${target} SYSTEM PRIVATE ${QV_GNUSTEP_INCLUDES})
  target_compile_definitions(${target} PRIVATE ${QV_GNUSTEP_DEFINES})
  target_compile_options(${target} PRIVATE
    "$<$<COMPILE_LANGUAGE:OBJCXX>:${QV_GNUSTEP_OPTIONS}>")
  target_link_libraries(${target} PRIVATE ${qv_gs_libs})
endfunction()

# The same, for a library whose users compile against AppKit too.
function(qv_gnustep_public target)
  target_include_directories(${target} SYSTEM PUBLIC ${QV_GNUSTEP_INCLUDES})
  target_compile_definitions(${target} PUBLIC ${QV_GNUSTEP_DEFINES})
  target_compile_options(${target} PUBLIC
    "$<$<COMPILE_LANGUAGE:OBJCXX>:${QV_GNUSTEP_OPTIONS}>")
  target_link_libraries(${target} PUBLIC ${qv_gs_libs})
endfunction()
