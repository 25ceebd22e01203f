# The tutorial's first boards played headless from scripts through the host's --tutorial option.
# Board 1: its first message with the pointer, the second after the first step, the third once
# the second has folded away (three steps); a folded message opened from its icon and folded
# from its bubble; the guardians' dashes open the way and the exit message shows.
add_test(NAME host_tutorial_board_1_run
  COMMAND bash -c "out=$(\"$0\" --headless --tutorial 1 --script '${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/tutorial-board-1.script' 2>&1); \
rc=$?; [ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; \
steps=$(printf '%s' \"$out\" | grep -c 'Trigger next Tutorial'); \
[ \"$steps\" -eq 3 ] || { printf '%s\\n' \"$out\" | tail -20; echo \"$steps tutorial steps, not 3\"; exit 1; }; \
printf '%s' \"$out\" | grep -q 'text=\"The way is open! Walk to the exit.\"' || { echo 'no exit message: the way never opened'; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_tutorial_board_1_run PROPERTIES TIMEOUT 180)

# Board 2: a valid piece drawn over the water shows the drawn notice and a tap pointer on the
# drawing's cell (4, 3); the tap that sets it is the second step, and its message shows.
add_test(NAME host_tutorial_board_2_run
  COMMAND bash -c "out=$(\"$0\" --headless --tutorial 2 --script '${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/tutorial-board-2.script' 2>&1); \
rc=$?; [ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; \
printf '%s' \"$out\" | grep -q 'text=\"Drawn!\"' || { echo 'no drawn notice for the valid piece'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'PuzzleNarrativePopIn tag=-1 pos=(197, 135)' || { echo 'no pointer on the drawing at (4, 3)'; exit 1; }; \
steps=$(printf '%s' \"$out\" | grep -c 'Trigger next Tutorial'); \
[ \"$steps\" -eq 2 ] || { printf '%s\\n' \"$out\" | tail -20; echo \"$steps tutorial steps, not 2\"; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Your power turns' || { echo 'the set piece did not bring the next message'; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_tutorial_board_2_run PROPERTIES TIMEOUT 180)
