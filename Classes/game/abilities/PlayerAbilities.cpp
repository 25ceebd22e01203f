// The (always empty) ability set and its save text.
#include "game/abilities/PlayerAbilities.h"

#include "frame/values/Debug.h"
#include "game/save/SaveBlock.h"

PlayerAbilities::PlayerAbilities() { ++Debug::NB_GAME_OBJECTS; }

PlayerAbilities::PlayerAbilities(pugi::xml_node) : PlayerAbilities() {}

PlayerAbilities::~PlayerAbilities() { --Debug::NB_GAME_OBJECTS; }

std::string PlayerAbilities::getDataAsString() const {
    SaveBlockWriter writer;
    writer.open(SAVE_KEY);
    writer.close(SAVE_KEY);
    return writer.text();
}
