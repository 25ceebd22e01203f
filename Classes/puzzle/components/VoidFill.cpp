// The void's choice of a region type and its consumption.
#include "puzzle/components/VoidFill.h"

#include <algorithm>

#include "engine/base/Log.h"

// Alternates between two turns: one picks the element with the most tiles in regions touching the
// void, the next turns those tiles into void. isPreparing and typeToConsume carry the choice from
// one turn to the other. Both turns use the same flood fill, which starts from the neighbours of
// void tiles, so the two cells made void here are the seeds of all later growth.
VoidFill::VoidFill(PuzzleTileGrid* boardTiles) : tiles(boardTiles) {
    for (const ZelbarGridPosition& cell : FIRST_VOIDS) makeVoid(cell);
}

PuzzleTile* VoidFill::tileAt(const ZelbarGridPosition& cell) const {
    return PuzzleBoard::tileOnGrid(tiles, cell.x, cell.y);
}

void VoidFill::makeVoid(const ZelbarGridPosition& cell) {
    if (PuzzleTile* tile = tileAt(cell)) tile->changeElement(PuzzleTile::VOID_TILE, false);
}

void VoidFill::turnUpdate() {
    if (isPreparing) {
        // With nothing consumable touching the void this is UNDEFINED.
        typeToConsume = getLargestContiguousType();
        GF_LOG("Void is preparing to consume %s", PuzzleTile::typeToString(typeToConsume).c_str());
    } else {
        consume();
    }
    isPreparing = !isPreparing;
}

void VoidFill::consume() {
    // The region is measured again here, so tiles changed since the preparing turn count. It is
    // collected in full before any cell becomes void, as each change would alter the search.
    const std::vector<ZelbarGridPosition> region = getContiguousTilesOfType(typeToConsume);
    const std::string name = PuzzleTile::typeToString(typeToConsume);
    // The total over all touching regions counts: separate regions of two tiles and one tile make
    // three, which is enough.
    if (int(region.size()) < LEAST_TO_CONSUME) {
        GF_LOG("Not enough contiguous tiles to consume %s", name.c_str());
        return;
    }
    for (const ZelbarGridPosition& cell : region) makeVoid(cell);
    GF_LOG("Void consumed %s", name.c_str());
}

std::vector<ZelbarGridPosition> VoidFill::getAdjacentTiles(const ZelbarGridPosition& cell) const {
    std::vector<ZelbarGridPosition> found;
    for (const ZelbarGridPosition& next : cell.getAdjacentPuzzlePositions())
        if (tileAt(next)) found.push_back(next);
    return found;
}

std::vector<ZelbarGridPosition> VoidFill::getAdjacentTilesOfType(const ZelbarGridPosition& cell,
                                                                 PuzzleTile::Type type) const {
    std::vector<ZelbarGridPosition> found;
    // getAdjacentTiles has already dropped cells without a tile, so the result needs no null
    // check.
    for (const ZelbarGridPosition& next : getAdjacentTiles(cell))
        if (tileAt(next)->getType() == type) found.push_back(next);
    return found;
}

std::vector<ZelbarGridPosition> VoidFill::findContiguousTiles(const ZelbarGridPosition& start) const {
    std::vector<ZelbarGridPosition> region;
    const PuzzleTile* first = tileAt(start);
    if (!first) return region;
    region.push_back(start);
    // The list doubles as the queue of a breadth-first search. It grows while it is walked, hence
    // the index instead of iterators.
    for (size_t i = 0; i < region.size(); ++i)
        for (const ZelbarGridPosition& next : getAdjacentTilesOfType(region[i], first->getType()))
            if (std::find(region.begin(), region.end(), next) == region.end()) region.push_back(next);
    return region;
}

std::vector<ZelbarGridPosition> VoidFill::getContiguousTilesOfType(PuzzleTile::Type type) const {
    std::vector<ZelbarGridPosition> found;
    if (!tiles) return found;
    for (int column = 0; column < int(tiles->size()); ++column)
        for (int row = 0; row < int((*tiles)[size_t(column)].size()); ++row) {
            if (tileAt({column, row})->getType() != PuzzleTile::VOID_TILE) continue;
            for (const ZelbarGridPosition& touching : getAdjacentTilesOfType({column, row}, type)) {
                // A cell already found brought its whole region with it. Skipping it keeps the
                // list free of duplicates and the counts true.
                if (std::find(found.begin(), found.end(), touching) != found.end()) continue;
                for (const ZelbarGridPosition& cell : findContiguousTiles(touching)) found.push_back(cell);
            }
        }
    return found;
}

PuzzleTile::Type VoidFill::getLargestContiguousType() const {
    PuzzleTile::Type best = PuzzleTile::UNDEFINED;
    size_t bestCount = 0;
    for (PuzzleTile::Type type : CONSUMABLE) {
        const size_t count = getContiguousTilesOfType(type).size();
        // Strictly greater, so with four Water and four Fire tiles Water stays, being earlier in
        // CONSUMABLE.
        if (count > bestCount) {
            best = type;
            bestCount = count;
        }
    }
    return best;
}
