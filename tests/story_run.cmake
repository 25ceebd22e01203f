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
# The same new blue game through the front end with taps and strokes only, from the intro
# slideshow (event 0) to event 4's conversation in Quelmar. The game is quit from the sidebar's
# options, which saves it (into slot 1: a `save 1` line first makes the game slot 1's, so that
# slot 0, the map's first save of it, is another slot to load); slot 0 is loaded from the
# save-slot screen, its map saves it again, and the walk ends in the haven. The quit's story
# block (slot 1) and the loaded game's (slot 0) are both event 4 alone, and the dialogue screen
# shows the first line of event 4's first conversation.
add_test(NAME host_story_road_run
  COMMAND bash -c "dir=$(mktemp -d); cd \"$dir\"; out=$(\"$0\" --headless --data-dir \"$dir/data\" --script '${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/story-road-blue.script' 2>&1); \
rc=$?; shots=$(ls \"$dir\"/road-*.png 2>/dev/null | wc -l); \
before=$(grep -o '<story>.*</story>' \"$dir/data/slot_1_main.xml\"); after=$(grep -o '<story>.*</story>' \"$dir/data/slot_0_main.xml\"); cd /; rm -rf \"$dir\"; \
[ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Loading from save slot 0' || { echo 'slot 0 was not loaded'; exit 1; }; \
[ \"$before\" = '<story><active_story_events><story_event>4</story_event></active_story_events></story>' ] || { echo \"story block before the load: $before\"; exit 1; }; \
[ \"$before\" = \"$after\" ] || { echo \"the loaded game saved another story block: $after\"; exit 1; }; \
printf '%s' \"$out\" | grep -q '^  DialogueScreen' || { printf '%s\\n' \"$out\" | tail -30; echo 'no conversation on screen at Quelmar'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'text=\"There you are, cadet. Wait here. I have matters to see to.\"' || { echo 'the conversation shown is not event 4s first'; exit 1; }; \
[ \"$shots\" -eq 4 ] || { echo \"$shots screenshots, not 4\"; exit 1; }"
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
set_tests_properties(host_story_start_run host_story_road_run host_slideshow_run host_story_unknown_values PROPERTIES TIMEOUT 180)
