// The haven data of a running game: the type of the haven being visited. The spire lists of
// abilities join with the abilities' own work.
#pragma once

#include "frame/vocabulary/WorldTileTypes.h"

class Haven {
public:
    explicit Haven(WorldTileTypes::HavenTypes type) : _type(type) {}
    WorldTileTypes::HavenTypes getType() const { return _type; }
    void setType(WorldTileTypes::HavenTypes type) { _type = type; }

private:
    WorldTileTypes::HavenTypes _type;
};
