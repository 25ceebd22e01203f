// The puzzle kinds that run against a clock. So far only the bonus time that an Endurance
// Potion grants; the timer itself grows with the timed kinds' own work.
#pragma once

#include "puzzle/Puzzle.h"

class TimedPuzzle : public virtual Puzzle {
public:
    void addBonusSeconds(int seconds) { bonusSeconds += seconds; }

    int bonusSeconds = 0;
};
