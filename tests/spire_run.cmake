# The first haven's spire played through taps (tests/fixtures/scripts/spire-spend.script): a new
# game saved in haven 1 is given 5 attribute points in its slot, loaded, and buys knowledge (1
# point) and endurance (2) after the first visit's two explanations. The slot must then hold
# knowledge 3, endurance 1, 2 points left and the explanations marked shown; after a load the spire
# shows those values without explaining itself again, and the game saved into slot 1 holds the same
# player block.
set(gf_scripts ${PROJECT_SOURCE_DIR}/tests/fixtures/scripts)

add_test(NAME host_spire_spend_run
  COMMAND bash -c "dir=$(mktemp -d); cd \"$dir\" || exit 1; fail() { echo \"$1\"; cd /; rm -rf \"$dir\"; exit 1; }; \
\"$0\" --headless --haven 1 --data-dir data --script '${gf_scripts}/spire-setup.script' > setup.log 2>&1 || { tail -20 setup.log; fail 'the setup run failed'; }; \
grep -q '<wisdomPt>0</wisdomPt>' data/slot_0_main.xml || fail 'no new game in slot 0'; \
sed -i 's|<wisdomPt>0</wisdomPt>|<wisdomPt>5</wisdomPt>|' data/slot_0_main.xml; \
out=$(\"$0\" --headless --haven 1 --data-dir data --script '${gf_scripts}/spire-spend.script' 2>&1) || { printf '%s\\n' \"$out\" | tail -40; fail 'the spire run failed'; }; \
player=$(grep -o '<player>.*</player>' data/slot_0_main.xml); \
printf '%s' \"$player\" | grep -q '<knowledge>3</knowledge>' || fail 'knowledge is not 2 + 1'; \
printf '%s' \"$player\" | grep -q '<endurance>1</endurance>' || fail 'endurance is not 0 + 1'; \
printf '%s' \"$player\" | grep -q '<wisdomPt>2</wisdomPt>' || fail 'the points are not 5 - 1 - 2'; \
grep -q '<hasShownSpirePopup>1</hasShownSpirePopup>' data/slot_0_main.xml || fail 'the explanations are not marked shown'; \
[ $(printf '%s' \"$out\" | grep -c 'text=\"ALVERTIST SPIRE\"') -eq 1 ] || fail 'the first explanation is not in the first tree alone'; \
printf '%s' \"$out\" | grep -q 'text=\"Spend 1 \\* attribute point to increase @ knowledge?\"' || fail 'the knowledge question was not asked'; \
[ $(printf '%s' \"$out\" | grep -c 'MY KNOWLEDGE: 3') -ge 3 ] || fail 'the spire after the load does not show knowledge 3'; \
again=$(grep -o '<player>.*</player>' data/slot_1_main.xml); [ \"$again\" = \"$player\" ] || fail 'the player block written after the load differs'; \
ls spire-explained.png spire-before.png spire-asked.png spire-spent.png spire-again.png > /dev/null || fail 'a screenshot is missing'; \
cd /; rm -rf \"$dir\""
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_spire_spend_run PROPERTIES TIMEOUT 240)
