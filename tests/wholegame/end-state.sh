# What tests/fixtures/scripts/whole-game.script leaves in its save: the slot, and that slot's
# story block, inventory block and place on the map (sourced by run.sh). The tutorial's event
# is never active (it is triggered and completes on the first map), so after Quelmar only the
# first village attack is; the tutorial leaves the gold picked up on board 5 and two of its
# three Balance Crystals (two found on board 5 and its reward; consumables have power 0; one is
# used on board 6); the market's potion costs more than that gold.
GF_WANT_SLOT=0
GF_WANT_STORY='<story><active_story_events><story_event>5</story_event></active_story_events></story>'
GF_WANT_INVENTORY='<inventory><gold>9</gold><stolen_gold>0</stolen_gold><items><item value="0">7</item><item value="0">7</item></items><stolen_items></stolen_items></inventory>'
GF_WANT_PLACE='<currentRegion>0_2</currentRegion><currentPos>23_24</currentPos>'
