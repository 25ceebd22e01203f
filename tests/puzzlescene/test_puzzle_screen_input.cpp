// The puzzle scene's input: the one touch between the board and the sidebar, the touches it
// ignores, the back key and the run-away button with their questions, and the restart.
#include "engine/widgets/LabelBMFont.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "puzzlescene/input/Draw.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzlescene/PuzzleScreenFixture.h"
#include "hub/PuzzleSidebar.h"
#include "puzzle/popins/PuzzlePopInManager.h"

namespace gftest {
namespace {

class PuzzleScreenInputTest : public PuzzleScreenTest {
protected:
    PuzzleScreen* playing() {
        PuzzleScreen* screen = open(pathfinding());
        begin();
        return screen;
    }
    // A point of the sidebar's drawer and one of the board, on the screen.
    static eng::Vec2 inSidebar(PuzzleScreen* screen) {
        const eng::Rect extents = screen->getSidebar()->getExtentsRect();
        return screen->getSidebar()->convertToWorldSpace(eng::Vec2(extents.getMidX(), extents.getMidY()));
    }
    static constexpr eng::Vec2 ON_BOARD{200, 160};

    static AreYouSurePopup* popup() { return childOfRunningScene<AreYouSurePopup>(); }
    static void answer(bool yes) {
        AreYouSurePopup* shown = popup();
        ASSERT_NE(shown, nullptr);
        if (yes) {
            shown->onYesBtnTapped();
        } else {
            shown->onNoBtnTapped();
        }
        stepSeconds(AreYouSurePopup::CLOSE_DELAY + 2 * FRAME);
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
    PuzzleNarrativePopIn* remark = popIns->createNarrativePopIn(PuzzleNarrativePopIn::CHARACTER_0, "Look here.", 60000, true);
    stepFrames(2);
    ASSERT_TRUE(remark->hidden);
    auto centre = [](eng::Node* button) {
        const eng::Rect box = button->getBoundingBox();
        return button->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
    };
    const eng::Vec2 icon = centre(remark->getButton(PuzzleNarrativePopIn::SHOW_BUTTON_TAG));
    touches()->touchBegan(1, icon);
    touches()->touchEnded(1, icon);
    EXPECT_FALSE(remark->hidden) << "the icon's tap opened the remark";
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_NONE) << "the board never saw it";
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

TEST_F(PuzzleScreenInputTest, TouchesAreIgnoredFromTheStartOfAWonPuzzlesEndSequence) {
    PuzzleScreen* screen = playing();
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
    state()->hasRetreatedPuzzle = true;  // the back key asks all the same
    pressBack();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessage(), "Leave this puzzle?");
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
    touches()->touchBegan(2, ON_BOARD);
    EXPECT_EQ(screen->getTouchOwner(), PuzzleScreen::OWNER_DRAW);
    touches()->touchEnded(2, ON_BOARD);
}

TEST_F(PuzzleScreenInputTest, ConfirmingTheRetreatLeavesThePuzzleAndHandsItToTheController) {
    PuzzleScreen* screen = playing();
    pressBack();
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
    bool tutorial, retreatedBefore;
    const char* question;  // null: leaves without asking
};

class RunAwayTest : public PuzzleScreenInputTest, public ::testing::WithParamInterface<RunAwayCase> {};

TEST_P(RunAwayTest, TheRunAwayButtonAsksOnlyTheFirstTimeOutsideShrineAndTutorial) {
    const RunAwayCase& c = GetParam();
    Puzzle* puzzle = pathfinding();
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
        EXPECT_EQ(popup(), nullptr);
        EXPECT_TRUE(screen->getPuzzle()->hasEnded());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunAwayTest,
    ::testing::Values(
        RunAwayCase{"first retreat", PuzzleTypes::PATHFINDING, false, false, "Leave this puzzle?"},
        RunAwayCase{"later retreat", PuzzleTypes::PATHFINDING, false, true, nullptr},
        RunAwayCase{"shrine", PuzzleTypes::SHRINE, false, true,
                    "Leave the [m]Sanctuary[/m]? (Your progress will be saved)"},
        RunAwayCase{"tutorial", PuzzleTypes::PATHFINDING, true, true, "Skip the tutorial?"}));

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
    const int seed = before->getSeed();
    post(Notifications::RESTART_BUTTON_TAPPED);
    stepFrames(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessage(), "Restart the puzzle?");
    answer(true);
    stepFrames(1);
    EXPECT_TRUE(state()->hasRestartedPuzzle);
    EXPECT_EQ(PuzzleScreen::numRestarts, 1);
    PuzzleScreen* second = runningScreen();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_NE(second->getPuzzle(), before);
    EXPECT_EQ(second->getPuzzle()->getSeed(), seed);
    EXPECT_TRUE(second->isStartOverlayShowing());

    begin();
    post(Notifications::RESTART_BUTTON_TAPPED);
    stepFrames(2);
    EXPECT_EQ(PuzzleScreen::numRestarts, 2) << "a later restart does not ask";
    EXPECT_NE(runningScreen(), second);
}

}  // namespace
}  // namespace gftest
