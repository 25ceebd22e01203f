# A new blue game from its first story event, headless from a script through the host's
# --story option: the intro slideshow stroked slide by slide, the map with the first quest
# marker, the game saved into slot 1 and loaded back with its objective popup; the story block
# of both saves is the same, and the three screenshots are written. --slideshow plays one alone.
add_test(NAME host_story_start_run
  COMMAND bash -c "dir=$(mktemp -d); cd \"$dir\"; out=$(\"$0\" --headless --story 0 --data-dir \"$dir/data\" --script '${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/story-start-blue.script' 2>&1); \
rc=$?; shots=$(ls \"$dir\"/*.png 2>/dev/null | wc -l); \
saved=$(grep -o '<story>.*</story>' \"$dir/data/slot_0_main.xml\"); loaded=$(grep -o '<story>.*</story>' \"$dir/data/slot_1_main.xml\"); cd /; rm -rf \"$dir\"; \
[ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Host: the story starts at event 0' || { echo 'the story did not start'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'ACTIVE STORY EVENTS: 4' || { echo 'the intro never completed'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Host: the map of the game loaded from slot 1 is shown' || { echo 'slot 1 was not loaded'; exit 1; }; \
[ \"$saved\" = '<story><active_story_events><story_event>4</story_event></active_story_events></story>' ] || { echo \"saved story block: $saved\"; exit 1; }; \
[ \"$saved\" = \"$loaded\" ] || { echo \"the loaded game saved another story block: $loaded\"; exit 1; }; \
[ \"$shots\" -eq 3 ] || { echo \"$shots screenshots, not 3\"; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
add_test(NAME host_slideshow_run
  COMMAND bash -c "out=$(\"$0\" --headless --slideshow sanctuary --script '${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/slideshow-sanctuary.script' 2>&1); rc=$?; \
[ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -20; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Host: the slideshow sanctuary has ended' || { printf '%s\\n' \"$out\" | tail -20; echo 'the slideshow never ended'; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
add_test(NAME host_story_unknown_values
  COMMAND bash -c "\"$0\" --headless --story 36 2>&1 | grep -q 'wants a story event number' && \
\"$0\" --headless --slideshow nope 2>&1 | grep -q 'wants one of intro, eidolon-female, eidolon-male, sanctuary'"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_story_start_run host_slideshow_run host_story_unknown_values PROPERTIES TIMEOUT 180)
