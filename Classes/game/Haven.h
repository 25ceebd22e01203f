// The haven data of a running game: the type of the haven being visited (set on each visit) and,
// per haven type, the ability kinds its spire offers, in order.
#pragma once

#include <map>
#include <vector>

#include "frame/vocabulary/WorldTileTypes.h"
#include "game/abilities/Ability.h"

class Haven {
public:
    using SpireList = std::vector<Ability::TYPE>;

    explicit Haven(WorldTileTypes::HavenTypes type);
    WorldTileTypes::HavenTypes getType() const { return _type; }
    void setType(WorldTileTypes::HavenTypes type) { _type = type; }
    // The kinds the haven's spire offers; empty for a type without a list.
    SpireList getSpirelist(WorldTileTypes::HavenTypes type) const;

private:
    std::map<WorldTileTypes::HavenTypes, SpireList> _spireLists;
    WorldTileTypes::HavenTypes _type;
};
