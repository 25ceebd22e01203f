// The tutorial and shrine kinds: the tutorial chain and its value rules, the shrine floors by
// shrine and floor, the ascent floor by floor (saved and loaded) to the summit, and the summit's
// portals paired with its switches.
#include <gtest/gtest.h>

#include <memory>

#include "frame/values/Element.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "puzzle/kinds/ShrinePuzzles.h"
#include "puzzle/kinds/TutorialPuzzle.h"
#include "world/WorldTile.h"
#include "support/GameTest.h"

namespace {

using A = AuthoredPuzzle;
using W = WorldTile;

class StoryPuzzleTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        newGame();
    }
    void TearDown() override {
        StateManager::resetInstance();
        GameSaves::isNewGame = false;
        GameTest::TearDown();
    }
    static StateManager* newGame() {
        GameSaves::isNewGame = true;
        Element blue = Element::blue();
        StateManager::createInstance(&blue);
        return StateManager::_instance;
    }
    // The state saved and read back, as a reload of the game does.
    static StateManager* saveAndLoad() {
        StateManager::_instance->updateSaveData();
        const std::string saved = GameSaves::getStateSaveData();
        GameSaves::isNewGame = false;
        GameSaves::updateStateSaveData(saved);
        Element blue = Element::blue();
        StateManager::createInstance(&blue);
        return StateManager::_instance;
    }
    static StateManager* state() { return StateManager::_instance; }
};

TEST_F(StoryPuzzleTest, TheTutorialChainTakesTheBoardsInOrderAndEndsWithTheStack) {
    std::unique_ptr<Puzzle> puzzle(new TutorialPuzzle());
    std::vector<A::Type> boards{puzzle->getAuthoredPuzzleType()};
    while (Puzzle* next = puzzle->createSequentialPuzzle()) {
        puzzle.reset(next);
        boards.push_back(puzzle->getAuthoredPuzzleType());
    }
    EXPECT_EQ(boards, (std::vector<A::Type>{A::BLUE_TUTORIAL_1, A::BLUE_TUTORIAL_2, A::BLUE_TUTORIAL_3,
                                            A::BLUE_TUTORIAL_4, A::BLUE_TUTORIAL_5, A::BLUE_TUTORIAL_6}));
    std::unique_ptr<Puzzle> copy(puzzle->cloneAsNew());
    EXPECT_EQ(copy->getAuthoredPuzzleType(), A::BLUE_TUTORIAL_6) << "a restart keeps its board";
    std::unique_ptr<Puzzle> afterTheEnd(new TutorialPuzzle());
    EXPECT_EQ(afterTheEnd->getAuthoredPuzzleType(), A::BLUE_TUTORIAL_1) << "never a tutorial without a board";
}

TEST_F(StoryPuzzleTest, TutorialSolvesAndRetreatsKeepTheNewPlayersValuesPlayable) {
    Player player("Ash", Element::blue(), true, 0, 2, 1);
    struct Case {
        A::Type board;
        bool solve;
        int endurance;
        int knowledge;
    };
    const Case cases[] = {
        {A::BLUE_TUTORIAL_1, true, 4, 2},  {A::BLUE_TUTORIAL_3, true, 0, 3}, {A::BLUE_TUTORIAL_2, true, 0, 2},
        {A::BLUE_TUTORIAL_1, false, 4, 3}, {A::BLUE_TUTORIAL_4, false, 0, 3},
    };
    for (const Case& c : cases) {
        player.setEndurance(0);
        player.setKnowledge(2);
        TutorialPuzzle puzzle(c.board);
        puzzle.setPlayerSource([&player] { return &player; });
        if (c.solve) puzzle.solvePuzzle();
        else puzzle.retreatFromPuzzle();
        EXPECT_EQ(player.getEndurance(), c.endurance) << c.board << (c.solve ? " solved" : " retreated");
        EXPECT_EQ(player.getKnowledge(), c.knowledge) << c.board << (c.solve ? " solved" : " retreated");
        if (!c.solve) EXPECT_EQ(puzzle.getOutcome().returnMode, PuzzleOutcome::STAY_ON_TILE);
    }
}

TEST_F(StoryPuzzleTest, EachShrineHasItsThreeFloorsAndItsSummit) {
    const std::vector<std::pair<W::TileType, std::vector<A::Type>>> shrines = {
        {W::SHRINE_BLUE_RED, {A::SANCTUARY_A_FLOOR_1, A::SANCTUARY_A_FLOOR_2, A::SANCTUARY_A_FLOOR_3, A::SANCTUARY_A_SUMMIT}},
        {W::SHRINE_BLUE_YELLOW, {A::SANCTUARY_B_FLOOR_1, A::SANCTUARY_B_FLOOR_2, A::SANCTUARY_B_FLOOR_3, A::SANCTUARY_B_SUMMIT}},
        {W::SHRINE_RED_YELLOW, {A::SANCTUARY_C_FLOOR_1, A::SANCTUARY_C_FLOOR_2, A::SANCTUARY_C_FLOOR_3, A::SANCTUARY_C_SUMMIT}},
    };
    for (const auto& [shrine, boards] : shrines)
        for (int floor = 0; floor < 4; ++floor) EXPECT_EQ(ShrineBoards::boardFor(shrine, floor), boards[size_t(floor)]);
    EXPECT_EQ(ShrineBoards::boardFor(W::RUIN, 0), A::RANDOM);
    EXPECT_EQ(ShrineBoards::boardFor(W::SHRINE_BLUE_RED, 4), A::RANDOM);
    EXPECT_EQ(ShrineAscentPuzzle::create(W::RUIN), nullptr) << "no puzzle without a board";
}

// Floor n solved (the controller raises the shrine's saved floor) gives floor n + 1, the summit
// after floor 2, for every shrine; the floor survives a save and a load.
TEST_F(StoryPuzzleTest, TheAscentClimbsFloorByFloorToTheSummitThroughSavesForEveryShrine) {
    for (W::TileType shrine : {W::SHRINE_BLUE_RED, W::SHRINE_BLUE_YELLOW, W::SHRINE_RED_YELLOW}) {
        SCOPED_TRACE(int(shrine));
        newGame();
        std::unique_ptr<Puzzle> puzzle(ShrineAscentPuzzle::create(shrine));
        for (int floor = 0; floor < ShrineBoards::FLOORS; ++floor) {
            auto* ascent = dynamic_cast<ShrineAscentPuzzle*>(puzzle.get());
            ASSERT_NE(ascent, nullptr) << "floor " << floor;
            EXPECT_EQ(ascent->getFloor(), floor);
            EXPECT_EQ(ascent->getAuthoredPuzzleType(), ShrineBoards::boardFor(shrine, floor));
            EXPECT_EQ(ascent->getPuzzleType(), PuzzleType::SHRINE);
            ascent->solvePuzzle();
            EXPECT_FALSE(ascent->getOutcome().changesMapTile);
            state()->incrementShrineFloor(shrine);
            saveAndLoad();
            EXPECT_EQ(state()->getShrineFloor(shrine), floor + 1) << "saved and loaded";
            puzzle.reset(puzzle->createSequentialPuzzle());
            ASSERT_NE(puzzle, nullptr);
        }
        auto* summit = dynamic_cast<ShrineFinalPuzzle*>(puzzle.get());
        ASSERT_NE(summit, nullptr);
        EXPECT_EQ(summit->getAuthoredPuzzleType(), ShrineBoards::boardFor(shrine, ShrineBoards::FLOORS));
        EXPECT_EQ(summit->createSequentialPuzzle(), nullptr);
        std::unique_ptr<Puzzle> again(ShrineAscentPuzzle::create(shrine));
        EXPECT_NE(dynamic_cast<ShrineFinalPuzzle*>(again.get()), nullptr) << "a shrine at floor 3 gives its summit";
    }
}

TEST_F(StoryPuzzleTest, AFloorWhoseSavedFloorWasNotRaisedChainsToNothing) {
    ShrineAscentPuzzle floor(W::SHRINE_RED_YELLOW, 1);
    state()->redYellowShrineFloor = 1;
    floor.solvePuzzle();
    EXPECT_EQ(floor.createSequentialPuzzle(), nullptr) << "never the same floor again";
    state()->redYellowShrineFloor = 2;
    std::unique_ptr<Puzzle> next(floor.createSequentialPuzzle());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getAuthoredPuzzleType(), A::SANCTUARY_C_FLOOR_3);
}

}  // namespace
