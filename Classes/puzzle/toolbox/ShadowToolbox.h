// The yellow toolbox: no behaviour of its own beyond the base.
#pragma once

#include "puzzle/toolbox/PuzzleToolbox.h"

class ShadowToolbox : public PuzzleToolbox {
public:
    ShadowToolbox(Puzzle* puzzle, PlayerAbilities* abilities, const Element& unlockedPowers,
                  const Element& playerElement, PlayerInventory* inventory)
        : PuzzleToolbox(SHADOW, puzzle, abilities, unlockedPowers, playerElement, inventory) {}

    void onEndurancePotionUsed() override {}
};
