// The puzzle kinds that run against a clock: a countdown from the first turn whose end defeats
// the player. The time is read from the game's clock (ZelbarTime), the frame clock in tests and
// fixed-step runs, so a scripted run counts down the same way every time.
#pragma once

#include <cstdint>

#include "puzzle/Puzzle.h"

class TimedPuzzle : public virtual Puzzle {
public:
    static constexpr int DEFAULT_DURATION_SECONDS = 120;

    TimedPuzzle();

    // Takes the current time as the start and updates the timer (the hub calls it at the
    // first turn).
    void startTimer();
    // The puzzle's frame step, then the timer. The controller runs it every frame.
    void update(float dt);
    void updateTimer();
    int getTimeLeft() const { return timeLeft; }
    void addBonusSeconds(int seconds) { bonusSeconds += seconds; }
    bool hasTimer() override { return true; }
    void pause() override;
    // Time spent paused does not count.
    void unpause() override;

    int getDuration() const { return duration; }
    int getElapsed() const { return elapsed; }

    // Read by the toolbox and the tests.
    int duration = DEFAULT_DURATION_SECONDS;
    int bonusSeconds = 0;
    int timeLeft = 0;
    int elapsed = 0;
    int64_t startTime = 0;  // milliseconds on the game's clock
    int64_t now = 0;

protected:
    static int64_t wholeSeconds(int64_t milliseconds);
};
