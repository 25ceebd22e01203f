# The map puzzle kinds launched from their map tiles and played headless to their outcomes
# from scripts (glimmerfold --map --puzzle KIND...), each in a scratch folder (the scripts'
# screenshots and the map game's saves land there); and the same scripted run twice, with its
# Eidolons moving, giving the same screenshots and the same log.
set(gf_kind_scripts ${PROJECT_SOURCE_DIR}/tests/fixtures/scripts)

# gf_kind_run(NAME PUZZLE SCRIPT EXPECTED...): the host runs the script on a new game's map with
# that --puzzle request and exits 0, and every EXPECTED text shows in its output.
function(gf_kind_run name puzzle script)
  gf_host_run(${name} SCRATCH OPTIONS "--map --puzzle '${puzzle}'" SCRIPT ${script} EXPECT ${ARGN})
endfunction()

gf_kind_run(host_map_village_defended "village:5" map-village.script
  "Host: the Village tile" "Puzzle ended (solved): 5/6 houses saved" "text=\"5/6 HOUSES SAVED\"" "Transition Type: 3")
gf_kind_run(host_map_fish_stranded "fish:1:(0,0,0.12,0,0,0,0,0,0.3)" map-fish.script
  "Host: the Creature tile" "Puzzle ended (solved): The fish did not reach its goal :(")
gf_kind_run(host_map_scavenge_left_by_the_entrance "scavenge:1:(0,0,0.12,0,0,0,0,0,0.3)" map-scavenge.script
  "Puzzle ended (solved): Done scavenging")
gf_kind_run(host_map_spire_out_of_time "spire:1" map-spire.script
  "Host: the Tower tile" "Puzzle ended (defeated)" "text=\"OUT OF TIME\"")
gf_kind_run(host_map_vault_retreat "vault:1" map-vault.script "Host: the Ruin tile" "Puzzle ended (retreated)")
gf_kind_run(host_map_spire_gate_retreat "spire-gate:1" map-spire-gate.script "Host: the Tower tile" "Puzzle ended (retreated)")
gf_kind_run(host_map_ruin_escape_retreat "escape:1" map-escape.script "Host: the Ruin tile" "Puzzle ended (retreated)")
gf_kind_run(host_map_trapped_ruin_retreat "trapped:1" map-trapped.script "Host: the Ruin tile" "Puzzle ended (retreated)")

# The village run twice: byte-identical screenshots and logs, and the Eidolons did move (the
# board before and late in the defence differ).
add_test(NAME host_map_village_replays_exactly
  COMMAND bash -c "dir=$(mktemp -d); for run in a b; do mkdir -p \"$dir/$run\"; \
( cd \"$dir/$run\" && \"$0\" --headless --map --data-dir \"$dir/data-$run\" --puzzle village:5 \
--script '${gf_kind_scripts}/map-village.script' > run.log 2>&1 ) || { tail -40 \"$dir/$run/run.log\"; exit 1; }; \
sed -i \"s|$dir/data-$run|DATA|g\" \"$dir/$run/run.log\"; done; \
status=0; for shot in village-board.png village-late.png village-end.png; do \
cmp -s \"$dir/a/$shot\" \"$dir/b/$shot\" || { echo \"$shot differs between the runs\"; status=1; }; done; \
cmp -s \"$dir/a/run.log\" \"$dir/b/run.log\" || { diff \"$dir/a/run.log\" \"$dir/b/run.log\" | head -20; echo 'the logs differ'; status=1; }; \
cmp -s \"$dir/a/village-board.png\" \"$dir/a/village-late.png\" && { echo 'nothing moved on the board'; status=1; }; \
rm -rf \"$dir\"; exit $status"
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_map_village_replays_exactly PROPERTIES TIMEOUT 240)
