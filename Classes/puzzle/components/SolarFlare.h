// A wall of light that sweeps the board every few turns. So far its side, countdown and turn;
// the flare grows with the board components' own work.
#pragma once

#include "frame/values/ZelbarEnums.h"
#include "puzzle/components/PuzzleComponent.h"
#include "puzzle/PuzzleTurnManager.h"

class Puzzle;

class SolarFlare : public PuzzleComponent {
public:
    static constexpr int GENERATED_COUNTDOWN = 4;  // turns between two flares of a generated board

    SolarFlare(Puzzle* owner, ZelbarEnums::directions from, int turnsBetweenFlares)
        : puzzle(owner), direction(from), countdown(turnsBetweenFlares) {}
    void turnUpdate() override {}
    int getTurn() override { return PuzzleTurnManager::Component_P2; }

    Puzzle* puzzle;
    ZelbarEnums::directions direction;
    int countdown;
};
