# The whole game from the title screen, through taps, strokes and the back key alone
# (tests/fixtures/scripts/whole-game.script, played by tests/wholegame/run.sh): headless twice,
# the end state of the saved game checked (tests/wholegame/end-state.sh) and every screenshot,
# save file and sound journal line alike between the runs. The window run of the same script
# plays at real speed for minutes, so CI runs it (.ci/run), not the suite.
add_test(NAME host_whole_game_twice
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wholegame/run.sh $<TARGET_FILE:glimmerfold>
    ${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/whole-game.script twice)
set_tests_properties(host_whole_game_twice PROPERTIES TIMEOUT 600)
