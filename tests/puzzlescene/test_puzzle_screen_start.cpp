// The puzzle scene's show sequence: the start overlay or its skip, the two begin steps, the
// double tap over the overlay, and the scene's place in the scene registry.
#include "frame/util/SceneRegistry.h"
#include "puzzlescene/PuzzleLogic.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzlescene/PuzzleScreenFixture.h"
#include "puzzlescene/PuzzleTimer.h"
#include "puzzlescene/StartPuzzleOverlay.h"
#include "puzzlescene/StormGraphics.h"

namespace gftest {
namespace {

TEST_F(PuzzleScreenTest, OpensWithTheStartOverlayAndThePuzzlePausedUntilItBegins) {
    PuzzleScreen* screen = open(pathfinding());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getStartOverlay(), nullptr);
    EXPECT_TRUE(screen->isStartOverlayShowing());
    EXPECT_FALSE(screen->getLogic().isRunning());
    EXPECT_FALSE(screen->isTouchEnabled());
    EXPECT_FALSE(screen->isKeypadEnabled());
    EXPECT_NE(screen->getDrawInterface(), nullptr);
    EXPECT_EQ(screen->getPuzzle()->getBoardNode()->getParent(), screen->_puzzleRoot);

    // Beginning takes two steps. The first runs within the post and removes the overlay; the
    // second, after BEGIN_STEP_DELAY, turns on touches and keys.
    post(Notifications::BEGIN_PUZZLE);
    EXPECT_EQ(screen->getStartOverlay(), nullptr);
    EXPECT_FALSE(screen->isStartOverlayShowing());
    EXPECT_TRUE(screen->isStartOverlayPending()) << "the second step waits its delay";
    EXPECT_FALSE(screen->isTouchEnabled());
    stepSeconds(PuzzleScreen::BEGIN_STEP_DELAY + FRAME);
    EXPECT_FALSE(screen->isStartOverlayPending());
    EXPECT_TRUE(screen->getLogic().isRunning());
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(screen->isKeypadEnabled());
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Player);
}

TEST_F(PuzzleScreenTest, TheOverlaysBeginIsHeardOnce) {
    PuzzleScreen* screen = open(pathfinding());
    begin();
    // Capturing starts after the first begin, so a SelectMusic line can come only from the
    // repeated post.
    eng::LogCapture log;
    post(Notifications::BEGIN_PUZZLE);
    stepSeconds(1);
    EXPECT_FALSE(log.contains("SelectMusic")) << "a second Begin Puzzle must not restart the turns";
    EXPECT_FALSE(screen->isStartOverlayPending());
}

TEST_F(PuzzleScreenTest, ASeenKindEnteredWithADoubleTapStartsAtOnce) {
    state()->setPuzzleTypeAsSeen(PuzzleTypes::PATHFINDING);
    makeHub(pathfinding());
    // The hub and the scene are made separately here, because the skip request has to be on the
    // hub before the scene is shown.
    hub->skipStartOverlay = true;
    eng::Director::getInstance()->runWithScene(PuzzleScreen::scene(hub));
    stepFrames(1);
    PuzzleScreen* screen = runningScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getStartOverlay(), nullptr);
    // The turns already run after one frame; touches are checked after BEGIN_STEP_DELAY, as in a
    // start from the overlay.
    EXPECT_TRUE(screen->getLogic().isRunning());
    EXPECT_FALSE(hub->skipStartOverlay) << "the request is used up";
    stepSeconds(PuzzleScreen::BEGIN_STEP_DELAY + FRAME);
    EXPECT_TRUE(screen->isTouchEnabled());
}

TEST_F(PuzzleScreenTest, TheSkipRequestIsClearedEvenWhenTheOverlayShows) {
    Puzzle* vault = pathfinding();
    vault->setPuzzleType(PuzzleTypes::TREASURE_VAULT);  // never seen
    makeHub(vault);
    hub->skipStartOverlay = true;
    eng::Director::getInstance()->runWithScene(PuzzleScreen::scene(hub));
    stepFrames(1);
    EXPECT_NE(runningScreen()->getStartOverlay(), nullptr);
    // A request that stayed set would also count for the next scene shown from this hub.
    EXPECT_FALSE(hub->skipStartOverlay);
}

TEST_F(PuzzleScreenTest, TheStartMayBeSkippedOnlyForASeenKindOutsideTheTutorialWithoutACountdown) {
    // One row of the rule: a kind, three conditions and the answer expected of them. The countdown
    // flag stands for a turn limit of 5, not for a clock.
    struct Case {
        const char* what;
        PuzzleTypes::Type kind;
        bool seen, tutorial, countdown, skippable;
    };
    const Case cases[] = {
        {"seen path finding", PuzzleTypes::PATHFINDING, true, false, false, true},
        {"treasure vault never seen", PuzzleTypes::TREASURE_VAULT, false, false, false, false},
        {"treasure vault seen", PuzzleTypes::TREASURE_VAULT, true, false, false, true},
        {"in the tutorial", PuzzleTypes::PATHFINDING, true, true, false, false},
        {"with a turn countdown", PuzzleTypes::PATHFINDING, true, false, true, false},
        {"tower vortex", PuzzleTypes::TOWER_VORTEX, true, false, false, false},
        {"stormy path finding", PuzzleTypes::STORMY_PATHFINDING, true, false, false, false},
        {"seen village", PuzzleTypes::VILLAGE_ATTACK, true, false, false, true},
    };
    // One puzzle serves all rows, and its kind and limit are written anew in each, since the
    // static check takes nothing but the puzzle as argument.
    Puzzle* puzzle = pathfinding();
    for (const Case& c : cases) {
        Element blue = Element::blue();
        // A kind marked as seen stays marked, so each row gets a new state; otherwise a row that
        // marks the vault would change the answer of an unseen row placed after it.
        StateManager::resetInstance();
        StateManager::createInstance(&blue);
        state()->inTutorial = c.tutorial;
        if (c.seen) state()->setPuzzleTypeAsSeen(c.kind);
        puzzle->setPuzzleType(c.kind);
        // Rows without a countdown write NO_TURN_LIMIT outright; the 5 of the turn countdown row
        // would otherwise stay and refuse the seen village row at the end.
        puzzle->setTurnLimit(c.countdown ? 5 : Puzzle::NO_TURN_LIMIT);
        EXPECT_EQ(PuzzleScreen::mayStartOverlayBeSkipped(puzzle), c.skippable) << c.what;
    }
    // This puzzle never goes into a scene or hub, so the test releases it itself.
    puzzle->release();
}

TEST_F(PuzzleScreenTest, ADoubleTapSkipsASkippableStartOverlayOnly) {
    // The unseen case has to come first, as the mark set for the seen one is not taken back.
    for (bool seen : {false, true}) {
        if (seen) state()->setPuzzleTypeAsSeen(PuzzleTypes::TREASURE_VAULT);
        Puzzle* vault = pathfinding();
        vault->setPuzzleType(PuzzleTypes::TREASURE_VAULT);
        PuzzleScreen* screen = open(vault);
        ASSERT_TRUE(screen->isStartOverlayShowing());
        const eng::Vec2 point(200, 160);
        // Two taps at one point, each pressed and released a frame apart, four frames in all, so
        // that they read as one double tap.
        for (int tap = 0; tap < 2; ++tap) {
            touches()->touchBegan(1, point);
            stepFrames(1);
            touches()->touchEnded(1, point);
            stepFrames(1);
        }
        EXPECT_EQ(screen->isStartOverlayShowing(), !seen) << (seen ? "seen kind" : "new kind");
        // Clears the first pass away, so that the second vault opens in a new scene.
        eng::Director::getInstance()->getRunningScene()->removeAllChildren();
        GameManager::resetInstance();
    }
}

TEST_F(PuzzleScreenTest, AStormyPuzzleShowsItsStormAndTheStormWarning) {
    PuzzleScreen* screen = open(stormy());
    ASSERT_NE(screen->getStorm(), nullptr);
    ASSERT_NE(screen->getTimer(), nullptr);
    EXPECT_EQ(screen->getTimer()->getText(), "STORM APPROACHING");
    EXPECT_FALSE(screen->getTimer()->isTurnsMode());
    EXPECT_EQ(screen->getTimer()->getParent(), nullptr) << "added a second after the scene shows";
    stepSeconds(PuzzleScreen::TIMER_DISPLAY_DELAY + FRAME);
    EXPECT_EQ(screen->getTimer()->getParent(), screen);
}

TEST_F(PuzzleScreenTest, ATurnCountdownShowsTheTurnsLeftInTurnsMode) {
    Puzzle* puzzle = pathfinding();
    puzzle->setPuzzleType(PuzzleTypes::VILLAGE_ATTACK);
    puzzle->setTurnLimit(5);
    PuzzleScreen* screen = open(puzzle);
    ASSERT_NE(screen->getTimer(), nullptr);
    EXPECT_EQ(screen->getTimer()->getText(), "VILLAGE UNDER ATTACK");
    EXPECT_TRUE(screen->getTimer()->isTurnsMode());
    ASSERT_NE(screen->getTimer()->_timerLbl, nullptr);
    // Built from the puzzle's remaining turns and not from the limit of 5, so label and puzzle
    // must agree even if the two numbers differ.
    EXPECT_EQ(screen->getTimer()->_timerLbl->getString(),
              PuzzleTimer::turnsText(screen->getPuzzle()->getTurnsRemaining()));
}

TEST_F(PuzzleScreenTest, APuzzleWithoutTimerOrCountdownHasNoDisplayOrStorm) {
    PuzzleScreen* screen = open(pathfinding());
    EXPECT_EQ(screen->getTimer(), nullptr);
    EXPECT_EQ(screen->getStorm(), nullptr);
}

TEST_F(PuzzleScreenTest, TheRegistryBuildsThePuzzleSceneForItsName) {
    makeHub(pathfinding());
    // The registry creates scenes by name alone, so the hub reaches the factory through this
    // static, which must be set before create().
    PuzzleScreen::_manager = hub;
    PuzzleScreen::registerScene();
    ASSERT_TRUE(SceneRegistry::hasFactory(ZelbarEnums::PUZZLE));
    eng::Scene* scene = SceneRegistry::create(ZelbarEnums::PUZZLE);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<PuzzleScreen*>(scene->getChildren()[0]), nullptr);
    // Empties the registry, so the factory does not outlive the test that registered it.
    SceneRegistry::clear();
}

}  // namespace
}  // namespace gftest
