// The haven data of a running game: the type of the haven being visited. The spire lists of
// abilities join with the abilities' own work.
#pragma once

#include "world/WorldTile.h"

class Haven {
public:
    explicit Haven(WorldTile::HavenTypes type) : _type(type) {}
    WorldTile::HavenTypes getType() const { return _type; }
    void setType(WorldTile::HavenTypes type) { _type = type; }

private:
    WorldTile::HavenTypes _type;
};
