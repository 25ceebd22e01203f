# What tests/fixtures/scripts/whole-game.script leaves in its save: the slot, and that slot's
# story block, inventory block and place on the map (sourced by run.sh). The first village
# attack won, the active event is the return to Quelmar (6). The tutorial left 9 gold and two
# Balance Crystals (power 0); at Quelmar's market one crystal was sold (24) and an Endurance
# Potion bought (20): 13 gold, the other crystal and the potion. The player stands one row
# below the village, where the walk to it ended.
GF_WANT_SLOT=0
GF_WANT_STORY='<story><active_story_events><story_event>6</story_event></active_story_events></story>'
GF_WANT_INVENTORY='<inventory><gold>13</gold><stolen_gold>0</stolen_gold><items><item value="0">7</item><item value="0">3</item></items><stolen_items></stolen_items></inventory>'
GF_WANT_PLACE='<currentRegion>0_2</currentRegion><currentPos>33_35</currentPos>'
