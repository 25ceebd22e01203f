# Tests of the commands in scripts/ that need no build of their own.
add_test(NAME play_script_keeps_the_callers_folder
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/play-keeps-callers-folder.sh ${PROJECT_SOURCE_DIR})
