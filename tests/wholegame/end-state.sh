# What tests/fixtures/scripts/whole-game.script leaves in its save: the slot, and that slot's
# story block, inventory block and place on the map (sourced by run.sh).
GF_WANT_SLOT=0
GF_WANT_STORY='<story><active_story_events><story_event>5</story_event></active_story_events></story>'
GF_WANT_INVENTORY='<inventory><gold>0</gold><stolen_gold>0</stolen_gold><items></items><stolen_items></stolen_items></inventory>'
GF_WANT_PLACE='<currentRegion>0_2</currentRegion><currentPos>23_24</currentPos>'
