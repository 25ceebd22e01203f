// The tutorial text file on the shipped, a damaged and a missing file; the six flows; the
// tutorial's steps on its boards as the player's actions advance them.
#include <gtest/gtest.h>

#include "engine/widgets/LabelBMFont.h"
#include "frame/bridge/FileReader.h"
#include "frame/util/TutorialReader.h"
#include "game/items/ItemGenerator.h"
#include "hub/PuzzleSidebar.h"
#include "puzzle/kinds/TutorialPuzzle.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "puzzlescene/PuzzleScreenFixture.h"
#include "puzzlescene/TutorialManager.h"
#include "support/GameTest.h"

namespace gftest {
namespace {

using TM = TutorialManager;
using R = TutorialReader;

// Gives the reader tests the game's real asset folders, so that the shipped text file can be
// found.
class TutorialReaderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(gameAssetFolders());
    }
    void TearDown() override {
        // The reader works through static functions, so what a test has parsed outlives its
        // fixture. Another read here keeps it from reaching the next test.
        R::readTutorialText("");
        GameTest::TearDown();
    }
};

// Guards the shipped file against gaps: a step added to a flow without a text in the file fails
// here, under its condition's name.
TEST_F(TutorialReaderTest, TheShippedFileHasATextForEveryIntroAndEveryStepTheFlowsShow) {
    R::readTutorialTextFromXml();
    // Relies on the intro conditions being numbered from 0 without gaps up to
    // INTRO_CONDITION_COUNT.
    for (int intro = 0; intro < R::INTRO_CONDITION_COUNT; ++intro)
        EXPECT_NE(R::getTutorialTextForPuzzleIntro(R::PuzzleIntroConditions(intro)), R::INTRO_NOT_FOUND) << intro;
    // These steps are shown in answer to what the player does and belong to no board's flow, so
    // they are listed by hand; the loop below adds the steps from the flows.
    std::vector<int> shown = {TM::EXIT, TM::REMINDER_TO_USE_ON_WATER, TM::REMINDER_TO_REACH_EXIT,
                              TM::OPENING_ITEM_BAR_VERY_EARLY, TM::OPENING_ITEM_BAR_EARLY,
                              TM::USING_BALANCE_BEFORE_TUTORIAL};
    for (int board = 1; board <= 6; ++board)
        for (TM::PopupType step : TM::flowFor(AuthoredPuzzle::Type(board)))
            if (step != TM::NO_POPUP) shown.push_back(step);
    // The cast carries a step's number over to the reader's conditions, so both enums and the list
    // of condition names must keep the same order.
    for (int step : shown)
        EXPECT_NE(R::getTutorialTextForPuzzlePopInDuringPlay(R::PuzzlePopInDuringPlayConditions(step),
                                                             TM::TEXT_INTERFACE),
                  R::POPIN_NOT_FOUND)
            << R::popInConditionNames()[size_t(step)];
}

TEST_F(TutorialReaderTest, ADamagedFileIsLoggedAndWhatWasParsedIsKept) {
    const std::string shipped = FileReader::ReadFileInProject(R::FILE_NAME);
    // Keeps the file up to the third tutorial's intro. If that marker were not found, substr()
    // would return the whole file, and the check that TUTORIAL_4 is absent would fail.
    const std::string cut = shipped.substr(0, shipped.find("<intro><condition>TUTORIAL_3"));
    testing::internal::CaptureStdout();
    // Ends in the middle of a condition, so the parser meets an element that is never closed.
    R::readTutorialText(cut + "<intro><condition>TUT");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("parsed with errors"), std::string::npos);
    EXPECT_NE(log.find("Error description: "), std::string::npos);
    EXPECT_NE(log.find("Error offset: "), std::string::npos);
    EXPECT_NE(R::getTutorialTextForPuzzleIntro(R::TUTORIAL_2), R::INTRO_NOT_FOUND) << "read before the fault";
    EXPECT_EQ(R::getTutorialTextForPuzzleIntro(R::TUTORIAL_4), R::INTRO_NOT_FOUND);
    // The pop-ins come after the cut, so none of them has been read.
    EXPECT_EQ(R::getTutorialTextForPuzzlePopInDuringPlay(R::MOVEMENT, 2), R::POPIN_NOT_FOUND);
}

TEST_F(TutorialReaderTest, AMissingFileIsLoggedAndEveryLookUpSaysNotFound) {
    // Replaces the folders from SetUp() with one that does not hold the text file.
    eng::FileUtils::getInstance()->setSearchPaths({sourcePath("tests/fixtures")});
    testing::internal::CaptureStdout();
    R::readTutorialTextFromXml();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("TutorialText.xml not found"), std::string::npos);
    // The messages are written out in full here, which fixes their wording; the other tests
    // compare with the reader's constants.
    EXPECT_EQ(R::getTutorialTextForPuzzleIntro(R::TUTORIAL_0), "Puzzle Intro condition not found");
    EXPECT_EQ(R::getTutorialTextForPuzzlePopInDuringPlay(R::MOVEMENT, 2), "Puzzle PopIn condition not found");
}

// The interfaces element is a comma-separated list, with or without spaces. Interface 2 passes
// over "1, 3" and takes "0,2" ahead of the later "2"; interface 3 is found behind the space in "1,
// 3"; interface 4 is in no list.
TEST_F(TutorialReaderTest, APopInForOtherInterfacesIsSkippedAndTheFirstMatchInFileOrderWins) {
    R::readTutorialText(
        "<puzzleIntros><intro><condition>TUTORIAL_1</condition><text>first</text></intro>"
        "<intro><condition>TUTORIAL_1</condition><text>second</text></intro></puzzleIntros>"
        "<puzzlePopinsDuringPlay>"
        "<popin><condition>ROCKS</condition><interfaces>1, 3</interfaces><text>not ours</text></popin>"
        "<popin><condition>ROCKS</condition><interfaces>0,2</interfaces><text>ours</text></popin>"
        "<popin><condition>ROCKS</condition><interfaces>2</interfaces><text>later</text></popin>"
        "</puzzlePopinsDuringPlay>");
    EXPECT_EQ(R::getTutorialTextForPuzzleIntro(R::TUTORIAL_1), "first");
    EXPECT_EQ(R::getTutorialTextForPuzzlePopInDuringPlay(R::ROCKS, 2), "ours");
    EXPECT_EQ(R::getTutorialTextForPuzzlePopInDuringPlay(R::ROCKS, 3), "not ours");
    EXPECT_EQ(R::getTutorialTextForPuzzlePopInDuringPlay(R::ROCKS, 4), R::POPIN_NOT_FOUND);
}

// The flows, board by board, in the order shown.
TEST(TutorialFlows, EachBoardShowsItsStepsInOrder) {
    const std::vector<std::vector<TM::PopupType>> flows = {
        {TM::MOVEMENT, TM::MOVEMENT_2, TM::MOVEMENT_3},
        {TM::PIECE_PLACEMENT, TM::POWER},
        {TM::ROTATION, TM::EXPERIENCE, TM::NO_POPUP, TM::GOOD_ALVERTIST},
        {TM::ROCKS, TM::ROCKS_2},
        {TM::ITEMS, TM::MOVEMENT, TM::KEEPING_ITEMS},
        {TM::OTHER_ELEMENTS, TM::OTHER_ELEMENTS_2, TM::OTHER_ELEMENTS_3, TM::USING_ITEMS, TM::USING_ITEMS_2},
    };
    // Boards are numbered from 1, so board 1 is compared with flows[0]. A number past the last
    // board, such as 7, gives an empty flow and no error.
    for (int board = 1; board <= 6; ++board) EXPECT_EQ(TM::flowFor(AuthoredPuzzle::Type(board)), flows[board - 1]);
    EXPECT_TRUE(TM::flowFor(AuthoredPuzzle::Type(7)).empty());
}

// The manager on a hub whose puzzle holds the pop-ins; the texts from the shipped file.
class TutorialManagerTest : public PuzzleScreenTest {
protected:
    // The tutorial flag goes up before the hub and its puzzle are made. The pop-ins' parent node
    // is then put into the running scene, so that stepped frames reach what the manager shows.
    void SetUp() override {
        PuzzleScreenTest::SetUp();
        R::readTutorialTextFromXml();
        state()->inTutorial = true;
        makeHub(pathfinding());
        hub->getCurrentPuzzle()->generate();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        scene->addChild(popIns()->getParentNode());
        stepFrames(1);
        // A static counter, so moves left over from an earlier test would otherwise count as this
        // one's first.
        TM::numMoves = 0;
    }
    void TearDown() override {
        // The manager was given the hub, so it goes before the base class takes its turn.
        tutorial.reset();
        R::readTutorialText("");
        PuzzleScreenTest::TearDown();
    }
    PuzzlePopInManager* popIns() { return hub->getCurrentPuzzle()->getPopInManager(); }
    // Plays the board's own flow; the overload below takes a list of steps, for flows that no
    // board has.
    void start(int board) { start(board, TM::flowFor(AuthoredPuzzle::Type(board))); }
    void start(int board, const std::vector<TM::PopupType>& steps) {
        // Replaces any manager from an earlier start(), so one test can go through several boards
        // and have just the latest manager answer the notifications.
        tutorial.reset(new TM(hub));
        tutorial->release();  // the holder keeps the one reference
        tutorial->chooseTutorialFlow(AuthoredPuzzle::Type(board), steps);
        // Choosing a flow does not show anything yet; this first trigger brings up its first step.
        tutorial->triggerNextTutorialMessage();
    }
    // Frames of the scene with the tutorial's and the pop-ins' per-frame steps.
    void play(float seconds) {
        // The tutorial and the pop-ins are updated by hand after each scene frame, the tutorial
        // first. play(FRAME) runs exactly one round, since t equals FRAME after it.
        for (float t = 0; t < seconds; t += FRAME) {
            stepFrames(1);
            tutorial->update(FRAME);
            popIns()->update(FRAME);
        }
    }
    // The newest remark's text, or an empty string when nothing has been said yet, which saves
    // callers a check.
    std::string lastText() {
        const auto& remarks = popIns()->getNarrativePopIns();
        return remarks.empty() ? "" : remarks.back()->text;
    }
    static std::string textOf(TM::PopupType step) {
        return R::getTutorialTextForPuzzlePopInDuringPlay(R::PuzzlePopInDuringPlayConditions(step), 2);
    }

    eng::Scene* scene = nullptr;
    kit::RefHolder<TM> tutorial;
};

TEST_F(TutorialManagerTest, BoardOneMovesOnAtTheFirstStepThenByItselfAndShowsTheExitOnce) {
    start(1);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::MOVEMENT);
    EXPECT_EQ(lastText(), textOf(TM::MOVEMENT));
    ASSERT_NE(tutorial->getPointer(), nullptr);
    EXPECT_EQ(tutorial->getPointer()->type, PuzzleNarrativePopIn::TAP_POINTER);
    EXPECT_EQ(tutorial->getPointer()->getPosition(), eng::Vec2(77, 55)) << "cell (1, 1)";
    // Time alone does not move this step on.
    play(1);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::MOVEMENT) << "waits for the first move";
    // The step watches this counter from update(), so the change takes effect with the next frame
    // and needs no notification.
    TM::numMoves = 1;
    play(FRAME);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::MOVEMENT_2);
    EXPECT_EQ(tutorial->getPointer(), nullptr);
    EXPECT_EQ(lastText(), textOf(TM::MOVEMENT_2));
    // With the 0.2 s that follow, this brackets the moment the step moves on between 6.9 s and 7.1
    // s of play.
    play(6.9f);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::MOVEMENT_2);
    play(0.2f);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::MOVEMENT_3) << "moved on when its pop-in folded";
    // EXIT is in no flow: clearing the path brings it up in the middle of MOVEMENT_3.
    post(Notifications::PATH_CLEARED);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::EXIT);
    EXPECT_EQ(lastText(), textOf(TM::EXIT));
    const size_t remarks = popIns()->getPopIns().size();
    post(Notifications::PATH_CLEARED);
    EXPECT_EQ(popIns()->getPopIns().size(), remarks) << "the exit is told once";
    // Longer than the 7 s or so after which MOVEMENT_2 gave way, so a step that moves on by itself
    // would have done so.
    play(10);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::EXIT) << "the flow is done";
}

// Using the crystal before the tutorial has come to it makes the remaining lessons pointless, so a
// remark with its own duration takes over and the rest of the flow is dropped.
TEST_F(TutorialManagerTest, BoardSixBalanceCrystalDuringOtherElementsEndsTheFlow) {
    start(6);
    ASSERT_EQ(tutorial->getCurrentStep(), TM::OTHER_ELEMENTS);
    post(Notifications::BALANCE_CRYSTAL_USED);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::USING_BALANCE_BEFORE_TUTORIAL);
    EXPECT_EQ(lastText(), textOf(TM::USING_BALANCE_BEFORE_TUTORIAL));
    EXPECT_EQ(popIns()->getNarrativePopIns().back()->milliseconds, 8000);
    EXPECT_TRUE(tutorial->getRemainingSteps().empty());
}

// What opening the tab does depends on the board and the step: board 3 gets the very early remark,
// board 5 the early one, and board 6 at USING_ITEMS treats it as the action it was waiting for.
TEST_F(TutorialManagerTest, OpeningTheItemsTabRemarksOnceEarlyAndAdvancesAtUsingItems) {
    start(3);
    post(Notifications::OPENED_ITEM_SIDEBAR_DURING_TUTORIAL);
    EXPECT_EQ(lastText(), textOf(TM::OPENING_ITEM_BAR_VERY_EARLY));
    EXPECT_EQ(tutorial->getCurrentStep(), TM::ROTATION) << "the step stays";
    const size_t count = popIns()->getNarrativePopIns().size();
    post(Notifications::OPENED_ITEM_SIDEBAR_DURING_TUTORIAL);
    EXPECT_EQ(popIns()->getNarrativePopIns().size(), count);

    start(5);
    post(Notifications::OPENED_ITEM_SIDEBAR_DURING_TUTORIAL);
    EXPECT_EQ(lastText(), textOf(TM::OPENING_ITEM_BAR_EARLY));

    start(6);
    // Three triggers lead from OTHER_ELEMENTS through its second and third parts to USING_ITEMS.
    for (int i = 0; i < 3; ++i) tutorial->triggerNextTutorialMessage();
    ASSERT_EQ(tutorial->getCurrentStep(), TM::USING_ITEMS);
    ASSERT_NE(tutorial->getPointer(), nullptr);
    EXPECT_EQ(tutorial->getPointer()->type, PuzzleNarrativePopIn::SLIDE_POINTER);
    post(Notifications::OPENED_ITEM_SIDEBAR_DURING_TUTORIAL);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::USING_ITEMS_2);
    ASSERT_NE(tutorial->getPointer(), nullptr);
    // The width of the window beyond the sidebar's frame, by which the pointer is shifted when it
    // is placed in the drawer's frame.
    const float wider = eng::Director::getInstance()->getWinSize().width - PuzzleScreen::SIDEBAR_FRAME_WIDTH;
    // Cells are 40 apart: from cell (1, 1) at (77, 55), cell (10, 5) is at 77 + 9 * 40 = 437 and
    // 55 + 4 * 40 = 215.
    EXPECT_EQ(tutorial->getPointer()->getPosition(), eng::Vec2(437 + wider, 215))
        << "cell (10, 5), over the sidebar: in the drawer's frame";
    post(Notifications::POTENTIALLY_CLOSED_ITEM_SIDEBAR_DURING_TUTORIAL);
    EXPECT_EQ(tutorial->getPointer(), nullptr);
}

TEST_F(TutorialManagerTest, BoardTwoRemindsEverySecondTriggerOnceItsFlowIsDone) {
    start(2);
    ASSERT_EQ(tutorial->getCurrentStep(), TM::PIECE_PLACEMENT);
    ASSERT_NE(tutorial->getPointer(), nullptr);
    EXPECT_EQ(tutorial->getPointer()->type, PuzzleNarrativePopIn::DRAW_Z_POINTER);
    tutorial->triggerNextTutorialMessage();
    EXPECT_EQ(tutorial->getCurrentStep(), TM::POWER);
    std::vector<std::string> reminders;
    for (int i = 0; i < 4; ++i) {
        // A trigger can pass in silence, so the number of pop-ins is compared before and after to
        // tell which ones spoke.
        const size_t before = popIns()->getPopIns().size();
        tutorial->triggerNextTutorialMessage();
        if (popIns()->getPopIns().size() > before) reminders.push_back(lastText());
    }
    // The trigger in start(), the one that led to POWER and the four in the loop make 6; two of
    // those four spoke.
    EXPECT_EQ(tutorial->getTriggerCount(), 6);
    EXPECT_EQ(reminders, (std::vector<std::string>{textOf(TM::REMINDER_TO_USE_ON_WATER),
                                                   textOf(TM::REMINDER_TO_USE_ON_WATER)}));
    post(Notifications::PATH_CLEARED);
    // Two triggers, because one of any pair stays silent. With the path cleared, the reminder is
    // now about the exit.
    tutorial->triggerNextTutorialMessage();
    tutorial->triggerNextTutorialMessage();
    EXPECT_EQ(lastText(), textOf(TM::REMINDER_TO_REACH_EXIT));
}

// A flow that ends on a step that moves on by itself: once its pop-in has folded there is
// nothing to move on to, and the step waits instead of triggering again every frame.
TEST_F(TutorialManagerTest, ASelfAdvancingLastStepTriggersNothingOnceItsPopInFolds) {
    // ROCKS is normally followed by ROCKS_2; alone in the flow it has no successor.
    start(AuthoredPuzzle::BLUE_TUTORIAL_4, {TM::ROCKS});
    ASSERT_EQ(tutorial->getCurrentStep(), TM::ROCKS);
    ASSERT_TRUE(tutorial->advancesByItself(TM::ROCKS));
    // Captured after start(), so the message of the trigger made there is not in the log.
    testing::internal::CaptureStdout();
    play(TM::MESSAGE_MILLISECONDS / 1000.0f + 2);
    const std::string log = testing::internal::GetCapturedStdout();
    // Makes sure the fold has happened; before it, a log without triggers would prove nothing.
    ASSERT_TRUE(popIns()->isLastNarrativePopinHiding()) << "the step's pop-in has folded";
    EXPECT_EQ(log.find("Trigger next Tutorial"), std::string::npos);
    // Still 0 although start() has triggered once: on this board that trigger is not counted,
    // while board two's total includes it.
    EXPECT_EQ(tutorial->getTriggerCount(), 0);
    EXPECT_EQ(tutorial->getCurrentStep(), TM::ROCKS);
}

// A handler that outlived the manager would run on a destroyed object when these notifications
// arrive. Getting to the end without a crash is the whole check.
TEST_F(TutorialManagerTest, TheHandlersGoWithTheManager) {
    start(1);
    tutorial.reset();
    post(Notifications::PATH_CLEARED);
    post(Notifications::BALANCE_CRYSTAL_USED);
    SUCCEED();
}

// In the running scene, board 6's last pointer stands on the Stability Crystal it asks the player
// to tap, in the items bar as the bar opens on this screen.
class TutorialPointerTest : public PuzzleScreenTest {
protected:
    void TearDown() override {
        R::readTutorialText("");
        PuzzleScreenTest::TearDown();
    }
    // The world point the pointer's ring is centred on.
    static eng::Vec2 pointedAt(eng::Node* pointer) {
        // Searches the pointer's node tree with a stack, since the ring may lie at any depth below
        // the pointer, and returns the world position of the first node named tapAssist.
        std::vector<eng::Node*> open{pointer};
        while (!open.empty()) {
            eng::Node* node = open.back();
            open.pop_back();
            if (node->getName() == "tapAssist") return node->convertToWorldSpace(eng::Vec2::ZERO);
            for (eng::Node* child : node->getChildren()) open.push_back(child);
        }
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and the test goes on with a zero point.
        ADD_FAILURE() << "no tap pointer";
        return {};
    }
};

TEST_F(TutorialPointerTest, TheCrystalsPointerStandsOnTheCrystalInTheOpenItemsBar) {
    R::readTutorialTextFromXml();
    PuzzleScreen* screen = open(new TutorialPuzzle(AuthoredPuzzle::BLUE_TUTORIAL_6));
    begin();
    stepSeconds(1);
    PuzzleSidebar* sidebar = screen->getSidebar();
    ASSERT_NE(sidebar, nullptr);
    // The crystal is put into the inventory before the items tab is opened, so that the bar has a
    // slot for the pointer to stand on.
    hub->getPlayer()->getInventory()->addItemToInventory(ItemGenerator::getItemFromType(Item::BalanceCrystal, 1));
    kit::RefHolder<TM> tutorial(new TM(hub));
    // As in the manager's fixture, the holder has its own reference and the one from new is given
    // up.
    tutorial->release();
    tutorial->chooseTutorialFlow(AuthoredPuzzle::BLUE_TUTORIAL_6, TM::flowFor(AuthoredPuzzle::BLUE_TUTORIAL_6));
    // One trigger more than in the earlier board 6 test, because no start() has shown the first
    // step here.
    for (int i = 0; i < 4; ++i) tutorial->triggerNextTutorialMessage();
    ASSERT_EQ(tutorial->getCurrentStep(), TM::USING_ITEMS);
    // The tab really opens first, and then the notification tells the manager so; the pointer is
    // therefore compared with a bar in its open position.
    sidebar->switchToTab(ZelbarEnums::TAB_ITEMS);
    post(Notifications::OPENED_ITEM_SIDEBAR_DURING_TUTORIAL);
    ASSERT_EQ(tutorial->getCurrentStep(), TM::USING_ITEMS_2);
    ASSERT_NE(tutorial->getPointer(), nullptr);
    stepFrames(1);
    ASSERT_FALSE(sidebar->getItemSlots().empty());
    // The slot rectangles are in the coordinates of the node that holds the items, so that node
    // does the conversion to world space.
    eng::Node* content = sidebar->getItemSlots()[0].front()->getNode()->getParent();
    const eng::Rect slot = sidebar->getSlotRects().at(0);
    const eng::Vec2 low = content->convertToWorldSpace(slot.origin);
    const eng::Vec2 high = content->convertToWorldSpace(eng::Vec2(slot.getMaxX(), slot.getMaxY()));
    const eng::Vec2 at = pointedAt(tutorial->getPointer());
    // Both corners and the ring are now in world coordinates, so the comparison holds wherever the
    // drawer and the pointer hang in the scene.
    EXPECT_TRUE(eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y).containsPoint(at))
        << "the pointer at (" << at.x << ", " << at.y << "), the crystal's slot from (" << low.x << ", " << low.y
        << ") to (" << high.x << ", " << high.y << ")";
}

}  // namespace
}  // namespace gftest
