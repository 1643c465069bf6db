# qv_mac_vst3_bundle(<target> NAME <name> IDENTIFIER <id> RESOURCES <files...>)
# Lays out the macOS VST3 bundle <name>.vst3 of a module target in the build
# tree's top folder:
#   Contents/Info.plist            (CFBundleIdentifier <id>)
#   Contents/MacOS/<name>          (the module)
#   Contents/Resources/<files>
# GNUstep reads no Contents/ folder, so the GNUstep build (QV_GNUSTEP) lays
# the same bundle out a second time, in GNUstep's layout, in the same folder:
#   Resources/Info-gnustep.plist, Resources/<files>, <name> (the module)
# Only the three entry points of the macOS bundle are visible.
set(QV_MAC_BUNDLE_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/mac CACHE INTERNAL "")

function(qv_mac_vst3_bundle target)
  cmake_parse_arguments(ARG "" "NAME;IDENTIFIER" "RESOURCES" ${ARGN})
  set(bundle ${CMAKE_BINARY_DIR}/${ARG_NAME}.vst3)
  set(QV_BUNDLE_NAME ${ARG_NAME})
  set(QV_BUNDLE_IDENTIFIER ${ARG_IDENTIFIER})
  configure_file(${QV_MAC_BUNDLE_TEMPLATES}/Info.plist.in ${bundle}/Contents/Info.plist @ONLY)
  set_target_properties(${target} PROPERTIES
    SUFFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${bundle}/Contents/MacOS
    QV_VST3_BUNDLE_DIR ${bundle}
    QV_VST3_MODULE_FILE ${bundle}/Contents/MacOS/${ARG_NAME})
  if(APPLE)
    target_link_options(${target} PRIVATE
      -Wl,-exported_symbols_list,${QV_VST3_MODULE_DIR}/vst3-module-mac.exp)
  else()
    target_link_options(${target} PRIVATE
      -Wl,--version-script=${QV_VST3_MODULE_DIR}/vst3-module-mac.map)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
      ${QV_VST3_MODULE_DIR}/vst3-module-mac.map)
  endif()

  set(copies "")
  foreach(file ${ARG_RESOURCES})
    get_filename_component(leaf ${file} NAME)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file}
      ${bundle}/Contents/Resources/${leaf})
    if(QV_GNUSTEP)
      list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file}
        ${bundle}/Resources/${leaf})
    endif()
  endforeach()
  if(QV_GNUSTEP)
    configure_file(${QV_MAC_BUNDLE_TEMPLATES}/Info-gnustep.plist.in
      ${bundle}/Resources/Info-gnustep.plist @ONLY)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E create_symlink
      Contents/MacOS/${ARG_NAME} ${bundle}/${ARG_NAME})
  endif()
  add_custom_command(TARGET ${target} POST_BUILD ${copies} VERBATIM)
endfunction()
