// Pop-ins that explain a newly met power, or hint that some ground cannot be crossed. It acts
// on notifications, not in a turn. So far its construction; the pop-ins come with the board
// components' own work.
#pragma once

#include "puzzle/PuzzleTile.h"
#include "puzzle/components/PuzzleComponent.h"

class PuzzlePopInManager;

class NewElementMiniTutorial : public PuzzleComponent {
public:
    NewElementMiniTutorial(PuzzleTile::Type taught, bool newPower, PuzzlePopInManager* popIns)
        : element(taught), isNewPower(newPower), popInManager(popIns) {}
    void turnUpdate() override {}

    PuzzleTile::Type element;  // Earth or Light
    bool isNewPower;                // false: the hint that some tiles cannot be crossed
    PuzzlePopInManager* popInManager;
};
