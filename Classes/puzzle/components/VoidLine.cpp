// The void line's spread and its end.
#include "puzzle/components/VoidLine.h"

#include "puzzle/PuzzleTile.h"
#include "puzzle/components/BoardLine.h"

// Voids the walkable tiles of one board line at once, then after each player turn either spreads
// further or, if the line holds Earth, Light and Water, ends and empties its void tiles. Without a
// grid the cell list stays empty and every loop does nothing.
VoidLine::VoidLine(ZelbarEnums::directions flow, int lineIndex, PuzzleTileGrid* boardTiles)
    : direction(flow), line(lineIndex), tiles(boardTiles) {
    if (tiles) cells = BoardLine::cells(direction, line, *tiles);
    voidWalkableTiles();
}

PuzzleTile* VoidLine::tileAt(size_t index) const { return (*tiles)[size_t(cells[index].x)][size_t(cells[index].y)]; }

void VoidLine::voidWalkableTiles() {
    for (size_t i = 0; i < cells.size(); ++i)
        if (tileAt(i)->isWalkable()) tileAt(i)->changeElement(PuzzleTile::VOID_TILE, false);
}

bool VoidLine::holdsEarthLightAndWater() const {
    bool earth = false, light = false, water = false;
    for (size_t i = 0; i < cells.size(); ++i) {
        const PuzzleTile::Type type = tileAt(i)->getType();
        earth = earth || type == PuzzleTile::EARTH;
        light = light || type == PuzzleTile::LIGHT;
        water = water || type == PuzzleTile::WATER;
    }
    return earth && light && water;
}

void VoidLine::onPlayerTurnCompleted() {
    if (!isActive) return;
    // Checked before spreading, which would otherwise swallow walkable tiles the player has just
    // placed.
    if (holdsEarthLightAndWater()) {
        isActive = false;
        for (size_t i = 0; i < cells.size(); ++i)
            if (tileAt(i)->getType() == PuzzleTile::VOID_TILE) tileAt(i)->changeElement(PuzzleTile::EMPTY, false);
        return;
    }
    voidWalkableTiles();
    // Beyond the walkable tiles, one more falls each turn: the first in line order that is not yet
    // void, whatever its type.
    for (size_t i = 0; i < cells.size(); ++i) {
        if (tileAt(i)->getType() == PuzzleTile::VOID_TILE) continue;
        tileAt(i)->changeElement(PuzzleTile::VOID_TILE, false);
        break;
    }
}
