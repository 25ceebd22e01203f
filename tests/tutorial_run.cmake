# The tutorial's first boards played headless from scripts through the host's --tutorial option.
# Board 1: its first message with the pointer, the second after the first step, the third once
# the second has folded away (three steps); a folded message opened from its icon and folded
# from its bubble; the guardians' dashes open the way and the exit message shows.
gf_host_run(host_tutorial_board_1_run OPTIONS "--tutorial 1" SCRIPT tutorial-board-1.script
  EXPECT_COUNT 3 "Trigger next Tutorial"
  EXPECT "text=\"The way is open! Walk to the exit.\"")

# Board 2: a valid piece drawn over the water shows the drawn notice and a tap pointer on the
# drawing's cell (4, 3); the tap that sets it is the second step, and its message shows.
gf_host_run(host_tutorial_board_2_run OPTIONS "--tutorial 2" SCRIPT tutorial-board-2.script
  EXPECT "text=\"Drawn!\"" "PuzzleNarrativePopIn tag=-1 pos=(197, 135)" "Your power turns"
  EXPECT_COUNT 2 "Trigger next Tutorial")

# A game saved in the middle of the tutorial, loaded from its slot, restarts the tutorial at its
# next board with the tutorial's event. The save comes from the whole-game script itself, stopped
# by --frames after board 2 (11298 frames: during board 3, after board 2's save; the count
# follows that script's lines up to its board 3 screenshot).
add_test(NAME host_tutorial_resumes_from_its_save
  COMMAND bash -c "dir=$(mktemp -d); cd \"$dir\"; \
\"$0\" --headless --data-dir data --frames 11298 --script '${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/whole-game.script' > setup.log 2>&1 || { tail -20 setup.log; echo 'the setup run failed'; exit 1; }; \
state=$(grep -o '<inTutorial>1</inTutorial><nbTutorialsLeft>4</nbTutorialsLeft>' data/slot_0_main.xml); \
out=$(\"$0\" --headless --data-dir data --script '${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/tutorial-resume.script' 2>&1); rc=$?; \
cd /; rm -rf \"$dir\"; \
[ -n \"$state\" ] || { echo 'slot 0 was not saved between boards 2 and 3'; exit 1; }; \
[ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Loading from save slot 0' || { echo 'slot 0 was not loaded'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Authored Puzzle Type: 3' || { printf '%s\\n' \"$out\" | tail -30; echo 'the tutorial did not restart at board 3'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Puzzle ended (retreated)' || { echo 'the tutorial was not skipped'; exit 1; }; \
printf '%s' \"$out\" | grep -q '^  DialogueScreen' || { printf '%s\\n' \"$out\" | tail -30; echo 'no closing talk: the tutorial event was not in progress'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'text=\"The spirits have answered you. From this day on you are a water mage.\"' || { echo 'the talk shown is not the tutorial event closing one'; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_tutorial_resumes_from_its_save PROPERTIES TIMEOUT 180)
