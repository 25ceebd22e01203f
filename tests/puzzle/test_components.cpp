// Board components on an all-Empty board: the current's slide and its notifications, the
// void's growth, and the solar flare's countdown and wall.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Notifications.h"
#include "puzzle/components/Current.h"
#include "puzzle/components/SolarFlare.h"
#include "puzzle/components/VoidGrowth.h"
#include "support/GameTest.h"
#include "PuzzleTestSupport.h"
#include "TileFixture.h"

namespace {

using T = PuzzleTile;
using gftest::PuzzlePtr;
using gftest::TestPuzzle;

class ComponentTest : public gftest::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        std::vector<std::string> paths = gftest::gameAssetFolders();
        paths.push_back(gftest::sourcePath("tests/fixtures/layouts"));
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        AudioStatic::initSoundNow();
    }
    PuzzlePtr emptyBoard() { return generated(new TestPuzzle(7, difficulty(0, 0, 0, 0))); }
    static std::string row(const Puzzle& puzzle, int r) { return gftest::boardPicture(puzzle)[PuzzleBoard::ROWS - 1 - r]; }
    static void slide(Current& current) {
        current.turnUpdate();
        for (int frame = 0; frame < 40 && current.isAnimatingNow(); ++frame) current.update(0.05f);
    }
};

TEST_F(ComponentTest, ACurrentGivesItsTilesItsDirectionExceptBehindRocks) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(5, 3)->setType(T::ROCKS);
    Current current(ZelbarEnums::RIGHT, 3, &puzzle->getTiles());
    for (int column = 0; column < 9; ++column) {
        const bool expected = column != 5 && column != 6;
        EXPECT_EQ(puzzle->getTileAt(column, 3)->hasCurrent(), expected) << column;
    }
    EXPECT_EQ(puzzle->getTileAt(0, 3)->getCurrentDirection(), ZelbarEnums::RIGHT);
    EXPECT_EQ(current.blockedCells, std::vector<int>{5});
}

TEST_F(ComponentTest, ASlideShiftsTheLineFeedsWaterAndDropsWhatLeavesIt) {
    PuzzlePtr puzzle = emptyBoard();
    const T::Type before[] = {T::EARTH, T::LIGHT, T::FIRE, T::LIFE, T::FOG, T::ROCKS, T::EARTH, T::LIGHT, T::FIRE};
    for (int column = 0; column < 9; ++column) puzzle->getTileAt(column, 3)->setType(before[column]);
    puzzle->getTileAt(4, 3)->setItem(Item::Gold, 1);
    puzzle->getTileAt(7, 3)->setItem(Item::Jewel, 1);
    puzzle->getTileAt(8, 3)->setItem(Item::Gold, 1);
    Current current(ZelbarEnums::RIGHT, 3, &puzzle->getTiles());
    gftest::PostCounter started(Notifications::CURRENTS_START_MOVING);
    gftest::PostCounter updated(Notifications::CURRENTS_UPDATED);
    slide(current);
    EXPECT_EQ(row(*puzzle, 3), "BELFGREBL");
    EXPECT_EQ(puzzle->getTileAt(4, 3)->getItemType(), Item::NoItem);  // crushed against the Rocks
    EXPECT_EQ(puzzle->getTileAt(8, 3)->getItemType(), Item::Jewel);   // carried on; its own left the board
    EXPECT_EQ(started.posts, 1);
    EXPECT_EQ(updated.posts, 1);
    EXPECT_EQ(Current::s_animationsInProgress, 0);
}

TEST_F(ComponentTest, AnInvisibleBlockStaysAndTheCellAfterItBecomesEmpty) {
    PuzzlePtr puzzle = emptyBoard();
    const T::Type before[] = {T::INVISIBLE_BLOCK, T::LIGHT, T::INVISIBLE_BLOCK, T::LIFE, T::FOG,
                              T::EARTH, T::EARTH, T::LIGHT, T::FIRE};
    for (int column = 0; column < 9; ++column) puzzle->getTileAt(column, 3)->setType(before[column]);
    Current current(ZelbarEnums::RIGHT, 3, &puzzle->getTiles());
    slide(current);
    EXPECT_EQ(row(*puzzle, 3), "B.I.GPEEL");
}

TEST_F(ComponentTest, TwoCurrentsEndingTogetherPostCurrentsUpdatedOnce) {
    PuzzlePtr puzzle = emptyBoard();
    Current first(ZelbarEnums::RIGHT, 2, &puzzle->getTiles());
    Current second(ZelbarEnums::UP, 7, &puzzle->getTiles());
    gftest::PostCounter started(Notifications::CURRENTS_START_MOVING);
    gftest::PostCounter updated(Notifications::CURRENTS_UPDATED);
    first.turnUpdate();
    second.turnUpdate();
    EXPECT_EQ(Current::s_animationsInProgress, 2);
    EXPECT_EQ(started.posts, 1);
    for (int frame = 0; frame < 10; ++frame) {
        first.update(0.05f);
        second.update(0.05f);
    }
    EXPECT_EQ(updated.posts, 1);
    EXPECT_EQ(Current::s_animationsInProgress, 0);
}

TEST_F(ComponentTest, TheAnimationCounterStartsAtZeroWithEachPuzzleAndNeverGoesBelow) {
    {
        PuzzlePtr puzzle = emptyBoard();
        auto* current = new Current(ZelbarEnums::RIGHT, 2, &puzzle->getTiles());
        current->turnUpdate();  // the puzzle goes away mid-slide
        current->release();
    }
    EXPECT_EQ(Current::s_animationsInProgress, 0);
    Current::s_animationsInProgress = 3;  // left over from elsewhere
    PuzzlePtr next = emptyBoard();
    EXPECT_EQ(Current::s_animationsInProgress, 0);
}

TEST_F(ComponentTest, TheVoidGrowsTwoTilesOnItsBorderAndSparesANewPath) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(0, 0)->setType(T::VOID_TILE);
    puzzle->getTileAt(1, 0)->setType(T::ROCKS);  // not walkable at first
    VoidGrowth growth(puzzle.get());
    puzzle->getTileAt(1, 0)->changeElement(T::EMPTY, false);  // a path opened this phase
    growth.turnUpdate();
    EXPECT_EQ(puzzle->getTileAt(1, 0)->getType(), T::EMPTY);
    EXPECT_EQ(puzzle->getTileAt(0, 1)->getType(), T::VOID_TILE);
    EXPECT_TRUE(growth.isAnimating);
    EXPECT_FALSE(growth.finishedUpdating());
    growth.update(0.31f);
    EXPECT_TRUE(growth.finishedUpdating());
}

TEST_F(ComponentTest, ASolarFlareCountsDownFiresInItsFourthTurnAndLightsUpToTheRocks) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(4, 3)->setType(T::ROCKS);
    auto* flare = new SolarFlare(puzzle.get(), ZelbarEnums::RIGHT, SolarFlare::GENERATED_COUNTDOWN);
    puzzle->addComponent(flare);
    flare->release();
    flare->generateNodes(puzzle->getBoardNode());
    const size_t popInsBefore = puzzle->getPopInManager()->getPopIns().size();
    for (int turn = 0; turn < 3; ++turn) {
        flare->turnUpdate();
        EXPECT_FALSE(flare->isFiring) << turn;
    }
    EXPECT_EQ(puzzle->getPopInManager()->getPopIns().size(), popInsBefore + 3);
    flare->turnUpdate();
    EXPECT_TRUE(flare->isFiring);
    for (int frame = 0; frame < 200 && flare->isFiring; ++frame) flare->update(0.05f);
    EXPECT_FALSE(flare->isFiring);
    EXPECT_EQ(row(*puzzle, 3), "LLLLR....");
    EXPECT_EQ(row(*puzzle, 2), "LLLLLLLLL");
    EXPECT_EQ(flare->turnsElapsed, 0);
}

}  // namespace
