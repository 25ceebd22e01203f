// The companion trapped on an island: in each of the first three phases she walks a few cells
// on her own, clearing the ground she enters, and at the end of each walk uses her Earth power
// on the cells ahead of her, so the player has to meet her where she goes.
#pragma once

#include <vector>

#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/CompanionComponent.h"

class TrappedHanaComponent : public CompanionComponent {
public:
    static constexpr int POWER_CELLS = 3;

    // The steps of her walk in each phase from the first, in walking order; later phases none.
    static const std::vector<std::vector<ZelbarGridPosition>> PHASE_WALKS;

    // Placed at once on `cell`, on the puzzle's tiles and board node.
    TrappedHanaComponent(const ZelbarGridPosition& cell, PuzzleTileGrid* boardTiles, eng::Node* parent);

    void turnUpdate() override;
    bool finishedUpdating() override { return !icon->getIsMoving(); }
    int getTurn() override { return PuzzleTurnManager::Component_P1; }
    void onMoveIntoNewPosition() override;
    void onReachEndOfMovement() override;
};
