// The puzzle scene in play and at its end: the clock on the frame clock, the countdown sound and
// the storm, the turn reactions, and the won and lost endings up to the controller.
#include <typeinfo>
#include <vector>

#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/ParticleSystem.h"
#include "game/items/Item.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/creatures/SplasherGolem.h"
#include "puzzle/kinds/TimedPuzzle.h"
#include "puzzlescene/DefeatPopup.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "puzzlescene/PuzzleScreenFixture.h"
#include "hub/PuzzleSidebar.h"
#include "puzzlescene/PuzzleTimer.h"
#include "puzzlescene/StormGraphics.h"
#include "puzzlescene/input/Draw.h"
#include "hub/popups/TapToContinuePopup.h"

namespace gftest {
namespace {

constexpr const char* COUNTDOWN = "event:/FX_Puzzle/FX_Countdown";

// Adds timed runs to the scene fixture. stormyOf sets the length, opens and begins; clockChanges
// builds on it, records one run and clears its scene away again, so a test can call it more than
// once.
class PuzzleScreenPlayTest : public PuzzleScreenTest {
protected:
    // A stormy puzzle of the given length, begun.
    PuzzleScreen* stormyOf(int seconds) {
        Puzzle* puzzle = stormy();
        // The length goes in before open(), so that the scene is built and begun with it. stormy()
        // has to return a TimedPuzzle for the cast to hold.
        dynamic_cast<TimedPuzzle*>(puzzle)->duration = seconds;
        PuzzleScreen* screen = open(puzzle);
        begin();
        return screen;
    }
    // The frames (counted from the begin) at which the time left changed, over `frames` frames.
    std::vector<std::pair<int, int>> clockChanges(int frames) {
        PuzzleScreen* screen = stormyOf(60);
        // The entry for frame 0 holds the full time, so entry i is the moment the i-th second was
        // lost.
        std::vector<std::pair<int, int>> changes{{0, screen->getTimeLeft()}};
        for (int frame = 1; frame <= frames; ++frame) {
            stepFrames(1);
            // Compares with the last recorded value, so a second that lasts sixty frames adds one
            // entry.
            if (screen->getTimeLeft() != changes.back().second) changes.emplace_back(frame, screen->getTimeLeft());
            EXPECT_EQ(screen->getTimer()->_timerLbl->getString(), PuzzleTimer::clockText(screen->getTimeLeft()));
        }
        eng::Director::getInstance()->getRunningScene()->removeAllChildren();
        GameManager::resetInstance();
        return changes;
    }
};

// The timed kinds count whole seconds of the game's clock, so the first second is what is left
// of the clock's current one; every later second is exactly 60 frames of 1/60 s.
TEST_F(PuzzleScreenPlayTest, TheClockRunsOnTheFrameClockOneSecondEverySixtyFrames) {
    // The second run begins at whatever point the clock's current second has reached, so its first
    // change may fall on another frame; the later spacing must come out the same.
    for (int run = 0; run < 2; ++run) {
        const auto changes = clockChanges(200);
        // Two hundred frames hold at least three changes. With the first as late as frame 60 the
        // others come at 120 and 180, which makes four entries with the one for frame 0; a first
        // change at frame 20 gives five.
        ASSERT_GE(changes.size(), 4u);
        EXPECT_EQ(changes[0].second, 60);
        EXPECT_LE(changes[1].first, 60);
        for (size_t i = 1; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].second, 60 - int(i));
            // The gap before the first change is a part of a second, so the sixty-frame spacing is
            // checked from the second change on.
            if (i > 1) {
                EXPECT_EQ(changes[i].first - changes[i - 1].first, 60) << "run " << run;
            }
        }
    }
}

TEST_F(PuzzleScreenPlayTest, TheClockStandsStillWhileTheAppIsInTheBackground) {
    PuzzleScreen* screen = stormyOf(60);
    stepSeconds(2);
    const int before = screen->getTimeLeft();
    post(Notifications::APP_DID_ENTER_BACKGROUND);
    stepSeconds(5);
    post(Notifications::APP_WILL_ENTER_FOREGROUND);
    // One frame after the return lets the clock update; if it charged the five seconds away, it
    // would show here.
    stepFrames(1);
    EXPECT_EQ(screen->getTimeLeft(), before);
}

TEST_F(PuzzleScreenPlayTest, TheCountdownSoundsAtTenSecondsAndTheStormIsFullWhenTimeIsUp) {
    PuzzleScreen* screen = stormyOf(12);
    StormGraphics* storm = screen->getStorm();
    ASSERT_NE(storm, nullptr);
    ASSERT_NE(storm->getActiveParticles(), nullptr);
    EXPECT_FLOAT_EQ(storm->getActiveParticles()->getEmissionRate(), storm->getStartRate());
    while (screen->getTimeLeft() > 10) stepFrames(1);
    EXPECT_EQ(started(COUNTDOWN), 1u) << "the frame that reaches 10 s starts it";
    EXPECT_TRUE(screen->getTimer()->hasAlerted());
    const float midRate = storm->getActiveParticles()->getEmissionRate();
    // At ten seconds the rate has not moved yet; the growth is seen in the next check, at five
    // seconds.
    EXPECT_FLOAT_EQ(midRate, storm->getStartRate());
    while (screen->getTimeLeft() > 5) stepFrames(1);
    EXPECT_EQ(started(COUNTDOWN), 1u) << "the rest of that second starts it no more";
    EXPECT_GT(storm->getActiveParticles()->getEmissionRate(), midRate);
    eng::LogCapture log;
    // One second more than is left, so the clock must stop at zero and not run below it.
    stepSeconds(6);
    EXPECT_EQ(screen->getTimeLeft(), 0);
    EXPECT_FLOAT_EQ(storm->getActiveParticles()->getEmissionRate(), storm->getFullRate());
    EXPECT_TRUE(screen->getPuzzle()->isDefeated());
}

TEST_F(PuzzleScreenPlayTest, ALostPuzzleShowsTheDefeatPopupAndItsClosingResolvesThePuzzle) {
    PuzzleScreen* screen = stormyOf(2);
    stepSeconds(2.5f);
    ASSERT_TRUE(screen->getPuzzle()->isDefeated());
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_LOCKED);
    EXPECT_FALSE(screen->getLogic().isRunning());
    stepSeconds(PuzzleScreen::DEFEAT_POPUP_DELAY + FRAME);
    DefeatPopup* popup = childOfRunningScene<DefeatPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(screen->getPuzzle()->getOutcome().causeOfDefeat, PuzzleOutcome::OUT_OF_TIME);
    // With the popup still open no map may be built: the way out waits for the tap.
    EXPECT_EQ(mapScenesBuilt, 0);
    // The tap is sent after the popup's own continue delay, and the map is looked for after its
    // close delay; the extra frames carry the steps past each limit.
    stepSeconds(TapToContinuePopup::CONTINUE_DELAY + FRAME);
    popup->onTapToContinueBtnTapped();
    stepSeconds(TapToContinuePopup::CLOSE_DELAY + 2 * FRAME);
    EXPECT_EQ(mapScenesBuilt, 1) << "a lost random puzzle heads back to the map";
}

TEST_F(PuzzleScreenPlayTest, AWonPuzzleShowsTheEndOverlayAfterItsDelayAndItsClosingResolves) {
    PuzzleScreen* screen = open(pathfinding());
    begin();
    post(Notifications::LAUNCH_END_PUZZLE_OVERLAY);
    // Checked with no frame stepped: the post itself must not build the overlay, which waits out
    // its delay.
    EXPECT_EQ(screen->getEndOverlay(), nullptr);
    stepSeconds(PuzzleScreen::END_OVERLAY_DELAY + FRAME);
    ASSERT_NE(screen->getEndOverlay(), nullptr);
    EXPECT_EQ(screen->getEndOverlay()->getParent(), screen);
    EXPECT_TRUE(screen->isEndOverlayShowing());
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_LOCKED);
    EXPECT_FALSE(screen->getLogic().isRunning());
    post(Notifications::LAUNCH_END_PUZZLE_OVERLAY);
    post(Notifications::LAUNCH_DEFEAT_OVERLAY);
    stepSeconds(1);
    EXPECT_EQ(childOfRunningScene<DefeatPopup>(), nullptr) << "an ended puzzle hears no second ending";
    // Here the map is built within the post, with no frame stepped between, unlike the lost
    // ending, which goes through the popup's close delay.
    post(Notifications::CLOSED_END_PUZZLE_OVERLAY);
    EXPECT_FALSE(screen->isEndOverlayShowing());
    EXPECT_EQ(mapScenesBuilt, 1);
}

// In real play the scene's own sidebar is the stand-in, which has no pieces to collapse: the
// overlay must not wait on it for ever after the experience pop.
TEST_F(PuzzleScreenPlayTest, AWonPuzzlesOverlayRunsEveryPhaseWithoutATapBesideTheScenesSidebar) {
    PuzzleScreen* screen = open(pathfinding());
    begin();
    ASSERT_NE(screen->getSidebar(), nullptr);
    // typeid compares the exact class. A subclass with real pieces would pass a dynamic_cast and
    // would not test the wait this case is about.
    ASSERT_EQ(typeid(*screen->getSidebar()), typeid(PuzzleSidebar));
    // The win comes from the puzzle itself instead of a posted notification, so the way from
    // solving to the overlay is covered too.
    screen->getPuzzle()->solvePuzzle();
    stepSeconds(PuzzleScreen::END_OVERLAY_DELAY + FRAME);
    EndPuzzleOverlay* overlay = screen->getEndOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isMultiplierShown()) << "the phase that waits on the sidebar is part of this run";
    ASSERT_TRUE(overlay->getClimbs().size() == 1) << "no level-up popup waits for its button";
    stepSeconds(20);
    EXPECT_EQ(overlay->getPhase(), EndPuzzleOverlay::END_TILES);
}

TEST_F(PuzzleScreenPlayTest, TheBoardsTurnsDimTheBoardAndThePlayersTurnBringsTouchesBack) {
    PuzzleScreen* screen = open(pathfinding());
    begin();
    // Input goes off and the vignette shows at once, before any frame is stepped; its full opacity
    // is checked after the fade.
    post(Notifications::PLAYER_ACTION_ENDED);
    EXPECT_FALSE(screen->isTouchEnabled());
    EXPECT_FALSE(screen->isKeypadEnabled());
    ASSERT_NE(screen->_notYourTurnVignette0, nullptr);
    EXPECT_TRUE(screen->_notYourTurnVignette0->isVisible());
    stepSeconds(PuzzleScreen::VIGNETTE_FADE + FRAME);
    EXPECT_EQ(screen->_notYourTurnVignette0->getOpacity(), PuzzleScreen::VIGNETTE_OPACITY);

    // TURN_STARTED is posted by name alone, so the static turn is set first to say whose turn it
    // is.
    PuzzleTurnManager::_currentTurn = PuzzleTurnManager::Player;
    post(Notifications::TURN_STARTED);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(screen->isKeypadEnabled());
    stepSeconds(PuzzleScreen::VIGNETTE_FADE + 2 * FRAME);
    EXPECT_FALSE(screen->_notYourTurnVignette0->isVisible());
}

TEST_F(PuzzleScreenPlayTest, EachExtraPlayerTurnPostsOneBonusTurnWithItsSound) {
    open(pathfinding());
    begin();
    Posts bonus({Notifications::ADD_BONUS_TURN});
    post(Notifications::ADD_ONE_PLAYER_TURN);
    // Both posts fall in the same frame, and each must still give its own bonus turn and sound.
    post(Notifications::ADD_ONE_PLAYER_TURN);
    EXPECT_EQ(bonus.count(Notifications::ADD_BONUS_TURN), 2);
    EXPECT_EQ(started("event:/FX_Puzzle/FX_UsePotion"), 2u);
}

// A caster's cast hands its piece to the toolbox as the held piece, puts the board input into
// drag and drop and releases the touch; a second cast while the first is held changes nothing.
TEST_F(PuzzleScreenPlayTest, ACastersCastBecomesTheHeldPieceOfTheDragAndDropInput) {
    PuzzleScreen* screen = open(pathfinding());
    begin();
    PuzzleToolbox* toolbox = hub->getToolbox();
    ASSERT_NE(screen->getDrawInterface(), nullptr);
    ASSERT_EQ(screen->getDrawInterface()->getInterfaceMode(), ZelbarEnums::DRAW);

    auto* caster = new CasterGolem();
    caster->generateCasterPiece();
    // The caster travels as the notification's object, which the name-only post() does not carry.
    eng::NotificationCenter::getInstance()->postNotification(Notifications::CASTER_CASTING, caster);
    EXPECT_TRUE(toolbox->isCasterCasting());
    EXPECT_EQ(toolbox->getCasterPiece(), caster->getCasterPiece());
    EXPECT_EQ(toolbox->getHeldPiece(), caster->getCasterPiece());
    EXPECT_EQ(screen->getDrawInterface()->getInterfaceMode(), ZelbarEnums::DRAG_AND_DROP);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE);

    auto* second = new CasterGolem();
    second->generateCasterPiece();
    eng::NotificationCenter::getInstance()->postNotification(Notifications::CASTER_CASTING, second);
    EXPECT_EQ(toolbox->getHeldPiece(), caster->getCasterPiece()) << "one cast at a time";
    second->release();
    caster->release();
}

TEST_F(PuzzleScreenPlayTest, LeavingTheScreenStopsItsTimersAndNotifications) {
    PuzzleScreen* screen = open(stormy());
    // Keeps the screen alive once its scene lets go of it, so that its schedule can still be
    // asked.
    screen->retain();
    eng::Director::getInstance()->getRunningScene()->removeAllChildren();
    EXPECT_FALSE(screen->isScheduled("PuzzleScreen.timerDisplay"));
    Posts begun({Notifications::BEGIN_PUZZLE});
    eng::LogCapture log;
    post(Notifications::BEGIN_PUZZLE);
    stepSeconds(1);
    EXPECT_FALSE(log.contains("SelectMusic")) << "a scene that left must not begin";
    screen->release();
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

// The goal of the board, until the item factory makes one.
class GoalItem : public Item {
public:
    GoalItem() : Item(Item::Goal, 0) {}
    bool use() override { return false; }
    std::string getShopkeeperDescription() const override { return ""; }
    eng::Node* getNewNodeFromLayout() override { return eng::Node::create(); }
};

// An open board (every cell Empty) with the goal on the right edge, level with the player.
class PathMarkersTest : public PuzzleScreenPlayTest {
protected:
    PuzzleScreen* openBoard() {
        PuzzleScreen* screen = open(pathfinding());
        begin();
        Puzzle* puzzle = screen->getPuzzle();
        for (auto& column : puzzle->getTiles())
            for (PuzzleTile* tile : column) tile->setType(PuzzleTileTypes::EMPTY);
        auto* goal = new GoalItem();
        puzzle->getTileAt(8, 3)->setItem(goal);
        goal->release();
        // Player and goal share row 3, so the open way runs straight from column 0 to column 8.
        hub->getPlayer()->setPuzzlePosition({0, 3});
        return screen;
    }
    // Adds up the markers in all groups, so the checks do not depend on how the path is split into
    // them.
    static size_t markers(PuzzleScreen* screen) {
        size_t count = 0;
        for (const auto& group : screen->getExitMarkerGroups()) count += group->getChildren().size();
        return count;
    }
};

TEST_F(PathMarkersTest, AnOpenPathIsMarkedOnceAndFollowsTheDrawingAndTheTurns) {
    PuzzleScreen* screen = openBoard();
    post(Notifications::PATH_CLEARED);
    ASSERT_TRUE(screen->isPathToExitShown());
    ASSERT_FALSE(screen->getExitMarkerGroups().empty());
    // (1, 3) .. (8, 3): seven dots and the arrow out at the exit; no cell is marked twice.
    EXPECT_GE(markers(screen), 8u);
    // Kept as the measure for the rest of the test: a repeated post and a rebuilt path must both
    // give this number.
    const size_t shown = markers(screen);
    post(Notifications::PATH_CLEARED);
    EXPECT_EQ(markers(screen), shown) << "a second Path Cleared builds nothing more";

    // Drawing hides the groups but keeps them, so cancelling has the same ones to show again; the
    // end of the player's action, further down, empties the list.
    post(Notifications::DRAWING_CREATED);
    for (const auto& group : screen->getExitMarkerGroups()) EXPECT_FALSE(group->isVisible());
    post(Notifications::DRAWING_CANCELLED);
    for (const auto& group : screen->getExitMarkerGroups()) EXPECT_TRUE(group->isVisible());

    post(Notifications::PLAYER_ACTION_ENDED);
    EXPECT_TRUE(screen->getExitMarkerGroups().empty()) << "cleared for the board's turns";
    PuzzleTurnManager::_currentTurn = PuzzleTurnManager::Player;
    // No new PATH_CLEARED is sent, so the screen has to remember that the path is open and rebuild
    // the markers from that.
    post(Notifications::TURN_STARTED);
    EXPECT_EQ(markers(screen), shown) << "shown again on the player's turn";

    // Closing drops both the flag and the markers; with the flag left set, the next player turn
    // could bring them back.
    post(Notifications::PATH_CLOSED);
    EXPECT_FALSE(screen->isPathToExitShown());
    EXPECT_TRUE(screen->getExitMarkerGroups().empty());
}

}  // namespace
}  // namespace gftest
