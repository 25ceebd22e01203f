// A creature immune to powers that turns the walkable cells it occupies into Invisible Blocks.
#pragma once

#include "puzzle/creatures/PuzzleCreature.h"

class Ghost : public PuzzleCreature {
public:
    int getType() const override { return GHOST; }
    eng::Node* initializeVisuals(PuzzleDifficulty* difficulty) override;
    bool canEnterThisTileType(PuzzleTile* tile, bool isPlayerCell) override;
    void moveToPosition(ZelbarGridPosition to, ZelbarGridPosition player) override;

    // The base's four-value attack stays in view (and does nothing: powers cannot hurt a ghost).
    using PuzzleCreature::acceptElementalAttack;
    // A two-value attack of its own; it does nothing and nothing calls it.
    virtual void acceptElementalAttack(PuzzleTile::Type power, int damage) {}
};
