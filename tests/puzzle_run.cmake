# Puzzles played headless from scripts through the host's --puzzle option: a path-finding
# puzzle left with the back key (it reaches the controller), and the stormy puzzle's clock,
# which shows the same times at the same frames in two runs.
set(gf_scripts ${PROJECT_SOURCE_DIR}/tests/fixtures/scripts)

gf_host_run(host_puzzle_retreat_run OPTIONS "--puzzle pathfinding:42" SCRIPT puzzle-retreat.script
  EXPECT "SelectMusic standard" "ON EXIT: ")

add_test(NAME host_stormy_clock_replays
  COMMAND bash -c "clock() { \"$0\" --headless --puzzle stormy:42 --script '${gf_scripts}/stormy-clock.script' 2>&1 | grep -oE 'text=\"[0-9]+:[0-9]{2}\"'; }; \
first=$(clock); second=$(clock); printf 'first: %s\\nsecond: %s\\n' \"$first\" \"$second\"; \
[ $(printf '%s\\n' \"$first\" | sort -u | wc -l) -ge 2 ] || { echo 'the clock did not run'; exit 1; }; \
[ \"$first\" = \"$second\" ] || { echo 'the two runs differ'; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_stormy_clock_replays PROPERTIES TIMEOUT 180)

# The game's main loop from a script: a new game's map, into the start puzzle, out by the back
# key, and the map again (it saves the game each time it is entered: twice).
add_test(NAME host_map_puzzle_map_loop
  COMMAND bash -c "dir=$(mktemp -d); out=$(\"$0\" --headless --map --data-dir \"$dir\" --script '${gf_scripts}/map-puzzle-map.script' 2>&1); \
rc=$?; rm -rf \"$dir\"; [ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; \
printf '%s' \"$out\" | grep -q 'SelectMusic standard' || { echo 'the puzzle never began'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'ON EXIT: ' || { echo 'the retreat never reached the controller'; exit 1; }; \
saves=$(printf '%s' \"$out\" | grep -c 'GAME SAVED'); [ \"$saves\" -ge 2 ] || { echo \"the map was entered $saves time(s), not twice\"; exit 1; }"
    $<TARGET_FILE:glimmerfold>)

# The stormy puzzle played to its defeat from the script the README names, in a scratch folder:
# its screenshots land in the folder the host runs in, never in the source tree.
add_test(NAME host_stormy_puzzle_script_writes_where_it_runs
  COMMAND bash -c "dir=$(mktemp -d); cd \"$dir\" || exit 1; \
out=$(\"$0\" --headless --puzzle stormy:42 --script '${gf_scripts}/stormy-puzzle.script' 2>&1); rc=$?; \
shots=$(ls stormy-board.png stormy-back.png stormy-defeat.png 2>/dev/null | wc -l); cd / && rm -rf \"$dir\"; \
[ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; \
[ \"$shots\" -eq 3 ] || { echo \"$shots of the three screenshots in the folder the host ran in\"; exit 1; }; \
[ -z \"$(ls '${PROJECT_SOURCE_DIR}'/stormy-*.png 2>/dev/null)\" ] || { echo 'screenshots in the source tree'; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_stormy_puzzle_script_writes_where_it_runs PROPERTIES TIMEOUT 180)

# A path-finding puzzle won in play: pieces open the way, the token collects a gold pile and
# walks to the goal ("Goal Reached" ends the puzzle), the end overlay counts the gold, and the
# controller takes the won puzzle once its end tiles are swiped.
gf_host_run(host_pathfinding_win_run OPTIONS "--puzzle 'pathfinding:1:(0,0,0.45,0,0,0,0,0,0)'"
  SCRIPT pathfinding-win.script
  EXPECT "EndPuzzleOverlay tag" "text=\"+ 1 obtained\"" "ON EXIT: " ABSENT "ItemGenerator: no maker")

# Determinism: a puzzle with creatures and components (golems, currents, the void, a solar
# flare) played twice from one script, each run in a folder of its own; both runs write the
# same log and the same screenshots, byte for byte. The log shows the creatures, a current, the
# flare's beams and the defeat the flare brings.
add_test(NAME host_creatures_and_components_replay
  COMMAND bash -c "run() { (cd \"$1\" && \"$0\" --headless --puzzle 'pathfinding:3:(0,0.45,0.55,0,0,0,0.15,0.05,0.8)' --visited-village \
--script '${gf_scripts}/creatures-components.script' > log.txt 2>&1); }; \
one=$(mktemp -d); two=$(mktemp -d); trap 'rm -rf \"$one\" \"$two\"' EXIT; \
run \"$one\" || { tail -40 \"$one/log.txt\"; echo 'the first run failed'; exit 1; }; \
run \"$two\" || { tail -40 \"$two/log.txt\"; echo 'the second run failed'; exit 1; }; \
shots=$(cd \"$one\" && ls *.png | wc -l); [ \"$shots\" -eq 7 ] || { echo \"$shots of the 7 screenshots\"; exit 1; }; \
for f in log.txt $(cd \"$one\" && ls *.png); do cmp \"$one/$f\" \"$two/$f\" || { echo \"the runs differ in $f\"; exit 1; }; done; \
for sign in 'text=\"G»\"' 'text=\"→\"' 'beams repositioned' 'COVERED BY LIGHT'; do \
grep -qF \"$sign\" \"$one/log.txt\" || { echo \"no $sign in the run\"; exit 1; }; done"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_creatures_and_components_replay PROPERTIES TIMEOUT 240)
