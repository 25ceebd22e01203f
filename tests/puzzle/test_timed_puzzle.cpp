// The countdown of the timed kinds: on a clock the test sets, and on the frame clock through
// the controller as the scene runs it, where the same scripted run ends the same way every time.
#include <gtest/gtest.h>

#include "frame/util/ZelbarTime.h"
#include "puzzle/PuzzleLogicFixture.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/TimedPathfindingPuzzle.h"
#include "puzzle/kinds/TimedPuzzle.h"

namespace {

using gftest::Posts;

class Clocked : public TimedPuzzle {
public:
    explicit Clocked(PuzzleDifficulty* difficulty) { createRandomPuzzle(3, difficulty); }
};

class TimedPuzzleTest : public gftest::PuzzleLogicTest {
protected:
    void SetUp() override {
        gftest::PuzzleLogicTest::SetUp();
        ZelbarTime::setClockSource([this] { return nowMs; });
    }
    int64_t nowMs = 10'500;
};

TEST_F(TimedPuzzleTest, TheTimerCountsWholeSecondsDownToZeroAndThenDefeats) {
    Posts posts({Notifications::LAUNCH_DEFEAT_OVERLAY});
    gftest::PuzzlePtr puzzle = generated(new Clocked(difficulty(0, 0, 1, 0)));
    auto* timed = dynamic_cast<Clocked*>(puzzle.get());
    EXPECT_EQ(timed->getDuration(), 120);
    timed->duration = 5;
    timed->startTimer();
    EXPECT_EQ(timed->getTimeLeft(), 5);
    nowMs = 10'999;
    timed->updateTimer();
    EXPECT_EQ(timed->getTimeLeft(), 5);
    nowMs = 11'000;  // the part of a second at the start does not count
    timed->updateTimer();
    EXPECT_EQ(timed->getTimeLeft(), 4);
    timed->addBonusSeconds(15);
    timed->updateTimer();
    EXPECT_EQ(timed->getTimeLeft(), 19);
    nowMs = 29'999;
    timed->updateTimer();
    EXPECT_EQ(timed->getTimeLeft(), 1);
    EXPECT_FALSE(puzzle->hasEnded());
    nowMs = 30'000;
    timed->updateTimer();
    EXPECT_EQ(timed->getTimeLeft(), 0);
    EXPECT_TRUE(puzzle->isDefeated());
    EXPECT_EQ(puzzle->getOutcome().causeOfDefeat, PuzzleOutcome::OUT_OF_TIME);
    nowMs = 95'000;  // long past: never below zero, and one defeat only
    timed->updateTimer();
    timed->updateTimer();
    EXPECT_EQ(timed->getTimeLeft(), 0);
    EXPECT_EQ(posts.posts, std::vector<std::string>{"Launch Defeat Overlay"});
}

TEST_F(TimedPuzzleTest, AMinutePausedLeavesTheTimeLeftAsItWas) {
    gftest::PuzzlePtr puzzle = generated(new Clocked(difficulty(0, 0, 1, 0)));
    auto* timed = dynamic_cast<Clocked*>(puzzle.get());
    timed->startTimer();
    nowMs += 7'000;
    timed->updateTimer();
    ASSERT_EQ(timed->getTimeLeft(), 113);
    timed->pause();
    nowMs += 60'000;
    timed->unpause();
    timed->updateTimer();
    EXPECT_EQ(timed->getTimeLeft(), 113);
    nowMs += 1'000;
    timed->updateTimer();
    EXPECT_EQ(timed->getTimeLeft(), 112);
}

// The hub reads the time left for the display, and starts the timer at the first turn.
TEST_F(TimedPuzzleTest, TheHubStartsAndReadsTheTimerOfATimedPuzzleOnly) {
    startGame(2);
    launch(new TimedPathfindingPuzzle(4, difficulty(0, 0, 1, 0)));
    nowMs += 3'000;
    beginPuzzle();
    EXPECT_EQ(hub->getTimeLeft(), 40);
    launch(new MapPathfindingPuzzle(4, difficulty(0, 0, 1, 0)));
    eng::LogCapture log;
    EXPECT_EQ(hub->getTimeLeft(), 0);
    hub->startTimer();
    EXPECT_TRUE(log.contains("Assert failed"));
}

class StormOnTheFrameClock : public gftest::PuzzleLogicTest {
protected:
    struct Run {
        std::vector<std::pair<int, int>> countdown;  // (frame, time left) at each change
        int defeatFrame = -1;
        PuzzleOutcome::CauseOfDefeat cause = PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE;
        bool backOnTheMap = false;
        bool potionBack = false;
        int xp = -1, solved = -1;
        bool operator==(const Run& o) const {
            return countdown == o.countdown && defeatFrame == o.defeatFrame && cause == o.cause &&
                   backOnTheMap == o.backOnTheMap && potionBack == o.potionBack && xp == o.xp && solved == o.solved;
        }
    };

    // A stormy puzzle played as the scene plays it: the start overlay for half a second, a walk,
    // a pause of ten seconds in the background, and then waiting for the storm. The defeat
    // overlay closes and the outcome resolves.
    Run playStorm() {
        Run run;
        Posts posts({Notifications::LAUNCH_DEFEAT_OVERLAY});
        startGame(2);
        player->getInventory()->addItemToInventory(make(Item::EndurancePotion));
        auto* storm = launch(new TimedPathfindingPuzzle(4, difficulty(0, 0, 1, 0)));
        EXPECT_EQ(storm->getDuration(), 40);
        gftest::stepFrames(30);
        beginPuzzle();
        player->getInventory()->removeItem(Item::EndurancePotion, false);
        int frame = 0;
        int shown = int(hub->getTimeLeft());
        run.countdown.push_back({frame, shown});
        const auto tick = [&] {
            frames(1);
            ++frame;
            if (int(hub->getTimeLeft()) != shown) {
                shown = int(hub->getTimeLeft());
                run.countdown.push_back({frame, shown});
            }
            if (run.defeatFrame < 0 && !posts.posts.empty()) run.defeatFrame = frame;
        };
        logic->movePlayerOneStep({0, 2}, 0, false);
        logic->updateReachableTiles();
        tapCell(0, 0);
        for (int i = 0; i < 300; ++i) tick();
        logic->pausePuzzle();
        for (int i = 0; i < 600; ++i) tick();
        logic->unpausePuzzle();
        while (run.defeatFrame < 0 && frame < 6000) tick();
        run.cause = current()->getOutcome().causeOfDefeat;
        logic->resolveEndOfPuzzle();
        run.backOnTheMap = story->scenes == std::vector<ZelbarEnums::SceneName>{ZelbarEnums::MAP};
        run.potionBack = player->getInventory()->hasItem(Item::EndurancePotion);
        run.xp = player->getXp();
        run.solved = StateManager::_instance->solvedPuzzleCount;
        EXPECT_EQ(posts.posts, std::vector<std::string>{"Launch Defeat Overlay"});
        return run;
    }
};

TEST_F(StormOnTheFrameClock, TheSameRunEndsTheSameWayEveryTime) {
    const Run first = playStorm();
    // Begun at frame 31 of the frame clock (0.52 s): 40 s of play and 10 s paused end it when
    // the clock reaches 50 s, at frame 3000.
    EXPECT_EQ(first.defeatFrame, 3000 - 31);
    ASSERT_FALSE(first.countdown.empty());
    EXPECT_EQ(first.countdown.front().second, 40);
    EXPECT_EQ(first.countdown.back().second, 0);
    EXPECT_EQ(first.countdown.size(), 41u) << "each second shown once, none skipped or negative";
    EXPECT_EQ(first.cause, PuzzleOutcome::OUT_OF_TIME);
    EXPECT_TRUE(first.backOnTheMap);
    EXPECT_TRUE(first.potionBack);
    EXPECT_EQ(first.xp, 0) << "a defeat earns nothing";
    EXPECT_EQ(first.solved, 0);
    EXPECT_FALSE(hub->getCurrentMapTile()->isSolved());

    TearDown();
    SetUp();
    const Run second = playStorm();
    EXPECT_TRUE(second == first);
    EXPECT_EQ(second.defeatFrame, first.defeatFrame);
}

}  // namespace
