# test_map_debug (tests/map_debug/) is the game with the map's debug switch on. The switch has
# one definition (Classes/world/MapBuildSwitches.cpp); it is compiled again with GF_MAP_DEBUG=1
# and linked into the program as an object file, so the linker never takes the library's
# member of the same name and every reader of the switch sees it on.
if(TARGET test_map_debug)
  add_library(gf_map_debug_switch OBJECT ${PROJECT_SOURCE_DIR}/Classes/world/MapBuildSwitches.cpp)
  target_include_directories(gf_map_debug_switch PRIVATE ${PROJECT_SOURCE_DIR}/Classes)
  target_compile_definitions(gf_map_debug_switch PRIVATE GF_MAP_DEBUG=1)
  target_link_libraries(test_map_debug PRIVATE gf_map_debug_switch)
endif()
