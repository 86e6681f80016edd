# The layers of game/ hold: for each one, a compile with its own include path sees no header of
# a layer outside what it declares it uses (directly or through them), nor any other layer's
# private header, and an include of a layer above it fails; its own files include no layer it
# does not name. README.md lists the same layers.
get_property(diff_layers GLOBAL PROPERTY DIFF_GAME_LAYERS)
foreach(layer IN LISTS diff_layers)
  # Everything the layer may reach: its declared uses and theirs.
  set(reach)
  set(pending ${layer})
  while(pending)
    list(POP_FRONT pending current)
    get_property(uses GLOBAL PROPERTY DIFF_GAME_LAYER_USES_${current})
    foreach(used IN LISTS uses)
      if(NOT used IN_LIST reach)
        list(APPEND reach ${used})
        list(APPEND pending ${used})
      endif()
    endforeach()
  endwhile()
  get_property(uses GLOBAL PROPERTY DIFF_GAME_LAYER_USES_${layer})
  # The include path exactly as the layer's own sources are compiled with it.
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers/${layer}.cmake CONTENT
"set(LAYER ${layer})
set(LAYERS ${diff_layers})
set(USES ${uses})
set(REACH ${reach})
set(INCLUDES \"$<TARGET_PROPERTY:game_${layer},INCLUDE_DIRECTORIES>\")
")
  add_test(NAME layers.${layer}
    COMMAND ${CMAKE_COMMAND} -D SETTINGS=${CMAKE_BINARY_DIR}/layers/${layer}.cmake
            -D CXX=${CMAKE_CXX_COMPILER} -D GAME=${CMAKE_SOURCE_DIR}/game
            -D WORK=${CMAKE_BINARY_DIR}/layers/${layer}
            -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayer.cmake)
endforeach()
string(REPLACE ";" "," diff_layer_list "${diff_layers}")
add_test(NAME layers.readme
  COMMAND ${CMAKE_COMMAND} -D README=${CMAKE_SOURCE_DIR}/README.md -D LAYERS=${diff_layer_list}
          -D USES_DIR=${CMAKE_BINARY_DIR}/layers
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckReadme.cmake)
