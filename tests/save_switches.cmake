# The saves' build switches on: the game floor built again with them set, and a test program per
# setting against it (tests/saveswitches/). The upload runs only with the embedded save off, so
# each switch is built alone, and both together.
file(GLOB_RECURSE gf_game_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Classes/game/*.cpp)
file(GLOB_RECURSE save_switch_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/saveswitches/*.cpp)
foreach(variant embedded upload both)
  set(embedded 0)
  set(upload 0)
  if(variant STREQUAL "embedded" OR variant STREQUAL "both")
    set(embedded 1)
  endif()
  if(variant STREQUAL "upload" OR variant STREQUAL "both")
    set(upload 1)
  endif()
  add_library(gf_game_switched_${variant} STATIC ${gf_game_sources})
  target_include_directories(gf_game_switched_${variant} PUBLIC ${PROJECT_SOURCE_DIR}/Classes)
  target_link_libraries(gf_game_switched_${variant} PUBLIC gf_frame gf_http eng)
  target_compile_definitions(gf_game_switched_${variant} PUBLIC
    GF_USE_EMBEDDED_SAVE_DATA=${embedded} GF_UPLOAD_SAVE_FILE_TO_CLOUD=${upload})

  add_executable(test_save_switches_${variant} ${save_switch_tests} ${CMAKE_CURRENT_SOURCE_DIR}/support/TestSupport.cpp)
  target_link_libraries(test_save_switches_${variant} PRIVATE gf_game_switched_${variant}
    GTest::gtest GTest::gtest_main)
  target_include_directories(test_save_switches_${variant} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(test_save_switches_${variant} PRIVATE
    GF_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GF_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_save_switches_${variant} DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR} TEST_PREFIX "${variant}."
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endforeach()
