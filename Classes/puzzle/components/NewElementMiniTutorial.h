// Pop-ins that explain a newly met power, or hint that some ground cannot be crossed. It acts
// on notifications, not in a turn. So far its construction; the pop-ins come with the board
// components' own work.
#pragma once

#include "frame/vocabulary/PuzzleTileTypes.h"
#include "puzzle/components/PuzzleComponent.h"

class PuzzlePopInManager;

class NewElementMiniTutorial : public PuzzleComponent {
public:
    NewElementMiniTutorial(PuzzleTileTypes::Type taught, bool newPower, PuzzlePopInManager* popIns)
        : element(taught), isNewPower(newPower), popInManager(popIns) {}
    void turnUpdate() override {}

    PuzzleTileTypes::Type element;  // Earth or Light
    bool isNewPower;                // false: the hint that some tiles cannot be crossed
    PuzzlePopInManager* popInManager;
};
