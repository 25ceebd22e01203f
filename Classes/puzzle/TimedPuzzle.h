// The puzzle kinds that run against a clock. So far only the bonus time that an Endurance
// Potion grants and the two clock calls of the game hub; the timer itself grows with the timed
// kinds' own work (until then it neither starts nor counts).
#pragma once

#include "puzzle/Puzzle.h"

class TimedPuzzle : public virtual Puzzle {
public:
    void addBonusSeconds(int seconds) { bonusSeconds += seconds; }
    virtual void startTimer() {}
    virtual float getTimeLeft() const { return 0; }

    int bonusSeconds = 0;
};
