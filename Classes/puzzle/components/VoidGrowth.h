// The void that eats into the board. So far its turn; the growth comes with the board
// components' own work.
#pragma once

#include "puzzle/components/PuzzleComponent.h"
#include "puzzle/PuzzleTurnManager.h"

class Puzzle;

class VoidGrowth : public PuzzleComponent {
public:
    explicit VoidGrowth(Puzzle* owner) : puzzle(owner) {}
    void turnUpdate() override {}
    int getTurn() override { return PuzzleTurnManager::Component_P3; }

    Puzzle* puzzle;
};
