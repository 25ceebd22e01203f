// The story puzzles with the companion: her rescue from the island (her remarks by phase, her
// protest and shake when a piece lands on her, the win next to her) and the fight against her
// (the remarks as she is hurt, the player's line late in an unhurt fight, the ends).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Element.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/HannaComponent.h"
#include "puzzle/components/TrappedHanaComponent.h"
#include "puzzle/kinds/StoryPuzzles.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "support/GameTest.h"
#include "PuzzleTestSupport.h"

namespace {

using PopIn = PuzzleNarrativePopIn;

class CompanionPuzzleTest : public gftest::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(gftest::gameAssetFolders());
        AudioStatic::initSoundNow();
    }
    void TearDown() override {
        puzzle.reset();
        PuzzleTest::TearDown();
    }
    template <class P>
    P* make() {
        auto* made = new P();
        puzzle.reset(made);
        made->generate();
        return made;
    }
    void startPhase(int phase) {
        PuzzleTurnManager::_currentPhase = phase;
        puzzle->onPhaseStarted();
    }
    // Every remark made so far, oldest first: "type text".
    std::vector<std::string> said() const {
        std::vector<std::string> texts;
        for (const auto& popIn : puzzle->getPopInManager()->getPopIns())
            texts.push_back(std::to_string(popIn->type) + " " + popIn->text);
        return texts;
    }
    static std::string line(PopIn::PopInType speaker, const char* text) { return std::to_string(speaker) + " " + text; }

    gftest::PuzzlePtr puzzle;
};

TEST_F(CompanionPuzzleTest, TheRescueStandsHerOnTheIslandWithTheHiddenGoalUnderHer) {
    SaveHanaPuzzle* rescue = make<SaveHanaPuzzle>();
    EXPECT_EQ(rescue->getAuthoredPuzzleType(), AuthoredPuzzle::STORY_RIVER_RESCUE);
    EXPECT_EQ(rescue->getPuzzleType(), PuzzleType::PATHFINDING);
    EXPECT_EQ(rescue->getDescription(), "HANA is trapped, she needs your help!");
    ASSERT_NE(rescue->getHana(), nullptr);
    EXPECT_EQ(rescue->getHana()->getPosition(), ZelbarGridPosition(6, 4));
    EXPECT_EQ(rescue->getGoalTile(), rescue->getTileAt(6, 4));
    ASSERT_NE(rescue->getGoalTile()->getItem(), nullptr);
    EXPECT_FALSE(rescue->getGoalTile()->getItem()->getNode()->isVisible());
    EXPECT_EQ(rescue->getPlayerStartSpot(), ZelbarGridPosition(0, 1)) << "the board's own start";
}

TEST_F(CompanionPuzzleTest, TheRescuedCompanionCallsInTheFirstPhaseAndComplainsInTheThird) {
    make<SaveHanaPuzzle>();
    for (int phase = 0; phase < 5; ++phase) startPhase(phase);
    EXPECT_EQ(said(), (std::vector<std::string>{line(PopIn::RED_COMPANION, SaveHanaPuzzle::FETCH_ME),
                                                line(PopIn::RED_COMPANION, SaveHanaPuzzle::USELESS_POWERS)}));
    EXPECT_EQ(puzzle->getPopInManager()->getNarrativePopIns().back()->milliseconds, 5000);
}

// A piece that lands on her: she protests the first time only, shakes each time, and her ground
// is Empty again; a turn that left her ground alone says nothing.
TEST_F(CompanionPuzzleTest, APieceOnTheCompanionMakesHerProtestOnceAndClearsHerGroundEachTime) {
    SaveHanaPuzzle* rescue = make<SaveHanaPuzzle>();
    PuzzleTile* under = rescue->getHana()->tileUnder();
    ASSERT_NE(under, nullptr);
    rescue->onPlayerTurnEnded();
    EXPECT_TRUE(said().empty());
    for (PuzzleTile::Type piece : {PuzzleTile::WATER, PuzzleTile::EARTH}) {
        under->changeElementWithPower(piece, false);
        rescue->onPlayerTurnEnded();
        EXPECT_EQ(under->getType(), PuzzleTile::EMPTY) << piece;
        eng::AnimationManager* looks = eng::getAnimationManager(rescue->getHana()->getIcon()->getVisualNode());
        ASSERT_NE(looks, nullptr);
        EXPECT_EQ(looks->getRunningTimelineName(), CharacterIcon::SHAKE_TIMELINE) << piece;
        looks->play(CharacterIcon::DEFAULT_TIMELINE);
    }
    EXPECT_EQ(said(), (std::vector<std::string>{line(PopIn::RED_COMPANION, "Hey! Watch it!")}));
    EXPECT_TRUE(rescue->hasComplainedOnce());
}

TEST_F(CompanionPuzzleTest, TheRescueIsWonNextToHerAndNotDiagonally) {
    struct Case {
        ZelbarGridPosition player;
        bool won;
    };
    const Case cases[] = {{{6, 3}, true}, {{7, 4}, true}, {{6, 4}, true}, {{5, 3}, false}, {{6, 2}, false}, {{0, 1}, false}};
    for (const Case& c : cases) {
        SaveHanaPuzzle* rescue = make<SaveHanaPuzzle>();
        rescue->setPlayerPosition(c.player);
        rescue->checkPuzzleEndCondition();
        EXPECT_EQ(rescue->hasEnded(), c.won) << c.player.toString();
        if (c.won) EXPECT_EQ(rescue->getOutcome().result, PuzzleOutcome::SOLVED);
    }
}

class FightTest : public CompanionPuzzleTest {
protected:
    HannaFightPuzzle* fight(bool male = true) {
        GameSaves::isNewGame = true;  // a player of its own, read from no save
        player = std::make_unique<Player>("Ash", Element::blue(), male, 6, 2, 1);
        GameSaves::isNewGame = false;
        HannaFightPuzzle* made = make<HannaFightPuzzle>();
        made->setPlayerSource([this] { return player.get(); });
        return made;
    }
    void TearDown() override {
        puzzle.reset();
        player.reset();
        CompanionPuzzleTest::TearDown();
    }
    std::unique_ptr<Player> player;
};

TEST_F(FightTest, TheFightStartsThePlayerInTheMiddleWithTheCompanionOffTheBoard) {
    HannaFightPuzzle* boss = fight();
    EXPECT_EQ(boss->getAuthoredPuzzleType(), AuthoredPuzzle::STORY_BORDER_PATROL);
    EXPECT_EQ(boss->getPuzzleType(), PuzzleType::PATHFINDING);
    EXPECT_EQ(boss->getPlayerStartSpot(), ZelbarGridPosition(4, 3));
    EXPECT_FALSE(boss->hasEntranceVisuals());
    EXPECT_TRUE(boss->usePuzzleFrameZOrderHack());
    ASSERT_NE(boss->getHana(), nullptr);
    EXPECT_EQ(boss->getHana()->getHitPoints(), HannaComponent::MAX_HITPOINTS);
    EXPECT_FALSE(boss->getHana()->isHannaOnscreen());
    std::unique_ptr<Puzzle, gftest::PuzzleRelease> again(boss->cloneAsNew());
    EXPECT_TRUE(dynamic_cast<HannaFightPuzzle*>(again.get())->getPlayerSource()) << "a restart keeps the player";
}

// She taunts at the third phase; her first hit puts that away for the lucky-hit line, her second
// for the gloves-off line; phases without a new hit say nothing.
TEST_F(FightTest, HerRemarksFollowHerHitsAndEachPutsThePreviousAway) {
    HannaFightPuzzle* boss = fight();
    startPhase(0);
    startPhase(1);
    EXPECT_TRUE(said().empty());
    startPhase(2);
    PopIn* taunt = boss->getCurrentRemark();
    ASSERT_NE(taunt, nullptr);
    EXPECT_EQ(taunt->text, HannaFightPuzzle::TAUNT);
    EXPECT_EQ(taunt->type, PopIn::RED_COMPANION);
    EXPECT_EQ(taunt->milliseconds, 5000);
    startPhase(3);
    EXPECT_EQ(boss->getCurrentRemark(), taunt) << "no hit yet";
    boss->getHana()->hitPoints = 2;
    startPhase(4);
    EXPECT_TRUE(taunt->destroying);
    PopIn* lucky = boss->getCurrentRemark();
    ASSERT_NE(lucky, nullptr);
    EXPECT_EQ(lucky->text, HannaFightPuzzle::LUCKY_HIT);
    startPhase(5);
    EXPECT_EQ(boss->getCurrentRemark(), lucky) << "the same hit counts once";
    boss->getHana()->hitPoints = 1;
    startPhase(6);
    EXPECT_TRUE(lucky->destroying);
    EXPECT_EQ(boss->getCurrentRemark()->text, HannaFightPuzzle::GLOVES_OFF);
    EXPECT_EQ(said().size(), 3u);
}

// A hit before she has said anything (or after her remark is gone) has nothing to put away: her
// line shows all the same.
TEST_F(FightTest, AHitWithNoRemarkShowingOnlyAddsHerLine) {
    HannaFightPuzzle* boss = fight();
    startPhase(0);
    boss->getHana()->hitPoints = 2;
    startPhase(1);
    ASSERT_NE(boss->getCurrentRemark(), nullptr);
    EXPECT_EQ(said(), (std::vector<std::string>{line(PopIn::RED_COMPANION, HannaFightPuzzle::LUCKY_HIT)}));
}

// Still unhurt when the tenth phase starts, the player speaks (the portrait by gender); hurt, not.
TEST_F(FightTest, ThePlayerSpeaksAtTheTenthPhaseOnlyWhileSheIsUnhurt) {
    struct Case {
        bool male;
        int hitPoints;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {true, 3, {line(PopIn::PLAYER_MALE, HannaFightPuzzle::TRAPPED)}},
        {false, 3, {line(PopIn::PLAYER_FEMALE, HannaFightPuzzle::TRAPPED)}},
        {true, 2, {}},
    };
    for (const Case& c : cases) {
        HannaFightPuzzle* boss = fight(c.male);
        startPhase(8);
        boss->getHana()->hitPoints = c.hitPoints;
        startPhase(HannaFightPuzzle::TRAPPED_PHASE);  // a hit now is no new one: she was hurt before
        std::vector<std::string> shown = said();
        if (c.hitPoints < 3) shown.erase(shown.begin());  // the lucky-hit line of that hit
        EXPECT_EQ(shown, c.said) << c.male << " " << c.hitPoints;
        if (!c.said.empty()) EXPECT_EQ(puzzle->getPopInManager()->getPopIns().back()->milliseconds, 3000);
    }
}

TEST_F(FightTest, TheFightEndsWhenSheHasNoHitPointLeftOrTheGoalIsReachedAndARetreatGoesToTheHaven) {
    HannaFightPuzzle* boss = fight();
    boss->checkPuzzleEndCondition();
    EXPECT_FALSE(boss->hasEnded());
    boss->getHana()->hitPoints = 0;
    boss->checkPuzzleEndCondition();
    EXPECT_TRUE(boss->hasEnded());
    EXPECT_EQ(boss->getOutcome().result, PuzzleOutcome::SOLVED);

    boss = fight();
    boss->onGoalReached();
    boss->checkPuzzleEndCondition();
    EXPECT_TRUE(boss->hasEnded());

    boss = fight();
    boss->retreatFromPuzzle();
    EXPECT_TRUE(boss->hasEnded());
    EXPECT_EQ(boss->getOutcome().result, PuzzleOutcome::RETREATED);
    EXPECT_EQ(boss->getOutcome().returnMode, PuzzleOutcome::TO_LAST_HAVEN);
}

}  // namespace
