# The first haven's market played through taps (tests/fixtures/scripts/market-buy-sell.script):
# a new game saved in haven 1 is given 100 gold in its slot, loaded, and buys a potion (20) and a
# crystal (35) and sells the potion back (14). The slot must then hold 59 gold, the crystal, and
# the market's <shop> block with one crystal left and the potion at its end; after a load the
# market shows the same gold, and closing it again writes the same block into slot 1.
set(gf_scripts ${PROJECT_SOURCE_DIR}/tests/fixtures/scripts)

add_test(NAME host_market_buy_sell_run
  COMMAND bash -c "dir=$(mktemp -d); cd \"$dir\" || exit 1; fail() { echo \"$1\"; cd /; rm -rf \"$dir\"; exit 1; }; \
\"$0\" --headless --haven 1 --data-dir data --script '${gf_scripts}/market-setup.script' > setup.log 2>&1 || { tail -20 setup.log; fail 'the setup run failed'; }; \
grep -q '<gold>0</gold>' data/slot_0_main.xml || fail 'no new game in slot 0'; \
sed -i 's|<gold>0</gold>|<gold>100</gold>|' data/slot_0_main.xml; \
out=$(\"$0\" --headless --haven 1 --data-dir data --script '${gf_scripts}/market-buy-sell.script' 2>&1) || { printf '%s\\n' \"$out\" | tail -40; fail 'the market run failed'; }; \
main=$(cat data/slot_0_main.xml); shop=$(printf '%s' \"$main\" | grep -o '<shop>.*</shop>'); \
count() { printf '%s' \"$shop\" | grep -o \"$1\" | wc -l; }; \
printf '%s' \"$main\" | grep -q '<inventory><gold>59</gold>' || fail 'the gold is not 100 - 20 - 35 + 14'; \
printf '%s' \"$main\" | grep -q '<items><item value=\"0\">7</item></items>' || fail 'the inventory does not hold the crystal alone'; \
printf '%s' \"$shop\" | grep -q '^<shop><havenType>1</havenType><inventory>' || fail \"no shop block of haven 1: $shop\"; \
[ $(count '<item ') -eq 43 ] || fail \"$(count '<item ') items in the shop, not 44 - 2 + 1\"; \
[ $(count '>7</item>') -eq 1 ] || fail 'not one crystal left in the shop'; \
[ $(count '>3</item>') -eq 20 ] || fail 'not twenty potions in the shop'; \
printf '%s' \"$shop\" | grep -q '<item value=\"0\">34</item><item value=\"0\">3</item></inventory></shop>$' || fail 'the sold potion is not at the end'; \
printf '%s' \"$out\" | grep -q 'text=\"x 59\"' || fail 'the market after the load does not show 59 gold'; \
again=$(grep -o '<shop>.*</shop>' data/slot_1_main.xml); [ \"$again\" = \"$shop\" ] || fail 'the block written after the load differs'; \
ls market-shelf.png market-bid.png market-sold.png market-again.png > /dev/null || fail 'a screenshot is missing'; \
cd /; rm -rf \"$dir\""
    $<TARGET_FILE:glimmerfold>)
set_tests_properties(host_market_buy_sell_run PROPERTIES TIMEOUT 240)
