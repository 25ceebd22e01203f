// The tutorial and shrine kinds: the tutorial chain and its value rules, the shrine floors by
// shrine and floor, the ascent floor by floor (saved and loaded) to the summit, and the summit's
// portals paired with its switches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/files/FileUtils.h"
#include "frame/kit/Create.h"
#include "frame/values/Element.h"
#include "game/items/Item.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/creatures/RusherGolem.h"
#include "puzzle/kinds/ShrinePuzzles.h"
#include "puzzle/kinds/TutorialPuzzle.h"
#include "world/WorldTile.h"
#include "support/GameTest.h"

using Cells = std::vector<ZelbarGridPosition>;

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

// Board 1 stands two guardians in the player's way: one dashing down from (6, 5), one up from
// (3, 2); no other tutorial board has any creature. Board 5 alone rewards its win with a Balance
// Crystal (asked for with power 1; a consumable reports power 0 whatever it is given).
TEST_F(StoryPuzzleTest, TheFirstTutorialBoardHasItsTwoGuardiansAndTheFifthItsReward) {
    for (int board = A::BLUE_TUTORIAL_1; board <= A::BLUE_TUTORIAL_6; ++board) {
        TutorialPuzzle puzzle{A::Type(board)};
        puzzle.generate();
        std::vector<std::pair<ZelbarGridPosition, bool>> guardians;
        for (PuzzleCreature* creature : puzzle.getCreatures())
            if (auto* guardian = dynamic_cast<GuardianGolem*>(creature))
                guardians.emplace_back(guardian->getGridPosition(), guardian->rushesDown);
        if (board == A::BLUE_TUTORIAL_1) {
            EXPECT_EQ(puzzle.getCreatures().size(), 2u);
            EXPECT_EQ(guardians, (std::vector<std::pair<ZelbarGridPosition, bool>>{{{6, 5}, true}, {{3, 2}, false}}));
        } else {
            EXPECT_TRUE(puzzle.getCreatures().empty()) << "board " << board;
        }
        Item* reward = puzzle.getSpecialReward();
        if (board == A::BLUE_TUTORIAL_5) {
            ASSERT_NE(reward, nullptr);
            EXPECT_EQ(reward->getType(), Item::ItemType(TutorialPuzzle::BALANCE_CRYSTAL_TYPE));
            EXPECT_EQ(reward->getPower(), 0);
        } else {
            EXPECT_EQ(reward, nullptr) << "board " << board;
        }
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

// The tag shown on a portal's look: sealed, red, yellow or blue (-1 for none).
int portalLook(const ShrineFinalPuzzle& summit, const ZelbarGridPosition& cell) {
    eng::Node* look = summit.getTileAt(cell)->getElementLayerNode();
    int shown = -1;
    for (int tag = ShrineFinalPuzzle::SEALED_TAG; tag <= ShrineFinalPuzzle::BLUE_TAG; ++tag)
        if (eng::Node* part = look->getChildByTag(tag); part && part->isVisible()) {
            EXPECT_EQ(shown, -1) << "one look at a time on " << cell.toString();
            shown = tag;
        }
    return shown;
}

std::vector<int> portalLooks(const ShrineFinalPuzzle& summit) {
    std::vector<int> looks;
    for (const ZelbarGridPosition& cell : summit.portalCells()) looks.push_back(portalLook(summit, cell));
    return looks;
}

class SummitTest : public StoryPuzzleTest {
protected:
    void SetUp() override {
        StoryPuzzleTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(gftest::gameAssetFolders());
    }
};

// Portals and switches are both counted column then row, and switch i belongs to portal i:
// lighting it seals that portal's look and only that one, and the golem that portal summons
// next is Clear even when the other portals are taken (so the draw among free portals is not
// the switch's number). A switch number with no portal seals nothing.
TEST_F(SummitTest, EachSwitchSealsThePortalOfItsOwnNumberAndMakesItSummonClear) {
    using S = ShrineFinalPuzzle;
    struct Case {
        W::TileType shrine;
        Cells portals, switches;
        std::vector<int> looks;  // before any switch
    };
    const Case cases[] = {
        {W::SHRINE_BLUE_RED,
         {{3, 2}, {3, 4}, {5, 2}, {5, 4}},
         {{0, 0}, {0, 6}, {8, 0}, {8, 6}},
         {S::BLUE_TAG, S::RED_TAG, S::RED_TAG, S::BLUE_TAG}},
        {W::SHRINE_BLUE_YELLOW,
         {{3, 3}, {4, 2}, {4, 4}, {5, 3}},
         {{0, 3}, {4, 0}, {4, 6}, {8, 3}},
         {S::YELLOW_TAG, S::BLUE_TAG, S::BLUE_TAG, S::YELLOW_TAG}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shrine));
        for (size_t lit = 0; lit < c.switches.size(); ++lit) {
            SCOPED_TRACE(lit);
            ShrineFinalPuzzle summit(c.shrine);
            summit.generate();
            ASSERT_EQ(summit.portalCells(), c.portals);
            Cells switches;
            for (const Puzzle::Switch& lock : summit.getSwitches()) switches.push_back(lock.cell);
            ASSERT_EQ(switches, c.switches);
            EXPECT_EQ(portalLooks(summit), c.looks);

            summit.onSwitchActivated(-1);
            summit.onSwitchActivated(int(c.portals.size()));
            EXPECT_EQ(portalLooks(summit), c.looks) << "no portal of that number";

            summit.setPlayerPosition(c.switches[lit]);
            summit.checkSwitchActivation();
            std::vector<int> sealed = c.looks;
            sealed[lit] = S::SEALED_TAG;
            EXPECT_EQ(portalLooks(summit), sealed);

            // Every other portal taken: the one summon comes out of the sealed portal, Clear.
            for (size_t other = 0; other < c.portals.size(); ++other)
                if (other != lit) summit.addCreatureToPuzzle(kit::createAutoreleased<Golem>(Golem::Red, false), c.portals[other]);
            const size_t before = summit.getCreatures().size();
            summit.onPhaseStarted();
            ASSERT_EQ(summit.getCreatures().size(), before + 1);
            auto* summoned = dynamic_cast<Golem*>(summit.getCreatures().back());
            ASSERT_NE(summoned, nullptr);
            EXPECT_EQ(summoned->getGridPosition(), c.portals[lit]);
            EXPECT_EQ(summoned->color, Golem::Clear);
        }
    }
}

// An unsealed portal summons its own colour; with every portal taken nothing is summoned; the
// summit summons while it has at most five creatures.
TEST_F(SummitTest, PortalsSummonTheirColourWhileTheSummitHasAtMostFiveCreatures) {
    ShrineFinalPuzzle summit(W::SHRINE_BLUE_RED);
    summit.generate();
    const Cells portals = summit.portalCells();
    ASSERT_EQ(portals.size(), 4u);
    auto place = [&summit](const ZelbarGridPosition& cell) {
        auto* golem = kit::createAutoreleased<Golem>(Golem::Red, false);
        summit.addCreatureToPuzzle(golem, cell);
        return golem;
    };
    auto lastSummoned = [&summit] { return dynamic_cast<Golem*>(summit.getCreatures().back()); };

    Golem* onPortalOne = place(portals[1]);
    place(portals[2]);
    place(portals[3]);
    summit.onPhaseStarted();
    ASSERT_EQ(summit.getCreatures().size(), 4u);
    EXPECT_EQ(lastSummoned()->getGridPosition(), portals[0]);
    EXPECT_EQ(lastSummoned()->color, Golem::Blue) << "column 3 is row 2 + 1";
    summit.onPhaseStarted();
    EXPECT_EQ(summit.getCreatures().size(), 4u) << "every portal taken";

    onPortalOne->die();  // portal 1 free, three left
    place({1, 5});
    place({7, 5});
    summit.onPhaseStarted();
    ASSERT_EQ(summit.getCreatures().size(), 6u) << "five creatures: one more";
    EXPECT_EQ(lastSummoned()->getGridPosition(), portals[1]);
    EXPECT_EQ(lastSummoned()->color, Golem::Red) << "column 3 is not row 4 + 1";

    lastSummoned()->die();  // portal 1 free again, five left
    place({1, 4});
    summit.onPhaseStarted();
    EXPECT_EQ(summit.getCreatures().size(), 6u) << "six creatures: none";
}

}  // namespace
