// Puzzle: the item and ability effects the puzzle scene applies. Their random draws are plain
// ones, not the board's reproducible chain.
#include "frame/util/ZelbarUtilities.h"
#include "puzzle/Puzzle.h"
#include "puzzle/creatures/PuzzleCreature.h"
#include "puzzle/PuzzleTile.h"

namespace {

// The balance crystal's ring, in the order it is balanced.
const ZelbarGridPosition BALANCE_RING[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                           {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// A fog tile clears when its draw exceeds this, which is about one in five with even draws.
constexpr float FRESH_WINDS_THRESHOLD = 0.8f;
// About half of the rock tiles turn to water with even draws.
constexpr float TSUNAMI_WAVE_THRESHOLD = 0.5f;

bool isOn(const ZelbarGridPosition& cell, const std::vector<ZelbarGridPosition>& cells) {
    for (const ZelbarGridPosition& c : cells)
        if (c == cell) return true;
    return false;
}

}  // namespace

// Empties a cell through changeElementWithPower, so sound and animation follow. Cells off the
// board and immutable tiles are left alone, and rocks and houses change only when their flag is
// set.
void Puzzle::balanceTile(int column, int row, bool rocks, bool houses) {
    if (!isPositionOnGrid({column, row})) return;
    PuzzleTile* tile = getTileAt(column, row);
    if (tile->isImmutable()) return;
    if (tile->getType() == PuzzleTile::ROCKS && !rocks) return;
    if (tile->getType() == PuzzleTile::HOUSE && !houses) return;
    tile->changeElementWithPower(PuzzleTile::EMPTY, false);
}

void Puzzle::onBalanceCrystalUsed(ZelbarGridPosition center) {
    std::vector<ZelbarGridPosition> ring;
    for (const ZelbarGridPosition& offset : BALANCE_RING) {
        // Every ring cell is recorded, even one off the board or one whose tile resists, because
        // the creatures are matched against the whole ring afterwards. The centre is not part of
        // it.
        ring.push_back(center + offset);
        balanceTile(ring.back().x, ring.back().y, false, false);
    }
    // Walks a copy of the list, so a creature may leave _creatures while being balanced without
    // upsetting the loop.
    for (PuzzleCreature* creature : std::vector<PuzzleCreature*>(_creatures))
        if (isOn(creature->getGridPosition(), ring)) creature->acceptBalancing();
}

void Puzzle::onFreshWindsUsed() {
    for (PuzzleTile* fog : getTilesOfType(PuzzleTile::FOG))
        if (ZelbarUtilities::randBetween(0.0f, 1.0f) > FRESH_WINDS_THRESHOLD)
            balanceTile(fog->gridPosition.x, fog->gridPosition.y, false, false);
}

void Puzzle::onTsunamiWaveUsed() {
    for (PuzzleTile* rocks : getTilesOfType(PuzzleTile::ROCKS))
        if (ZelbarUtilities::randBetween(0.0f, 1.0f) > TSUNAMI_WAVE_THRESHOLD)
            rocks->changeElement(PuzzleTile::WATER, false);
}

void Puzzle::freezeAllCreatures(int turns) {
    for (PuzzleCreature* creature : _creatures) creature->freeze(turns);
}

// An empty cell list means no restriction: every creature is stunned, not none.
void Puzzle::stunCreatures(int turns, const std::vector<ZelbarGridPosition>& cells) {
    for (PuzzleCreature* creature : _creatures)
        if (cells.empty() || isOn(creature->getGridPosition(), cells)) creature->stun(turns);
}
