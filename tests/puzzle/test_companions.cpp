// The companion's board components and the new-element mini tutorial: where the boss companion
// comes in from, her hit points and her leaving, the trapped companion's walks, the mini
// tutorial's remarks and pointer, and that none of them is reached by a post or a timer once it
// is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Create.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"
#include "frame/values/Notifications.h"
#include "game/state/StateManager.h"
#include "puzzle/components/HannaComponent.h"
#include "puzzle/components/NewElementMiniTutorial.h"
#include "puzzle/components/SolarFlare.h"
#include "puzzle/components/TrappedHanaComponent.h"
#include "support/GameTest.h"
#include "PuzzleTestSupport.h"

namespace {

using T = PuzzleTile;
using gftest::PuzzlePtr;
using gftest::TestPuzzle;

// Plays the companion components on an empty board, turn by turn, and checks where they stand,
// what they say and what they leave behind. A test usually hands a component to the puzzle through
// add(), sets the player's cell or the current phase, and then either calls turnUpdate() to look
// at the middle of a turn or componentTurn() to run it to its end. Timers live in the director and
// movement in the component's update, so both clocks have to advance. The last two tests destroy
// components in the middle of a hit and look for leftover observers, timers and nodes.
class CompanionTest : public gftest::BoardArtTest {
protected:
    void SetUp() override {
        BoardArtTest::SetUp();
        puzzle = emptyBoard();
    }
    void TearDown() override {
        // The puzzle and the components it holds go first, while the fixture they were built on is
        // still up.
        puzzle.reset();
        PuzzleTest::TearDown();
    }
    // The puzzle keeps its own reference, so the one from new is given up here. The returned
    // pointer is borrowed and lasts only as long as the puzzle holds the component.
    template <class C>
    C* add(C* made) {
        puzzle->addComponent(made);
        made->release();
        return made;
    }
    // Frames of the director (timers) and of the puzzle (the component's per-frame update).
    void seconds(float s) {
        // The director steps first, so a timer that fires is already visible to the component's
        // update in the same frame.
        for (float t = 0; t < s; t += gftest::FRAME) {
            gftest::stepFrames(1);
            puzzle->update(gftest::FRAME);
        }
    }
    // Its turn, then frames until it has finished it (a component the puzzle does not hold gets
    // its frames here).
    void componentTurn(PuzzleComponent* component) {
        const std::vector<PuzzleComponent*> held = puzzle->getComponents();
        // A held component is already updated through the puzzle; a second update in the same
        // frame would run it at double speed.
        const bool inPuzzle = std::find(held.begin(), held.end(), component) != held.end();
        component->turnUpdate();
        // The cap turns a component that never finishes into a failed check instead of an endless
        // loop. One that finishes inside turnUpdate() uses no frames at all.
        for (int frame = 0; frame < 300 && !component->finishedUpdating(); ++frame) {
            seconds(gftest::FRAME);
            if (!inPuzzle) component->update(gftest::FRAME);
        }
        // A failed ASSERT leaves only this helper, so the calling test carries on after it.
        ASSERT_TRUE(component->finishedUpdating());
    }
    // The number in front is the pop-in type's enum value, so the expected strings below depend on
    // the order of that enum.
    std::vector<std::string> said() const {
        std::vector<std::string> texts;
        for (PuzzleNarrativePopIn* popIn : puzzle->getPopInManager()->getNarrativePopIns())
            texts.push_back(std::to_string(popIn->type) + " " + popIn->text);
        return texts;
    }

    PuzzlePtr puzzle;
};

// The side is the direction she moves in, not the edge she comes from: UP means from below.
// Columns run 0 to 8 and rows 0 to 6, and she waits two cells outside, so from the right she waits
// at column 10 and warns at column 8.
struct SideCase {
    ZelbarGridPosition player;
    ZelbarEnums::directions side;
    ZelbarGridPosition waiting, warning;
};

// The nearest edge wins, and a tie with the top goes to the left or right edge. For (1, 5) the
// left and the top are both 1 away, so she comes from the left; for (5, 4) the top is 2 away and
// the right 3, so she comes from above.
TEST_F(CompanionTest, TheBossComesInFromTheSideNearerThePlayerAndWarnsOnTheEdgeCell) {
    const SideCase cases[] = {
        {{4, 3}, ZelbarEnums::UP, {4, -2}, {4, 0}},       // far from the sides: from below
        {{4, 6}, ZelbarEnums::DOWN, {4, 8}, {4, 6}},      // near the top: from above
        {{7, 6}, ZelbarEnums::DOWN, {7, 8}, {7, 6}},
        {{1, 5}, ZelbarEnums::RIGHT, {-2, 5}, {0, 5}},    // a tie: from the left
        {{8, 2}, ZelbarEnums::LEFT, {10, 2}, {8, 2}},     // at the right edge: from the right
        {{7, 5}, ZelbarEnums::LEFT, {10, 5}, {8, 5}},     // a tie right of the middle
        {{5, 4}, ZelbarEnums::DOWN, {5, 8}, {5, 6}},
    };
    for (const SideCase& c : cases) {
        auto* hanna = add(new HannaComponent(puzzle.get()));
        puzzle->setPlayerPosition(c.player);
        // Her first turn keeps the starting side wherever the player is, so it has to be switched
        // off for the choice to be made.
        hanna->isFirstTurn = false;
        // Side, cell and marker are all set inside this call; no frame runs before the checks.
        hanna->turnUpdate();
        EXPECT_EQ(hanna->side, c.side) << c.player.toString();
        EXPECT_EQ(hanna->getPosition(), c.waiting) << c.player.toString();
        EXPECT_EQ(hanna->turnsUntilAttack, 0);
        eng::Node* marker = hanna->getWarningMarker();
        EXPECT_TRUE(marker->isVisible());
        EXPECT_FLOAT_EQ(marker->getRotation(), ZelbarUtilities::directionToDegrees(c.side));
        EXPECT_EQ(marker->getPosition(), ZelbarUtilities::puzzlePositionToPoint(c.warning) + eng::Vec2(20, 20))
            << c.player.toString();
    }
}

TEST_F(CompanionTest, HerFirstWarningKeepsTheStartingSideAndSheAttacksEveryThirdTurn) {
    auto* hanna = add(new HannaComponent(puzzle.get()));
    puzzle->setPlayerPosition({0, 0});  // would bring her in from the left
    EXPECT_EQ(hanna->getPosition(), HannaComponent::START_CELL);
    EXPECT_FALSE(hanna->getWarningMarker()->isVisible());
    componentTurn(hanna);
    EXPECT_EQ(hanna->side, ZelbarEnums::DOWN);
    EXPECT_TRUE(hanna->getWarningMarker()->isVisible());
    componentTurn(hanna);  // on, and the sweep
    EXPECT_FALSE(hanna->getWarningMarker()->isVisible());
    EXPECT_EQ(hanna->getPosition(), ZelbarGridPosition(8, 6));
    EXPECT_TRUE(hanna->isHannaOnscreen());
    // The count reads 1 right after an attack and 0 once a warning stands. One cycle is therefore
    // three turns: warning, attack, leaving.
    EXPECT_EQ(hanna->turnsUntilAttack, 1);
    componentTurn(hanna);  // dry ground: off again
    EXPECT_FALSE(hanna->isHannaOnscreen());
    EXPECT_EQ(hanna->getPosition(), HannaComponent::START_CELL);
    componentTurn(hanna);  // the next warning, from the player's side this time
    // (0, 0) lies on both the left and the bottom edge, and the left wins, so she moves right.
    EXPECT_EQ(hanna->side, ZelbarEnums::RIGHT);
    EXPECT_EQ(hanna->getPosition(), ZelbarGridPosition(-2, 0));
    componentTurn(hanna);
    EXPECT_EQ(hanna->getPosition(), ZelbarGridPosition(0, 0));
    EXPECT_EQ(hanna->getHitPoints(), HannaComponent::MAX_HITPOINTS);
}

TEST_F(CompanionTest, WaterOnHerCostsAHitPointAndHoldsTheTurnForASecond) {
    auto* hanna = add(new HannaComponent(puzzle.get()));
    for (int hits = 1; hits <= HannaComponent::MAX_HITPOINTS; ++hits) {
        // After a hit she survives she is off the board again, so each pass needs a new warning
        // and a new entry before water can reach her.
        componentTurn(hanna);  // warning
        componentTurn(hanna);  // on
        ASSERT_TRUE(hanna->isHannaOnscreen());
        hanna->getHannaTile()->changeElement(T::WATER, false);
        // Called directly because componentTurn() would run past the hit, and the checks below
        // need the turn while it is still held.
        hanna->turnUpdate();
        EXPECT_EQ(hanna->getHitPoints(), HannaComponent::MAX_HITPOINTS - hits);
        EXPECT_TRUE(hanna->isTakingDamage);
        EXPECT_FALSE(hanna->finishedUpdating());
        // The two waits stand on either side of the one-second hold: at 0.9 s she is still hurt,
        // at about 1.1 s no longer.
        seconds(0.9f);
        EXPECT_FALSE(hanna->finishedUpdating());
        EXPECT_TRUE(hanna->isHannaOnscreen());
        seconds(0.2f);
        EXPECT_FALSE(hanna->isTakingDamage);
        // The end of the hold does not end the turn at once: she may still have to leave the
        // board, which takes more frames.
        for (int frame = 0; frame < 60 && !hanna->finishedUpdating(); ++frame) seconds(gftest::FRAME);
        // With her last hit point gone she stays where she fell.
        EXPECT_EQ(hanna->isHannaOnscreen(), hits == HannaComponent::MAX_HITPOINTS) << hits;
    }
}

TEST_F(CompanionTest, TheTrappedCompanionWalksThreePhasesThenStays) {
    auto* hana = add(new TrappedHanaComponent({6, 4}, &puzzle->getTiles(), puzzle->getBoardNode()));
    // Water lies where her first walk ends, so finding that cell Empty after phase 0 shows that
    // she clears it.
    puzzle->getTileAt(5, 4)->changeElement(T::WATER, false);
    const ZelbarGridPosition after[] = {{5, 4}, {6, 3}, {6, 4}, {6, 4}};
    for (int phase = 0; phase < 4; ++phase) {
        // The phase decides which walk she takes, so it has to be set before her turn starts.
        PuzzleTurnManager::_currentPhase = phase;
        componentTurn(hana);
        EXPECT_EQ(hana->getPosition(), after[phase]) << phase;
        EXPECT_EQ(puzzle->getTileAt(hana->getPosition())->getType(), T::EMPTY) << phase;
    }
    // Phase 2 faced up from (6, 4): two cells on the board, the third off it.
    EXPECT_EQ(puzzle->getTileAt(6, 5)->getType(), T::EARTH);
    // She leaves Earth on rows 5 and 6 of her column; row 7 would be past the top row.
    EXPECT_EQ(puzzle->getTileAt(6, 6)->getType(), T::EARTH);
    // Phase 3 has run by now without a walk, and the facing from phase 2 remains.
    EXPECT_EQ(hana->getIcon()->getFacing(), ZelbarGridPosition(0, 1));
}

TEST_F(CompanionTest, TheMiniTutorialSpeaksByPhaseAndPowerAndDropsItsPointerOnceTheColourIsSwitched) {
    Element blue = Element::blue();
    StateManager::createInstance(&blue);
    StateManager* state = StateManager::_instance;
    struct Case {
        T::Type element;
        bool newPower;
        bool usedAnotherColour, pathCleared;
        std::vector<std::string> said;  // after phases 0 to 4
        bool pointer;
    };
    // A new power brings an introduction, a switch line and the pointer, and having used another
    // colour drops only the switch line. Without a new power the player gives two hints and gets
    // no pointer, and a cleared path drops the second hint.
    const Case cases[] = {
        {T::EARTH, true, false, false,
         {"2 " + std::string(NewElementMiniTutorial::RED_INTRODUCTION), "2 " + std::string(NewElementMiniTutorial::RED_SWITCH)},
         true},
        {T::LIGHT, true, false, false,
         {"1 " + std::string(NewElementMiniTutorial::YELLOW_INTRODUCTION),
          "1 " + std::string(NewElementMiniTutorial::YELLOW_SWITCH)},
         true},
        {T::LIGHT, true, true, false, {"1 " + std::string(NewElementMiniTutorial::YELLOW_INTRODUCTION)}, true},
        {T::EARTH, false, false, false,
         {"6 " + std::string(NewElementMiniTutorial::OTHER_ELEMENTS_HINT),
          "6 " + std::string(NewElementMiniTutorial::ANOTHER_PATH_HINT)},
         false},
        {T::EARTH, false, false, true, {"6 " + std::string(NewElementMiniTutorial::OTHER_ELEMENTS_HINT)}, false},
    };
    for (const Case& c : cases) {
        PuzzlePtr fresh = generated(new TestPuzzle(7, difficulty(0, 0, 0, 0)));
        // The previous puzzle stays in fresh until this pass ends. Its tutorial may still hear the
        // posts below, but it was given the old puzzle's pop-in manager, and said() reads the new
        // one.
        puzzle.swap(fresh);
        // All cases share one state object, and each pass with a pointer ends with the switched
        // flag set, so both flags are written again here.
        state->hasUsedAnotherColorPiece = c.usedAnotherColour;
        state->elementSwitchedThisPuzzle = false;
        auto* tutorial = add(new NewElementMiniTutorial(c.element, c.newPower, puzzle->getPopInManager()));
        // The tutorial registers as it is constructed, so this post has to come after add() to be
        // heard.
        if (c.pathCleared) eng::NotificationCenter::getInstance()->postNotification(Notifications::PATH_CLEARED);
        for (int phase = 0; phase <= NewElementMiniTutorial::ANOTHER_PATH_PHASE; ++phase) {
            PuzzleTurnManager::_currentPhase = phase;
            eng::NotificationCenter::getInstance()->postNotification(Notifications::PHASE_STARTED);
        }
        EXPECT_EQ(said(), c.said) << c.element << " " << c.newPower;
        PuzzleNarrativePopIn* pointer = tutorial->getPointerPopIn();
        ASSERT_EQ(pointer != nullptr, c.pointer);
        if (!pointer) continue;
        EXPECT_EQ(pointer->type, PuzzleNarrativePopIn::SLIDE_VERTICAL_POINTER);
        tutorial->update(gftest::FRAME);
        EXPECT_EQ(tutorial->getPointerPopIn(), pointer);  // not switched yet
        state->elementSwitchedThisPuzzle = true;
        // The flag alone removes nothing: the tutorial reads it in its update, so the pointer goes
        // on the next frame.
        tutorial->update(gftest::FRAME);
        EXPECT_EQ(tutorial->getPointerPopIn(), nullptr);
        // The pop-in is only marked at this point, which is why it can still be read after the
        // tutorial has dropped it.
        EXPECT_TRUE(pointer->destroying);
    }
}

TEST_F(CompanionTest, TheMiniTutorialSpeaksToAMalePlayerWithHisPortrait) {
    // This changes the speaker's number to 7, where the table above expects 6 for the same hint.
    AudioStatic::manager()->playerIsMale = true;
    add(new NewElementMiniTutorial(T::EARTH, false, puzzle->getPopInManager()));
    PuzzleTurnManager::_currentPhase = 0;
    eng::NotificationCenter::getInstance()->postNotification(Notifications::PHASE_STARTED);
    EXPECT_EQ(said(), std::vector<std::string>{"7 " + std::string(NewElementMiniTutorial::OTHER_ELEMENTS_HINT)});
}

// Every registration and one-shot timer goes with the component: a post or a timer after the
// puzzle let it go reaches nothing of it.
TEST_F(CompanionTest, AComponentLetGoLeavesNoRegistrationOrTimerBehind) {
    auto* center = eng::NotificationCenter::getInstance();
    const char* names[] = {Notifications::PHASE_STARTED, Notifications::PATH_CLEARED, Notifications::ROCK_DESTROYED,
                           Notifications::TURN_ENDED, Notifications::TURN_STARTED};
    std::vector<size_t> before;
    // Others may observe the same names, so the counts are compared with this starting point and
    // not with zero.
    for (const char* name : names) before.push_back(center->observerCount(name));

    // None of the three is added to the puzzle, so the test holds the only lasting reference and
    // release() below destroys them.
    auto* tutorial = new NewElementMiniTutorial(T::EARTH, true, puzzle->getPopInManager());
    auto* flare = new SolarFlare(puzzle.get(), ZelbarEnums::RIGHT, SolarFlare::GENERATED_COUNTDOWN);
    auto* hanna = new HannaComponent(puzzle.get());
    EXPECT_TRUE(center->isObserving(tutorial, Notifications::PHASE_STARTED));
    EXPECT_TRUE(center->isObserving(tutorial, Notifications::PATH_CLEARED));
    EXPECT_TRUE(center->isObserving(flare, Notifications::ROCK_DESTROYED));
    // Her hit timer is running when she goes.
    for (int turn = 0; turn < 2; ++turn) componentTurn(hanna);
    hanna->getHannaTile()->changeElement(T::WATER, false);
    hanna->turnUpdate();
    EXPECT_TRUE(eng::Director::getInstance()->getScheduler()->isScheduled(
        GF_TIMER(HannaComponent::onFinishTakingDamage), hanna));
    const size_t boardChildren = puzzle->getBoardNode()->getChildren().size();

    eng::LogCapture log;  // a debug build reports a holder still holding a dying object
    tutorial->release();
    flare->release();
    hanna->release();
    EXPECT_FALSE(log.contains("destroyed while")) << log.gameLog();
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(center->observerCount(names[i]), before[i]) << names[i];
    EXPECT_FALSE(eng::Director::getInstance()->getScheduler()->isScheduled(
        GF_TIMER(HannaComponent::onFinishTakingDamage), hanna));
    // Her token and her warning marker left the board with her.
    EXPECT_EQ(puzzle->getBoardNode()->getChildren().size(), boardChildren - 3);
    // A registration left behind would make these posts call into a destroyed object.
    center->postNotification(Notifications::PHASE_STARTED);
    center->postNotification(Notifications::ROCK_DESTROYED);
    // Long enough for the one-second hit timer to have fired if it were still scheduled.
    seconds(1.5f);
}

TEST_F(CompanionTest, APuzzleFreedWhileTheBossTakesAHitLeavesNoTimer) {
    auto* hanna = add(new HannaComponent(puzzle.get()));
    for (int turn = 0; turn < 2; ++turn) componentTurn(hanna);
    hanna->getHannaTile()->changeElement(T::WATER, false);
    hanna->turnUpdate();
    eng::LogCapture log;
    // add() gave up the test's reference, so freeing the puzzle destroys her too, with her hit
    // timer still running.
    puzzle.reset();
    EXPECT_FALSE(log.contains("destroyed while")) << log.gameLog();
    // hanna points at a destroyed object by now: it may serve as the key of the lookup but must
    // not be read through.
    EXPECT_FALSE(eng::Director::getInstance()->getScheduler()->isScheduled(
        GF_TIMER(HannaComponent::onFinishTakingDamage), hanna));
    // Only the director is stepped, because seconds() would also update the puzzle, which is gone.
    gftest::stepFrames(90);
}

}  // namespace
