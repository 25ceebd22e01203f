# The map puzzle kinds played headless to their outcomes from scripts through the host's
# --puzzle option, each in a scratch folder (the scripts' screenshots land there).
set(gf_kind_scripts ${PROJECT_SOURCE_DIR}/tests/fixtures/scripts)

# gf_kind_run(NAME OPTION SCRIPT EXPECTED...): the host runs the script with that --puzzle
# option and exits 0, and every EXPECTED text shows in its output.
function(gf_kind_run name puzzle script)
  set(checks "")
  foreach(expected IN LISTS ARGN)
    string(APPEND checks "printf '%s' \"$out\" | grep -qF -- '${expected}' || { echo 'missing: ${expected}'; exit 1; }; ")
  endforeach()
  add_test(NAME ${name}
    COMMAND bash -c "dir=$(mktemp -d); cd \"$dir\" || exit 1; \
out=$(\"$0\" --headless --puzzle '${puzzle}' --script '${gf_kind_scripts}/${script}' 2>&1); rc=$?; cd / && rm -rf \"$dir\"; \
[ $rc -eq 0 ] || { printf '%s\\n' \"$out\" | tail -40; echo \"host exited with $rc\"; exit 1; }; ${checks}"
      $<TARGET_FILE:glimmerfold>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 180)
endfunction()

# The village lasts its nine turns; the end overlay counts the houses the Eidolons left.
gf_kind_run(host_village_defence_run "village:5" village-defence.script
  "text=\"3/5 HOUSES SAVED\"" "ON EXIT: ")
