// The void outbreak: cells of a map turned into void-struck elemental tiles.
#include "world/Region.h"
#include "world/RegionTileMapParser.h"

void Region::readVoidOutbreakTileMap(const int* map) {
    _voidOutbreakCells.clear();
    if (!map) return;
    for (int i = 0; i < CELLS; ++i) {
        if (map[i] != 0) _voidOutbreakCells.push_back(RegionTileMapParser::indexToGridPosition(i));
    }
}

void Region::triggerVoidOutbreak() {
    for (const ZelbarGridPosition& pos : _voidOutbreakCells) {
        WorldTile* tile = getTileAt(pos);
        if (!tile) continue;
        tile->setVoidDifficulty(OUTBREAK_VOID_SHARE);
        tile->changeTile(WorldTile::ELEMENTAL);
    }
}
