# One host run from a script as a test, for the runs whose whole check is what the host prints.
#
# gf_host_run(NAME OPTIONS "host options" SCRIPT file [SCRATCH] [EXPECT text...]
#             [EXPECT_COUNT count text...] [ABSENT text...])
# The host runs tests/fixtures/scripts/<file> headless with the options (shell words, quoted
# as in a shell) and exits 0; every EXPECT text shows in its output, each EXPECT_COUNT text
# (pairs: how many lines, then the text) on exactly that many lines, no ABSENT text at all.
# With SCRATCH it runs in a scratch folder of its own with its data folder there, so its
# screenshots and saves go nowhere else. Texts are plain (no patterns); a failed check says
# which text, after the end of the output when the host failed.
set(gf_host_scripts ${PROJECT_SOURCE_DIR}/tests/fixtures/scripts)

function(gf_host_run name)
  cmake_parse_arguments(run "SCRATCH" "OPTIONS;SCRIPT;TIMEOUT" "EXPECT;EXPECT_COUNT;ABSENT" ${ARGN})
  set(checks "")
  foreach(expected IN LISTS run_EXPECT)
    string(APPEND checks "printf '%s' \"$out\" | grep -qF -- '${expected}' || { echo 'missing: ${expected}'; exit 1; }; ")
  endforeach()
  set(pairs ${run_EXPECT_COUNT})
  while(pairs)
    list(POP_FRONT pairs count expected)
    string(APPEND checks "n=$(printf '%s\\n' \"$out\" | grep -cF -- '${expected}'); \
[ \"$n\" -eq ${count} ] || { printf '%s\\n' \"$out\" | tail -20; echo \"$n lines of ${expected}, not ${count}\"; exit 1; }; ")
  endwhile()
  foreach(absent IN LISTS run_ABSENT)
    string(APPEND checks "printf '%s' \"$out\" | grep -qF -- '${absent}' && { echo 'there should be no ${absent}'; exit 1; }; ")
  endforeach()
  set(run "out=$(\"$0\" --headless ${run_OPTIONS} --script '${gf_host_scripts}/${run_SCRIPT}' 2>&1); rc=$?; ")
  if(run_SCRATCH)
    set(run "dir=$(mktemp -d); cd \"$dir\" || exit 1; \
out=$(\"$0\" --headless ${run_OPTIONS} --data-dir \"$dir/data\" --script '${gf_host_scripts}/${run_SCRIPT}' 2>&1); \
rc=$?; cd / && rm -rf \"$dir\"; ")
  endif()
  add_test(NAME ${name}
    COMMAND bash -c "${run}[ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; ${checks}true"
      $<TARGET_FILE:glimmerfold>)
  if(NOT run_TIMEOUT)
    set(run_TIMEOUT 180)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${run_TIMEOUT})
endfunction()
