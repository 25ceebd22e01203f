# A conversation played to its end headless from a script through the host's --conversation
# option: it is shown, its screenshots are written, and its end reaches the story's observer.
add_test(NAME host_conversation_run
  COMMAND bash -c "dir=$(mktemp -d); cd \"$dir\"; out=$(\"$0\" --headless --conversation DialogH1B --script '${PROJECT_SOURCE_DIR}/tests/fixtures/scripts/conversation.script' 2>&1); \
rc=$?; shots=$(ls \"$dir\"/conversation-*.png 2>/dev/null | wc -l); cd /; rm -rf \"$dir\"; \
[ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Host: the conversation DialogH1B is shown' || { echo 'the conversation was not shown'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Host: the conversation DialogH1B has ended' || { echo 'the conversation never ended'; exit 1; }; \
[ \"$shots\" -eq 3 ] || { echo \"$shots screenshots, not 3\"; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
add_test(NAME host_conversation_unknown_name
  COMMAND bash -c "out=$(\"$0\" --headless --conversation DialogZ 2>&1); rc=$?; \
[ $rc -ne 0 ] || { echo 'an unknown conversation was accepted'; exit 1; }; \
printf '%s' \"$out\" | grep -q 'wants the name of a conversation' || { printf '%s\\n' \"$out\"; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_conversation_run host_conversation_unknown_name PROPERTIES TIMEOUT 120)
