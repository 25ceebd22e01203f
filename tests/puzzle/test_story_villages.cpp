// The story's two village defences: their boards, starts, Eidolons of one hit point and rewards;
// the first village won only when every Eidolon is gone, the home village over after six turns;
// and what the player and the elder say as the turns go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/kit/Create.h"
#include "game/items/Item.h"
#include "puzzle/PuzzleLogicFixture.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/kinds/StoryPuzzles.h"
#include "puzzle/popins/PuzzlePopInManager.h"

namespace {

using PopIn = PuzzleNarrativePopIn;

class StoryVillageTest : public gftest::PuzzleLogicTest {
protected:
    void SetUp() override {
        PuzzleLogicTest::SetUp();
        startGame(6);
    }
    template <class Village>
    Village* village() {
        auto* made = launch(new Village());
        made->setPlayerSource([this] { return player; });
        return made;
    }
    std::vector<std::string> eidolons() const {
        std::vector<std::string> found;
        for (PuzzleCreature* creature : current()->getCreatures()) {
            auto* golem = dynamic_cast<Golem*>(creature);
            found.push_back(std::to_string(golem->color) + " " + golem->getGridPosition().toString() + " " +
                            std::to_string(golem->health) + (golem->isStationary ? " still" : ""));
        }
        return found;
    }
    std::vector<std::string> said() const {
        std::vector<std::string> texts;
        for (PopIn* remark : current()->getPopInManager()->getNarrativePopIns())
            texts.push_back(std::to_string(remark->type) + " " + remark->text + " " + std::to_string(remark->milliseconds));
        return texts;
    }
    // One turn of the player; the Eidolons stay where they are (frozen), so no defeat cuts it short.
    void playTurn() {
        current()->freezeAllCreatures(1);
        current()->endPlayerTurn();
        seconds(1.5f);
        current()->checkPuzzleEndCondition();
    }
};

TEST_F(StoryVillageTest, EachVillageHasItsBoardStartEidolonsAndReward) {
    const std::string b = std::to_string(Golem::Blue) + " ", y = std::to_string(Golem::Yellow) + " ",
                      r = std::to_string(Golem::Red) + " ";
    village<FirstVillagePuzzle>();
    EXPECT_EQ(current()->getAuthoredPuzzleType(), AuthoredPuzzle::FIRST_VILLAGE);
    EXPECT_EQ(current()->getPuzzleType(), PuzzleType::VILLAGE_ATTACK);
    EXPECT_EQ(current()->getPlayerStartSpot(), ZelbarGridPosition(4, 2));
    EXPECT_EQ(eidolons(), (std::vector<std::string>{b + "(1, 4) 1", b + "(2, 5) 1", b + "(6, 4) 1", b + "(7, 2) 1",
                                                    b + "(7, 0) 1", b + "(1, 1) 1"}));
    EXPECT_FALSE(current()->hasTurnCountdown());
    EXPECT_EQ(current()->getSpecialReward(), nullptr);

    StateManager::_instance->hasVisitedVillage = true;  // the first village is behind the player
    village<YourVillagePuzzle>();
    EXPECT_EQ(current()->getAuthoredPuzzleType(), AuthoredPuzzle::YOUR_VILLAGE);
    EXPECT_EQ(current()->getPuzzleType(), PuzzleType::VILLAGE_ATTACK);
    EXPECT_EQ(current()->getPlayerStartSpot(), ZelbarGridPosition(4, 2));
    EXPECT_EQ(eidolons(), (std::vector<std::string>{b + "(3, 5) 1", b + "(4, 0) 1", y + "(8, 6) 1", y + "(7, 0) 1",
                                                    r + "(0, 1) 1", r + "(1, 3) 1"}));
    EXPECT_EQ(current()->getTurnLimit(), 6);
    ASSERT_NE(current()->getSpecialReward(), nullptr);
    EXPECT_EQ(current()->getSpecialReward()->getType(), Item::MapItem);
    EXPECT_EQ(current()->getSpecialReward()->getPower(), -1) << "the world map";
}

// However many turns go by, the first village holds until its last Eidolon is destroyed. The
// player resolves to stop them after the first turn and, with all six still there after the
// second, sees that the power can destroy them.
TEST_F(StoryVillageTest, TheFirstVillageIsWonOnlyWithEveryEidolonGone) {
    village<FirstVillagePuzzle>();
    beginPuzzle();
    for (int turn = 1; turn <= 8; ++turn) {
        playTurn();
        EXPECT_FALSE(current()->hasEnded()) << turn;
    }
    const std::string portrait = std::to_string(player->getIsMale() ? PopIn::PLAYER_MALE : PopIn::PLAYER_FEMALE) + " ";
    EXPECT_EQ(said(), (std::vector<std::string>{portrait + FirstVillagePuzzle::STOP_THEM + " 3000",
                                                portrait + FirstVillagePuzzle::USE_THE_POWER + " 3000"}));
    killAllCreatures();
    current()->checkPuzzleEndCondition();
    EXPECT_TRUE(current()->hasEnded());
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
    EXPECT_EQ(current()->getOutcomeMessage(), "1/1 houses saved");
}

TEST_F(StoryVillageTest, TheSecondRemarkOfTheFirstVillageWaitsForAllSixToStand) {
    village<FirstVillagePuzzle>();
    beginPuzzle();
    playTurn();
    dynamic_cast<Golem*>(current()->getCreatures().front())->takeDamage(LETHAL_DAMAGE);
    playTurn();
    EXPECT_EQ(said().size(), 1u) << "one Eidolon is already gone";
}

// The home village ends after its sixth turn with whatever houses stand; the elder speaks after
// the first turn and tells them to fall back after the fifth.
TEST_F(StoryVillageTest, TheHomeVillageEndsAfterSixTurnsWithTheEldersTwoRemarks) {
    StateManager::_instance->hasVisitedVillage = true;
    village<YourVillagePuzzle>();
    beginPuzzle();
    for (int turn = 1; turn <= 6; ++turn) {
        EXPECT_FALSE(current()->hasEnded()) << turn;
        playTurn();
    }
    EXPECT_TRUE(current()->hasEnded());
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
    EXPECT_EQ(current()->getCreatures().size(), 6u) << "none destroyed, and the defence is over all the same";
    const std::string elder = std::to_string(PopIn::CHARACTER_0) + " ";
    EXPECT_EQ(said(), (std::vector<std::string>{elder + YourVillagePuzzle::TRAGEDY + " 3000",
                                                elder + YourVillagePuzzle::RETREAT + " 3000"}));
}

TEST_F(StoryVillageTest, ARestartBuildsTheSameVillageAgain) {
    StateManager::_instance->hasVisitedVillage = true;
    village<YourVillagePuzzle>();
    const std::vector<std::string> board = gftest::boardPicture(*current());
    const std::vector<std::string> first = eidolons();
    launch(current()->cloneAsNew());
    EXPECT_NE(dynamic_cast<YourVillagePuzzle*>(current()), nullptr);
    EXPECT_EQ(gftest::boardPicture(*current()), board);
    EXPECT_EQ(eidolons(), first);
    EXPECT_EQ(current()->getTurnLimit(), 6);
}

}  // namespace
