# add_plugin(NAME SOURCES ... [LIBS ...])
# Builds one deliverable as a loadable module that exports only PluginMain and
# cannot reach the host except through the suites it acquires (-z defs makes any
# undefined symbol a link error instead of a late binding into the host).
function(add_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${QUENNET_PLUGIN_DIR}
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE quennet_source quennet_sdk ${P_LIBS} quennet_bar quennet_warnings)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin.map -Wl,-z,defs)
  set(res ${PROJECT_SOURCE_DIR}/resources/${name}.xml)
  if(EXISTS ${res})
    # Copied whenever the file changes, not only when the module relinks.
    set(installed ${QUENNET_PLUGIN_DIR}/resources/${name}.xml)
    add_custom_command(OUTPUT ${installed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QUENNET_PLUGIN_DIR}/resources
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${res} ${installed}
      DEPENDS ${res})
    add_custom_target(${name}_resources DEPENDS ${installed})
    add_dependencies(${name} ${name}_resources)
    install(FILES ${res} DESTINATION plugins/resources)
  endif()
  # Installed as in the build's out/: the program finds plugins/ beside bin/.
  install(TARGETS ${name} LIBRARY DESTINATION plugins)
  set_property(GLOBAL APPEND PROPERTY QUENNET_PLUGINS ${name})
endfunction()
