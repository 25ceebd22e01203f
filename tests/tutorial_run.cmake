# The tutorial's first board played headless from a script through the host's --tutorial option:
# its first message with the pointer, the second after the first step, the third once the
# second has folded away.
add_test(NAME host_tutorial_board_1_run
  COMMAND bash -c "out=$(\"$0\" --headless --tutorial 1 --script '${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/tutorial-board-1.script' 2>&1); \
rc=$?; [ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; \
steps=$(printf '%s' \"$out\" | grep -c 'Trigger next Tutorial'); \
[ \"$steps\" -eq 3 ] || { printf '%s\\n' \"$out\" | tail -20; echo \"$steps tutorial steps, not 3\"; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_tutorial_board_1_run PROPERTIES TIMEOUT 180)
