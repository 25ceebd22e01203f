# The real-JVM test: our own Java classes call into the game's shared library.
# Two runs: with the full helper class, and with a helper class that lacks vibrate.
find_package(Java 11 COMPONENTS Development Runtime)
if(NOT Java_JAVAC_EXECUTABLE OR NOT Java_JAVA_EXECUTABLE)
  message(STATUS "No JDK found: the real-JVM test is not built")
  return()
endif()

set(gf_java_src ${CMAKE_CURRENT_SOURCE_DIR}/java)
set(gf_java_out ${PROJECT_BINARY_DIR}/jvm_test)
file(GLOB_RECURSE gf_java_common CONFIGURE_DEPENDS ${gf_java_src}/common/*.java)
file(GLOB_RECURSE gf_java_full CONFIGURE_DEPENDS ${gf_java_src}/full/*.java)
file(GLOB_RECURSE gf_java_missing CONFIGURE_DEPENDS ${gf_java_src}/missing/*.java)

add_custom_command(
  OUTPUT ${gf_java_out}/full.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gf_java_out}/full
  COMMAND ${Java_JAVAC_EXECUTABLE} -d ${gf_java_out}/full ${gf_java_common} ${gf_java_full}
  COMMAND ${CMAKE_COMMAND} -E touch ${gf_java_out}/full.stamp
  DEPENDS ${gf_java_common} ${gf_java_full}
  COMMENT "Compiling the real-JVM test classes")
add_custom_command(
  OUTPUT ${gf_java_out}/missing.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gf_java_out}/missing
  COMMAND ${Java_JAVAC_EXECUTABLE} -d ${gf_java_out}/missing ${gf_java_missing}
  COMMAND ${CMAKE_COMMAND} -E touch ${gf_java_out}/missing.stamp
  DEPENDS ${gf_java_missing}
  COMMENT "Compiling the helper class without vibrate")
add_custom_target(gf_jvm_test_classes ALL DEPENDS ${gf_java_out}/full.stamp ${gf_java_out}/missing.stamp)

# Test-only natives that make the bridge calls on demand (a .cc file, so the folder globbing
# of tests/ does not make a gtest program of it); they resolve the game's symbols
# from the game library, which the test loads first, so both share one copy of its state.
add_library(gf_jvm_probe SHARED ${gf_java_src}/native/BridgeProbe.cc)
target_include_directories(gf_jvm_probe PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Classes ${JNI_INCLUDE_DIRS})
target_link_libraries(gf_jvm_probe PRIVATE glimmerfold_native)
add_dependencies(gf_jvm_test_classes gf_jvm_probe)

# The JVM uses SIGSEGV itself: the sanitizer runtime must come first and leave SIGSEGV to it,
# and libjsig chains the crash handler behind the JVM's own signal handlers.
get_filename_component(gf_java_home ${Java_JAVA_EXECUTABLE} REALPATH)
get_filename_component(gf_java_home ${gf_java_home} DIRECTORY)
get_filename_component(gf_java_home ${gf_java_home} DIRECTORY)
set(gf_jvm_preload "")
if(GF_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so OUTPUT_VARIABLE gf_libasan
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so OUTPUT_VARIABLE gf_libubsan
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND gf_jvm_preload ${gf_libasan} ${gf_libubsan})
endif()
if(EXISTS ${gf_java_home}/lib/libjsig.so)
  list(APPEND gf_jvm_preload ${gf_java_home}/lib/libjsig.so)
endif()
string(REPLACE ";" ":" gf_jvm_preload "${gf_jvm_preload}")
set(gf_jvm_env
  "LD_PRELOAD=${gf_jvm_preload}"
  "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1")

foreach(variant full missing)
  if(variant STREQUAL "full")
    set(classpath ${gf_java_out}/full)
  else()
    set(classpath ${gf_java_out}/missing:${gf_java_out}/full)
  endif()
  add_test(NAME jvm_bridge_${variant}
    COMMAND ${Java_JAVA_EXECUTABLE} -Xss4m -cp ${classpath} com.ZelbarWorks.GlimmerfoldR.JvmBridgeTest
            $<TARGET_FILE:glimmerfold_native> $<TARGET_FILE:gf_jvm_probe> ${variant} ${gf_java_out}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(jvm_bridge_${variant} PROPERTIES ENVIRONMENT "${gf_jvm_env}" TIMEOUT 60)
endforeach()
