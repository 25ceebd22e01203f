// What the timed kinds share: the timer, its start and the time's end.
#include "puzzle/kinds/TimedPuzzle.h"

#include <algorithm>

#include "frame/util/ZelbarTime.h"

namespace {
constexpr int64_t MILLISECONDS_PER_SECOND = 1000;
}

TimedPuzzle::TimedPuzzle() : startTime(ZelbarTime::nowMilliseconds()), now(startTime) {
    setPuzzleType(PuzzleType::TOWER_VORTEX);
}

int64_t TimedPuzzle::wholeSeconds(int64_t milliseconds) {
    // Floor, so a clock before its zero point still steps one second at a time.
    return milliseconds >= 0 ? milliseconds / MILLISECONDS_PER_SECOND
                             : -((-milliseconds + MILLISECONDS_PER_SECOND - 1) / MILLISECONDS_PER_SECOND);
}

void TimedPuzzle::startTimer() {
    startTime = ZelbarTime::nowMilliseconds();
    updateTimer();
}

void TimedPuzzle::update(float dt) {
    Puzzle::update(dt);
    updateTimer();
}

// Only whole seconds count (the part of a second is dropped from both ends). Once the time is
// up the defeat repeats every frame; the puzzle keeps only the first.
void TimedPuzzle::updateTimer() {
    now = ZelbarTime::nowMilliseconds();
    elapsed = int(wholeSeconds(now) - wholeSeconds(startTime));
    const int left = duration + bonusSeconds - elapsed;
    timeLeft = std::max(0, left);
    if (left <= 0) defeatPlayer(PuzzleOutcome::OUT_OF_TIME);
}

void TimedPuzzle::pause() { Puzzle::pause(); }

void TimedPuzzle::unpause() {
    startTime = ZelbarTime::nowMilliseconds() - int64_t(elapsed) * MILLISECONDS_PER_SECOND;
    Puzzle::unpause();
}
