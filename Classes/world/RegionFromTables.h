// A region of any kind built straight from the kinds' tables and rules (centre, havens, shrine,
// authored map, labels, procedural and authored difficulty rules). It stands in for the kind
// classes until they land, and is what the tests and the host's region view generate with.
#pragma once

#include <vector>

#include "world/Region.h"

class RegionFromTables : public Region {
public:
    RegionFromTables(RegionType::Type kind, ZelbarGridPosition key);

    ZelbarGridPosition getShrinePosition() const override;
    void createMapLabels() override;
    // Everflect's flavour is wind gusts over its tiles; every other kind keeps the clouds.
    void createFlavorEffects() override;
    const int* getTileMap() override;
    PuzzleDifficulty* generatePuzzleDifficulty(int row, int col, WorldTile::TileType type, const Element& element,
                                               bool outFlag) override;
    WorldTile* generateWorldTile(int row, int col, float x, float y) override;

private:
    std::vector<int> _tileMap;  // empty: no authored map at this key
};
