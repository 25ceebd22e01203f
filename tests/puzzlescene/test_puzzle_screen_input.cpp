// The puzzle scene's input: the one touch between the board and the sidebar, the touches it
// ignores, the back key and the run-away button with their questions, and the restart; where a
// drawing shows, and which of two remarks a tap reaches.
#include "engine/widgets/LabelBMFont.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzlescene/input/Draw.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzlescene/PuzzleScreenFixture.h"
#include "hub/PuzzleSidebar.h"
#include "puzzle/popins/PuzzlePopInManager.h"

namespace gftest {
namespace {

// Tests act through simulated touches, the back key and posted notifications, then read the result
// from the screen's touch owner, the question popup and the game state. playing() gives them a
// begun path-finding puzzle. Most touch points are worked out from the live nodes, so they follow
// the layout, while ON_BOARD is a fixed screen point.
class PuzzleScreenInputTest : public PuzzleScreenTest {
protected:
    PuzzleScreen* playing() {
        PuzzleScreen* screen = open(pathfinding());
        begin();
        return screen;
    }
    // A point of the sidebar's drawer and one of the board, on the screen.
    static eng::Vec2 inSidebar(PuzzleScreen* screen) {
        // The extents are in the sidebar's own coordinates, so their midpoint has to be converted
        // before it can serve as a touch point.
        const eng::Rect extents = screen->getSidebar()->getExtentsRect();
        return screen->getSidebar()->convertToWorldSpace(eng::Vec2(extents.getMidX(), extents.getMidY()));
    }
    // Must lie on the board and outside the sidebar's extents, or the tests that expect OWNER_DRAW
    // fail. One test also drags from here to x = 240.
    static constexpr eng::Vec2 ON_BOARD{200, 160};

    // Looked up afresh on each call and null when no question is showing, so call it again after
    // answer() rather than keeping the pointer.
    static AreYouSurePopup* popup() { return childOfRunningScene<AreYouSurePopup>(); }
    static void answer(bool yes) {
        AreYouSurePopup* shown = popup();
        // A failed ASSERT returns from this helper only; the calling test carries on after it.
        ASSERT_NE(shown, nullptr);
        if (yes) {
            shown->onYesBtnTapped();
        } else {
            shown->onNoBtnTapped();
        }
        // Steps past the popup's closing delay with two frames to spare, so the effects of the
        // answer can be checked as soon as this returns.
        stepSeconds(AreYouSurePopup::CLOSE_DELAY + 2 * FRAME);
    }
    // The puzzle's own opening remarks taken away, so a test's own pop-ins stand alone.
    PuzzlePopInManager* withoutOpeningRemarks() {
        PuzzlePopInManager* popIns = hub->getCurrentPuzzle()->getPopInManager();
        popIns->hideThenDestroyNarrativePopIns();
        // The hide needs this update before the manager's list is empty. Updating the manager
        // directly does it without stepping a frame of the whole scene.
        popIns->update(FRAME);
        return popIns;
    }
    // A node's own box (0, 0)-(width, height) on the screen.
    static eng::Rect onScreen(eng::Node* node) {
        // Converting two opposite corners takes in the position and scale of the parents. The
        // result is the node's true box only while nothing above it is rotated.
        const eng::Vec2 low = node->convertToWorldSpace(eng::Vec2(0, 0));
        const eng::Vec2 high =
            node->convertToWorldSpace(eng::Vec2(node->getContentSize().width, node->getContentSize().height));
        return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    static eng::Vec2 centre(eng::Node* node) {
        const eng::Rect box = onScreen(node);
        return eng::Vec2(box.getMidX(), box.getMidY());
    }
};

TEST_F(PuzzleScreenInputTest, ATouchBelongsToTheSidebarInsideItsExtentsElseToTheBoard) {
    PuzzleScreen* screen = playing();
    ASSERT_NE(screen->getSidebar(), nullptr);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE);
    touches()->touchBegan(1, inSidebar(screen));
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_SIDEBAR);
    touches()->touchEnded(1, inSidebar(screen));
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE);
    touches()->touchBegan(2, ON_BOARD);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_DRAW);
    touches()->touchEnded(2, ON_BOARD);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE);
}

TEST_F(PuzzleScreenInputTest, ATouchDraggedFromTheBoardWithNoDrawingIsHandedToTheSidebarAndBack) {
    PuzzleScreen* screen = playing();
    touches()->touchBegan(1, eng::Vec2(8, 150));  // off the board (and clear of the remark icons): no drawing starts
    ASSERT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_DRAW);
    // The precondition for the handover: the draw interface must be willing to give up the touch,
    // which is so here because no drawing was begun.
    ASSERT_TRUE(screen->getDrawInterface()->canActionsBeCancelledIfStartedTouchingSidebar());
    touches()->touchMoved(1, inSidebar(screen));
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_SIDEBAR);
    touches()->touchMoved(1, ON_BOARD);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_DRAW) << "the sidebar lets the touch go";
    touches()->touchEnded(1, ON_BOARD);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE);
}

// A remark over the running scene: a tap on its folded icon opens it, a tap on its bubble
// folds it again, and neither starts anything on the board beneath.
TEST_F(PuzzleScreenInputTest, ARemarksIconAndBubbleTakeTheirTapsBeforeTheBoard) {
    PuzzleScreen* screen = playing();
    PuzzlePopInManager* popIns = hub->getCurrentPuzzle()->getPopInManager();
    popIns->hideThenDestroyNarrativePopIns();  // the puzzle's own opening remarks go first
    popIns->update(FRAME);
    ASSERT_TRUE(popIns->getPopIns().empty());
    // With true as the last argument the remark is folded once it has appeared; the tests further
    // down pass false and start with open bubbles.
    PuzzleNarrativePopIn* remark = popIns->createNarrativePopIn(PuzzleNarrativePopIn::CHARACTER_0, "Look here.", 60000, true);
    stepFrames(2);
    ASSERT_TRUE(remark->hidden);
    const eng::Vec2 icon = centre(remark->getButton(PuzzleNarrativePopIn::SHOW_BUTTON_TAG));
    touches()->touchBegan(1, icon);
    touches()->touchEnded(1, icon);
    EXPECT_FALSE(remark->hidden) << "the icon's tap opened the remark";
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE) << "the board never saw it";
    // Lets the opening finish first, since centre() measures the button where it stands at that
    // moment.
    stepSeconds(0.5f);

    const eng::Vec2 bubble = centre(remark->getButton(PuzzleNarrativePopIn::HIDE_BUTTON_TAG));
    touches()->touchBegan(2, bubble);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE);
    touches()->touchEnded(2, bubble);
    EXPECT_TRUE(remark->hidden) << "the bubble's tap folded it";
    stepSeconds(0.5f);

    // Folded, its bubble's place is the board's again.
    touches()->touchBegan(3, bubble);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_DRAW);
    touches()->touchEnded(3, bubble);

    // A notice has nothing to do with a tap: the board beneath it keeps its touches.
    PuzzleNarrativePopIn* drawn = popIns->createPopIn(PuzzleNarrativePopIn::PIECE_DRAWN, "", 5000);
    stepFrames(2);
    const eng::Vec2 notice = centre(drawn->getButton(PuzzleNarrativePopIn::HIDE_BUTTON_TAG));
    touches()->touchBegan(4, notice);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_DRAW);
    touches()->touchEnded(4, notice);
}

// A drawing shows over the board cells it is made of: each cell's look covers its board cell.
TEST_F(PuzzleScreenInputTest, ADrawingsCellsCoverTheBoardCellsTheyStandFor) {
    PuzzleScreen* screen = playing();
    withoutOpeningRemarks();
    eng::Node* board = hub->getCurrentPuzzle()->getBoardNode();
    // Takes the cell's lower corner in board coordinates, adds one pitch on both axes for the
    // opposite corner, and converts both to the screen.
    auto cellOnScreen = [board](ZelbarGridPosition cell) {
        const eng::Vec2 low = ZelbarUtilities::puzzlePositionToPoint(cell);
        const eng::Vec2 high = low + eng::Vec2(ZelbarUtilities::PUZZLE_CELL_PITCH, ZelbarUtilities::PUZZLE_CELL_PITCH);
        const eng::Vec2 a = board->convertToWorldSpace(low), b = board->convertToWorldSpace(high);
        return eng::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    const std::vector<ZelbarGridPosition> stroke{{4, 3}, {5, 3}, {5, 4}};
    // The touch begins on (4, 3) and the first move of the loop repeats that point before going on
    // to (5, 3) and (5, 4). The count of 3 below shows that the repeated cell is sketched once.
    touches()->touchBegan(1, eng::Vec2(cellOnScreen(stroke[0]).getMidX(), cellOnScreen(stroke[0]).getMidY()));
    for (const ZelbarGridPosition& cell : stroke)
        touches()->touchMoved(1, eng::Vec2(cellOnScreen(cell).getMidX(), cellOnScreen(cell).getMidY()));
    // Read while the finger is still down. The touch ends only after the checks, so they look at
    // the live sketch.
    Drawing* drawing = screen->getDrawInterface()->getDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->getNumTilesSketched(), 3);
    for (const ZelbarGridPosition& cell : stroke) {
        TetrisTile* drawn = drawing->getTileAt(cell.x, cell.y);
        ASSERT_NE(drawn, nullptr) << cell.toString();
        eng::Node* look = nullptr;
        // A tile's sprite may hold several looks; the last visible child is the one compared with
        // the board cell.
        for (eng::Node* child : drawn->getSprite()->getChildren())
            if (child->isVisible()) look = child;
        ASSERT_NE(look, nullptr) << cell.toString();
        const eng::Rect shown = onScreen(look), expected = cellOnScreen(cell);
        // Half a unit of slack absorbs rounding in the conversions, while a look shifted by a
        // whole unit still fails.
        EXPECT_NEAR(shown.getMinX(), expected.getMinX(), 0.5f) << cell.toString();
        EXPECT_NEAR(shown.getMinY(), expected.getMinY(), 0.5f) << cell.toString();
        EXPECT_NEAR(shown.getMaxX(), expected.getMaxX(), 0.5f) << cell.toString();
        EXPECT_NEAR(shown.getMaxY(), expected.getMaxY(), 0.5f) << cell.toString();
    }
    touches()->touchEnded(1, eng::Vec2(cellOnScreen(stroke.back()).getMidX(), cellOnScreen(stroke.back()).getMidY()));
}

// Where two remarks' bubbles lie over each other, a tap goes to the one drawn on top: the later
// one, or the one opened again from its icon since (drawn over the other).
TEST_F(PuzzleScreenInputTest, ATapOnOverlappingBubblesGoesToTheOneDrawnOnTop) {
    playing();
    PuzzlePopInManager* popIns = withoutOpeningRemarks();
    PuzzleNarrativePopIn* first = popIns->createNarrativePopIn(PuzzleNarrativePopIn::YELLOW_COMPANION, "First.", 60000, false);
    PuzzleNarrativePopIn* second = popIns->createNarrativePopIn(PuzzleNarrativePopIn::RED_COMPANION, "Second.", 60000, false);
    stepFrames(2);
    const eng::Vec2 bubble = centre(second->getButton(PuzzleNarrativePopIn::HIDE_BUTTON_TAG));
    // Without this overlap the tap would hit the second bubble alone and prove nothing about which
    // one is on top.
    ASSERT_TRUE(onScreen(first->getButton(PuzzleNarrativePopIn::HIDE_BUTTON_TAG)).containsPoint(bubble));
    int id = 1;
    // Each tap gets a new touch id and half a second for the fold or opening to finish, so the
    // next tap meets settled bubbles.
    auto tapAndWait = [&id](eng::Vec2 point) {
        touches()->tap(point, id++);
        stepSeconds(0.5f);
    };
    // Hides the fixture's own open() within this test. It taps the icon instead of calling
    // showPopIn(), so the change of order comes from real input.
    auto open = [&](PuzzleNarrativePopIn* remark) {
        tapAndWait(centre(remark->getButton(PuzzleNarrativePopIn::SHOW_BUTTON_TAG)));
        ASSERT_FALSE(remark->hidden);
    };

    tapAndWait(bubble);
    EXPECT_TRUE(second->hidden) << "the later bubble, on top, folded";
    EXPECT_FALSE(first->hidden) << "the one beneath it stays open";

    // The second is folded now, so the same point reaches the first. With both folded, the order
    // in which they are reopened decides which lies on top: second, then first, so the last tap
    // folds the first.
    tapAndWait(bubble);
    ASSERT_TRUE(first->hidden);
    open(second);
    open(first);  // opened last, drawn over the second
    tapAndWait(bubble);
    EXPECT_TRUE(first->hidden) << "the bubble opened last is on top and took the tap";
    EXPECT_FALSE(second->hidden);
}

// A bubble held down while another remark comes over it keeps its press; the new remark takes
// the next tap.
TEST_F(PuzzleScreenInputTest, ABubbleHeldWhileAnotherRemarkComesKeepsItsPress) {
    playing();
    PuzzlePopInManager* popIns = withoutOpeningRemarks();
    PuzzleNarrativePopIn* first = popIns->createNarrativePopIn(PuzzleNarrativePopIn::YELLOW_COMPANION, "First.", 60000, false);
    stepFrames(2);
    const eng::Vec2 bubble = centre(first->getButton(PuzzleNarrativePopIn::HIDE_BUTTON_TAG));
    touches()->touchBegan(1, bubble);
    // Created between the press and the release, so it covers the point where the finger is
    // already down. The release must still go to the remark that took the press.
    PuzzleNarrativePopIn* second = popIns->createNarrativePopIn(PuzzleNarrativePopIn::RED_COMPANION, "Second.", 60000, false);
    stepFrames(2);
    touches()->touchEnded(1, bubble);
    EXPECT_TRUE(first->hidden) << "the press begun on it folded it";
    EXPECT_FALSE(second->hidden);
    stepSeconds(0.5f);
    first->showPopIn();  // drawn over the second again
    stepSeconds(0.5f);
    touches()->tap(bubble, 2);
    EXPECT_TRUE(first->hidden);
    EXPECT_FALSE(second->hidden);
}

TEST_F(PuzzleScreenInputTest, TouchesAreIgnoredFromTheStartOfAWonPuzzlesEndSequence) {
    PuzzleScreen* screen = playing();
    // The end sequence has two stages. From the post on, a touch that would normally go to the
    // sidebar gets no owner; once END_OVERLAY_DELAY has passed, the owner becomes OWNER_LOCKED and
    // touch is switched off.
    post(Notifications::LAUNCH_END_PUZZLE_OVERLAY);
    ASSERT_TRUE(screen->isEndSequenceStarted());
    touches()->touchBegan(1, inSidebar(screen));
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE);
    stepSeconds(PuzzleScreen::END_OVERLAY_DELAY + FRAME);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_LOCKED);
    EXPECT_FALSE(screen->isTouchEnabled());
}

TEST_F(PuzzleScreenInputTest, TheBackKeyAlwaysAsksAndNoGivesTheKeyBack) {
    PuzzleScreen* screen = playing();
    // This flag is what lets the run-away button leave without asking, so setting it shows that
    // the back key does not follow that rule.
    state()->hasRetreatedPuzzle = true;  // the back key asks all the same
    pressBack();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessage(), "Leave this puzzle?");
    // The key is off while the question is up, and answering no must turn it on again, or the
    // player could not ask a second time.
    EXPECT_FALSE(screen->isKeypadEnabled());
    answer(false);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(screen->isKeypadEnabled());
    EXPECT_FALSE(screen->getPuzzle()->hasEnded());
}

// The question sits over the board: a stroke across the board under it sketches nothing and
// moves no one, and the board takes touches again once it is answered.
TEST_F(PuzzleScreenInputTest, AQuestionOverTheBoardTakesEveryTouchBeneathIt) {
    PuzzleScreen* screen = playing();
    pressBack();
    ASSERT_NE(popup(), nullptr);
    touches()->touchBegan(1, ON_BOARD);
    touches()->touchMoved(1, ON_BOARD + eng::Vec2(40, 0));
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE);
    EXPECT_EQ(screen->getDrawInterface()->getDrawing(), nullptr);
    touches()->touchEnded(1, ON_BOARD + eng::Vec2(40, 0));
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE);
    answer(false);
    // A fresh touch is needed here: the one begun under the question never had an owner and has
    // already ended.
    touches()->touchBegan(2, ON_BOARD);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_DRAW);
    touches()->touchEnded(2, ON_BOARD);
}

TEST_F(PuzzleScreenInputTest, ConfirmingTheRetreatLeavesThePuzzleAndHandsItToTheController) {
    PuzzleScreen* screen = playing();
    pressBack();
    // Also steps past the popup's closing delay, so the outcome, the disabled input and the map
    // scene are all in place for the checks below.
    answer(true);
    EXPECT_TRUE(state()->hasRetreatedPuzzle);
    EXPECT_EQ(screen->getPuzzle()->getOutcome().result, PuzzleOutcome::RETREATED);
    EXPECT_TRUE(screen->getPuzzle()->hasEnded());
    EXPECT_FALSE(screen->isTouchEnabled());
    EXPECT_FALSE(screen->isKeypadEnabled());
    EXPECT_EQ(mapScenesBuilt, 1) << "the controller resolves the retreat towards the map";
}

struct RunAwayCase {
    const char* what;
    PuzzleTypes::Type kind;
    // Written to the game state before the button's notification is posted, as they decide whether
    // a question appears and which one.
    bool tutorial, retreatedBefore;
    const char* question;  // null: leaves without asking
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RunAwayTest : public PuzzleScreenInputTest, public ::testing::WithParamInterface<RunAwayCase> {};

TEST_P(RunAwayTest, TheRunAwayButtonAsksOnlyTheFirstTimeOutsideShrineAndTutorial) {
    const RunAwayCase& c = GetParam();
    Puzzle* puzzle = pathfinding();
    // The same path-finding board serves each case and only its type is changed, before the scene
    // opens. The shrine row therefore tests the question, not a shrine's board.
    puzzle->setPuzzleType(c.kind);
    PuzzleScreen* screen = open(puzzle);
    state()->inTutorial = c.tutorial;
    state()->hasRetreatedPuzzle = c.retreatedBefore;
    post(Notifications::RUN_AWAY_BUTTON_TAPPED);
    stepFrames(1);
    if (c.question) {
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(popup()->getMessage(), c.question);
        EXPECT_FALSE(screen->getPuzzle()->hasEnded());
    } else {
        // With no question the retreat happens at once, so the puzzle has already ended after the
        // single frame.
        EXPECT_EQ(popup(), nullptr);
        EXPECT_TRUE(screen->getPuzzle()->hasEnded());
    }
}

// The shrine and tutorial rows set retreatedBefore to true, which silences the question for a
// plain puzzle in the second row. Their questions therefore come from the shrine type and the
// tutorial flag, not from the first-retreat rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunAwayTest,
    ::testing::Values(
        RunAwayCase{"first retreat", PuzzleTypes::PATHFINDING, false, false, "Leave this puzzle?"},
        RunAwayCase{"later retreat", PuzzleTypes::PATHFINDING, false, true, nullptr},
        RunAwayCase{"shrine", PuzzleTypes::SHRINE, false, true,
                    "Leave the [m]Sanctuary[/m]? (Your progress will be saved)"},
        RunAwayCase{"tutorial", PuzzleTypes::PATHFINDING, true, true, "Skip the tutorial?"}));

// The counterpart of the confirmed retreat above, where the same answer sets the flag. Here a
// player's first real retreat must still be asked about.
TEST_F(PuzzleScreenInputTest, ARetreatFromTheTutorialDoesNotCountAsARetreat) {
    playing();
    state()->inTutorial = true;
    post(Notifications::RUN_AWAY_BUTTON_TAPPED);
    stepFrames(1);
    answer(true);
    EXPECT_FALSE(state()->hasRetreatedPuzzle);
}

TEST_F(PuzzleScreenInputTest, TheFirstRestartAsksThenAFreshSceneOfTheSamePuzzleReplacesTheOld) {
    PuzzleScreen* first = playing();
    Puzzle* before = first->getPuzzle();
    // Copied before the restart, because the old puzzle is replaced. Afterwards first and before
    // serve only as addresses to compare and are not dereferenced.
    const int seed = before->getSeed();
    post(Notifications::RESTART_BUTTON_TAPPED);
    stepFrames(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessage(), "Restart the puzzle?");
    answer(true);
    stepFrames(1);
    EXPECT_TRUE(state()->hasRestartedPuzzle);
    // Read through the class and not through a scene, so the count carries over from the old
    // screen to the new one: 1 here, 2 after the second restart.
    EXPECT_EQ(PuzzleScreen::numRestarts, 1);
    PuzzleScreen* second = runningScreen();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_NE(second->getPuzzle(), before);
    EXPECT_EQ(second->getPuzzle()->getSeed(), seed);
    EXPECT_TRUE(second->isStartOverlayShowing());

    // The replacement scene comes up with its start overlay showing, so it has to be begun like
    // the first one before the button is used again.
    begin();
    post(Notifications::RESTART_BUTTON_TAPPED);
    // No answer is given this time; the new scene must replace the old one within these two
    // frames.
    stepFrames(2);
    EXPECT_EQ(PuzzleScreen::numRestarts, 2) << "a later restart does not ask";
    EXPECT_NE(runningScreen(), second);
}

}  // namespace
}  // namespace gftest
