# The desktop window under a virtual X display: the host opens its window, plays a scripted
# click, stroke and back key over a few frames, writes a screenshot from the window run and
# exits with 0. SDL and the X/D-Bus libraries keep a few allocations until exit, so leak
# checking is off for this one test (address and undefined-behaviour checks stay on).
find_program(GF_XVFB_RUN xvfb-run)
if(NOT GF_XVFB_RUN)
  message(STATUS "No xvfb-run: the window test is not run")
  return()
endif()

set(gf_window_dir ${PROJECT_BINARY_DIR}/window_test)
file(MAKE_DIRECTORY ${gf_window_dir})
file(WRITE ${gf_window_dir}/click.script
"wait 3
tap 284 160
stroke 100 100 140 120 180 140
back
wait 3
screenshot ${gf_window_dir}/frame.png
quit
")

add_test(NAME host_window_xvfb
  COMMAND bash -c "rm -f '${gf_window_dir}/frame.png' && \
out=$(${GF_XVFB_RUN} -a \"$0\" --data-dir '${gf_window_dir}/data' --script '${gf_window_dir}/click.script' 2>&1); \
rc=$?; printf '%s\\n' \"$out\"; \
[ $rc -eq 0 ] || { echo \"host exited with $rc\"; exit 1; }; \
printf '%s' \"$out\" | grep -q 'Window: 1136x640' || { echo 'no window was opened'; exit 1; }; \
[ -s '${gf_window_dir}/frame.png' ] || { echo 'no screenshot from the window run'; exit 1; }"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_window_xvfb PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0"
  TIMEOUT 60)
