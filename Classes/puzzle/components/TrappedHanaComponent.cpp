// The trapped companion's walks by phase and her power at the end of each.
#include "puzzle/components/TrappedHanaComponent.h"

#include "puzzle/PuzzleTile.h"

namespace {
// Walks the companion icon along a fixed path in phases 0 to 2, emptying each tile she steps onto
// and using her power the way she faces once the walk ends.
const ZelbarGridPosition LEFT_STEP{-1, 0}, RIGHT_STEP{1, 0}, UP_STEP{0, 1}, DOWN_STEP{0, -1};
}

// The four steps cancel out, so after phase 2 she is back on her starting cell.
const std::vector<std::vector<ZelbarGridPosition>> TrappedHanaComponent::PHASE_WALKS = {
    {LEFT_STEP},
    {RIGHT_STEP, DOWN_STEP},
    {UP_STEP},
};

TrappedHanaComponent::TrappedHanaComponent(const ZelbarGridPosition& cell, PuzzleTileGrid* boardTiles,
                                           eng::Node* parent)
    : CompanionComponent(boardTiles, parent) {
    icon->setPosition(cell, true);
}

void TrappedHanaComponent::turnUpdate() {
    const int phase = PuzzleTurnManager::_currentPhase;
    if (phase < 0 || phase >= int(PHASE_WALKS.size())) return;
    // The icon walks its path from the end backwards.
    const std::vector<ZelbarGridPosition>& walk = PHASE_WALKS[size_t(phase)];
    // Phase 1 is passed as down, right, so taking steps from the end gives right, then down.
    icon->moveAlongPath(std::vector<ZelbarGridPosition>(walk.rbegin(), walk.rend()));
}

void TrappedHanaComponent::onMoveIntoNewPosition() {
    // Ground that is already Empty is left alone.
    if (PuzzleTile* tile = tileUnder(); tile && tile->getType() != PuzzleTile::EMPTY)
        tile->changeElement(PuzzleTile::EMPTY, false);
}

void TrappedHanaComponent::onReachEndOfMovement() { usePower(icon->getFacing(), POWER_CELLS); }
