// The start overlay: its endurance count-up and flying pieces on the frame clock, the texts and
// symbols it shows, the new-kind marks, the taps it accepts, "Begin Puzzle", and leaving while
// a piece is in flight.
#include <gtest/gtest.h>

#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/Sprite.h"
#include "frame/util/ZelbarUtilities.h"
#include "puzzlescene/OverlayTestSupport.h"
#include "support/NotificationPosts.h"
#include "puzzlescene/StartPuzzleOverlay.h"
#include "engine/layout/AnimationManager.h"
#include "storyline/StoryDirector.h"

namespace {

using gftest::PostCounter;
using gftest::GameSetup;
using T = PuzzleTileTypes;
// Time a single stepped frame stands for; the fixture adds it to its clock once for each
// stepFrames(1).
constexpr float FRAME = gftest::FRAME;

// Runs the overlay on a hand-stepped clock. elapsed holds the time since the overlay was shown,
// and both advanceTo() and tapOverlay() add to it for the frames they step, so a test can mix
// waits and taps and still name moments from the start. Tests that need something changed between
// making the game and setup() build the overlay themselves instead of calling open(); elapsed
// starts at 0 in every fixture object, so their times are right too.
class StartOverlayTest : public gftest::OverlayTest {
protected:
    // The game has to be made first, since setup() is handed its hub and the sidebar. The clock is
    // zeroed after show(), so the delays under test count from the moment the overlay is up.
    StartPuzzleOverlay* open(const GameSetup& setup) {
        makeGame(setup);
        StartPuzzleOverlay* overlay = StartPuzzleOverlay::createFromLayout();
        EXPECT_NE(overlay, nullptr);
        overlay->setup(hub(), sidebar.get());
        show(overlay);
        elapsed = 0;
        return overlay;
    }
    // Steps frames until `seconds` have passed since the overlay was shown.
    void advanceTo(float seconds) {
        // The half frame makes the loop end on the frame nearest to the target and absorbs the
        // rounding of the summed floats. With a frame f and a target of 3f, it goes on at 2f
        // because 2.5f is less, and ends at 3f because 3.5f is not. The target is a point on the
        // clock, not a duration, so one that has already passed steps nothing.
        while (elapsed + FRAME / 2 < seconds) {
            gftest::stepFrames(1);
            elapsed += FRAME;
        }
    }
    // Taps somewhere on the overlay and lets the recogniser report.
    void tapOverlay() {
        tapAt(eng::Vec2(60, 300));
        // This frame is counted in elapsed as well, or later advanceTo() targets would arrive one
        // frame late.
        gftest::stepFrames(1);
        elapsed += FRAME;
    }
    // Seconds since the overlay was shown. Frames stepped directly through gftest are not
    // included, so a test that does that should not use advanceTo() afterwards.
    float elapsed = 0;
};

// When step k of the count-up happens: COUNTDOWN_DELAY, then every COUNTDOWN_INTERVAL.
float stepTime(int k) { return StartPuzzleOverlay::COUNTDOWN_DELAY + StartPuzzleOverlay::COUNTDOWN_INTERVAL * k; }

// A row describes one endurance value against one toolbox. The test reads flights[k - 1] for every
// step up to endurance and labels[0] to labels[3], so those two vectors must be at least that
// long.
struct CountUpCase {
    const char* name;
    int endurance;
    std::vector<int> piecesPerSlot;
    std::vector<bool> flights;        // per step, whether a piece flies
    // A slot is listed once however many pieces it holds; its further pieces show in labels
    // instead.
    std::vector<int> displayedSlots;  // slots whose piece appeared, in order
    std::vector<std::string> labels;  // the sidebar's four counters at the end
};

class StartOverlayCountUp : public StartOverlayTest, public ::testing::WithParamInterface<CountUpCase> {};

// Looks at the overlay 0.05 s before and after each step time. Just after a step the count must
// have risen and the flight, if there is one, be under way; just before the next step the count
// must be unchanged and the flight over. Together these pin both the interval and the longest a
// flight may take.
TEST_P(StartOverlayCountUp, PiecesFlyOneStepApartIntoTheirSlots) {
    const CountUpCase& c = GetParam();
    GameSetup setup;
    setup.endurance = c.endurance;
    setup.piecesPerSlot = c.piecesPerSlot;
    StartPuzzleOverlay* overlay = open(setup);
    // Without a count-up none of the timings below would mean anything, so the test ends here if
    // there is none.
    ASSERT_TRUE(overlay->isCountUpWanted());
    EXPECT_EQ(toolbox->hideAll, 1) << "the pieces arrive during the count-up";
    for (eng::LabelTTF* label : sidebar->labels) EXPECT_FALSE(label->isVisible());

    // stepTime(1) is COUNTDOWN_DELAY plus one COUNTDOWN_INTERVAL, so the count is still 0 when the
    // delay alone has run out.
    advanceTo(stepTime(1) - 0.05f);
    EXPECT_EQ(overlay->getCount(), 0) << "nothing counts before the first step";
    for (int k = 1; k <= c.endurance; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        advanceTo(stepTime(k) + 0.05f);
        EXPECT_EQ(overlay->getCount(), k);
        EXPECT_EQ(overlay->_enduranceNumLbl->getString(), std::to_string(k));
        EXPECT_EQ(overlay->isPieceFlying(), bool(c.flights[k - 1]));
        // In the last round this is just before the step after the final count, which is why the
        // end tiles can be checked as still hidden right after the loop.
        advanceTo(stepTime(k + 1) - 0.05f);
        EXPECT_EQ(overlay->getCount(), k) << "steps are a full interval apart";
        EXPECT_FALSE(overlay->isPieceFlying()) << "a flight lands before the next step";
    }
    EXPECT_FALSE(overlay->areEndTilesShown());
    // An endurance of 5 brings the end tiles at step 6. That extra step does not count: the label
    // must still read 5.
    advanceTo(stepTime(c.endurance + 1) + 0.05f);
    EXPECT_TRUE(overlay->areEndTilesShown()) << "the step past the endurance shows the end tiles";
    EXPECT_TRUE(overlay->isCountUpFinished());
    EXPECT_EQ(overlay->_enduranceNumLbl->getString(), std::to_string(c.endurance));
    EXPECT_EQ(toolbox->displayedSlots, c.displayedSlots);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(sidebar->labels[slot]->getString(), c.labels[slot]) << slot;
    // The sound is started once, at the first step, and the later steps trigger its cue. An
    // endurance of 5 gives one start and four cues. Steps on which no piece flies are included, as
    // the row without pieces still expects one cue for its two steps.
    EXPECT_EQ(started("event:/FX_UI/FX_PieceSaved"), 1u);
    EXPECT_EQ(journal().count("triggerCue event:/FX_UI/FX_PieceSaved 0"), size_t(c.endurance - 1));
    // The whole count-up may refresh the sidebar a single time, and without choosing a tab.
    EXPECT_EQ(sidebar->refreshes, std::vector<int>{PuzzleSidebar::NO_TAB});
}

// In the first row the five steps match the 2 + 3 pieces, so every step flies one; the counters
// end at x2 and x3, and the two unused slots read x1. In the second row step 1 serves slot 0, step
// 2 falls on the empty slot 1, step 3 serves slot 2, and steps 4 and 5 find nothing left. The
// names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartOverlayCountUp,
    ::testing::Values(
        // The first piece of a slot makes its piece appear; later ones raise its counter.
        CountUpCase{"TwoSlotsOfTwoAndThree", 5, {2, 3}, {true, true, true, true, true}, {0, 1},
                    {"x2", "x3", "x1", "x1"}},
        // Past the pieces available the steps only count (an empty slot costs a step).
        CountUpCase{"MoreEnduranceThanPieces", 5, {1, 0, 1}, {true, false, true, false, false}, {0, 2},
                    {"x1", "x1", "x1", "x1"}},
        CountUpCase{"NoPiecesAtAll", 2, {}, {false, false}, {}, {"x1", "x1", "x1", "x1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartOverlayTest, APathFindingPuzzleWithoutACountUpShowsItsEndTilesAfterThreeSeconds) {
    // Set before open(), so that it already holds when setup() runs and decides whether to count.
    StateManager::_instance->inTutorial = true;  // the tutorial never counts endurance
    StartPuzzleOverlay* overlay = open(GameSetup{});
    EXPECT_FALSE(overlay->isCountUpWanted());
    EXPECT_FALSE(overlay->_enduranceNumLbl->isVisible());
    EXPECT_FALSE(overlay->_enduranceIcon->isVisible());
    // With no count-up to bring the pieces in, the toolbox is shown in full straight away.
    EXPECT_EQ(toolbox->displayAll, 1);
    advanceTo(StartPuzzleOverlay::END_TILES_DELAY - 0.05f);
    EXPECT_FALSE(overlay->areEndTilesShown());
    advanceTo(StartPuzzleOverlay::END_TILES_DELAY + 0.05f);
    EXPECT_TRUE(overlay->areEndTilesShown());
    // With the end tiles up, the hint to swipe takes the place of the hint to skip.
    EXPECT_TRUE(overlay->_swipeToContinueLbl->isVisible());
    EXPECT_FALSE(overlay->_tapToSkipLbl->isVisible());
}

TEST_F(StartOverlayTest, NamesThePuzzleAndFormatsItsDescription) {
    StartPuzzleOverlay* overlay = open(GameSetup{});
    const std::string title = ZelbarUtilities::puzzleTypeToString(PuzzleTypes::PATHFINDING);
    EXPECT_EQ(overlay->getTitle(), title);
    // The label carries a line break after the title, while getTitle() returns the title alone.
    EXPECT_EQ(overlay->_typeLbl->getString(), title + "\n");
    EXPECT_EQ(overlay->_descriptionLbl->getString(), "Reach the exit.") << "the colour tags are applied, not shown";
    EXPECT_EQ(overlay->_difficultyLbl->getString(), difficulty->toStringSimple());
    EXPECT_TRUE(overlay->_difficultyLbl->isShadowEnabled());
    EXPECT_FALSE(overlay->_swipeToContinueLbl->isVisible());
}

// A stormy path borrows the plain path's title but still counts as a kind of its own for the
// new-kind marks, of which it gets the dotted line without the icon.
TEST_F(StartOverlayTest, AStormyPathIsTitledPathfindingAndNeverShowsTheNewIcon) {
    GameSetup setup;
    setup.kind = PuzzleTypes::STORMY_PATHFINDING;
    StartPuzzleOverlay* overlay = open(setup);
    EXPECT_EQ(overlay->getTitle(), "PATHFINDING");
    EXPECT_TRUE(overlay->isNewPuzzleKind());
    // Checked after the delay, when the dotted line is up, so the hidden icon is due to the kind
    // and not to looking too soon.
    advanceTo(StartPuzzleOverlay::NEW_KIND_MARKS_DELAY + 0.05f);
    EXPECT_TRUE(overlay->_newPuzzleDottedLine->isVisible());
    EXPECT_FALSE(overlay->_newPuzzleIcon->isVisible());
}

// Shows the same puzzle in two overlays, one after the other. The first finds the kind unseen,
// marks it seen and refuses the tap; the second finds the mark and accepts it.
TEST_F(StartOverlayTest, ANewKindShowsItsMarksAfterASecondAndCannotBeTappedThroughUntilSeen) {
    GameSetup setup;
    setup.kind = PuzzleTypes::TREASURE_VAULT;
    StartPuzzleOverlay* first = open(setup);
    EXPECT_TRUE(first->isNewPuzzleKind());
    // The kind is already marked while the overlay still reports it as new, so the overlay must
    // settle its answer before it sets the mark.
    EXPECT_TRUE(StateManager::_instance->hasSeenPuzzleType(PuzzleTypes::TREASURE_VAULT)) << "marked seen at once";
    EXPECT_FALSE(first->_newPuzzleIcon->isVisible());
    EXPECT_FALSE(first->_tapToSkipLbl->isVisible());
    advanceTo(StartPuzzleOverlay::NEW_KIND_MARKS_DELAY - 0.05f);
    EXPECT_FALSE(first->_newPuzzleDottedLine->isVisible());
    advanceTo(StartPuzzleOverlay::NEW_KIND_MARKS_DELAY + 0.05f);
    EXPECT_TRUE(first->_newPuzzleDottedLine->isVisible());
    EXPECT_TRUE(first->_newPuzzleIcon->isVisible());
    // The marks are showing by now, yet the tap still does nothing: a new kind blocks the tap for
    // this overlay's whole introduction, not just until the marks appear.
    tapOverlay();
    EXPECT_FALSE(first->areEndTilesShown());
    first->removeFromParent();

    // Built by hand on the game that is already there, because open() would make another. What
    // differs from the first overlay is the seen mark.
    StartPuzzleOverlay* second = StartPuzzleOverlay::createFromLayout();
    second->setup(hub(), sidebar.get());
    show(second);
    EXPECT_FALSE(second->isNewPuzzleKind());
    EXPECT_TRUE(second->_tapToSkipLbl->isVisible());
    // Two frames in, the tap already works, so a known kind does not wait for the marks' delay.
    gftest::stepFrames(2);
    tapOverlay();
    EXPECT_TRUE(second->areEndTilesShown());
}

// A row pairs a puzzle kind and an optional turn countdown with whether a tap may skip to the end
// tiles.
struct TapCase {
    const char* name;
    PuzzleTypes::Type kind;
    bool turnCountdown;
    bool tapShowsEndTiles;
};

class StartOverlayTap : public StartOverlayTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(StartOverlayTap, ATapJumpsToTheEndTilesOnlyWhereAllowed) {
    const TapCase& c = GetParam();
    // Every kind already seen, so only the kind and the countdown decide.
    for (PuzzleTypes::Type kind : {PuzzleTypes::TOWER_VORTEX, PuzzleTypes::STORMY_PATHFINDING})
        StateManager::_instance->setPuzzleTypeAsSeen(kind);
    GameSetup setup;
    setup.kind = c.kind;
    // Done step by step instead of through open(), because the turn limit has to go on the puzzle
    // after makeGame() has created it and before setup() looks at it.
    makeGame(setup);
    if (c.turnCountdown) hub()->getCurrentPuzzle()->setTurnLimit(6);
    StartPuzzleOverlay* overlay = StartPuzzleOverlay::createFromLayout();
    overlay->setup(hub(), sidebar.get());
    show(overlay);
    // Half a second in, the rows that refuse the tap have no end tiles yet, so in the other rows
    // it is the tap that brings them up.
    advanceTo(0.5f);
    tapOverlay();
    EXPECT_EQ(overlay->areEndTilesShown(), c.tapShowsEndTiles);
}

// PathFinding and TurnCountdown use the same kind and differ in the countdown alone, which shows
// that the countdown by itself blocks the tap. TowerVortex and StormyPath are blocked by their
// kind, without a countdown.
INSTANTIATE_TEST_SUITE_P(Cases, StartOverlayTap,
                         ::testing::Values(TapCase{"PathFinding", PuzzleTypes::PATHFINDING, false, true},
                                           TapCase{"TowerVortex", PuzzleTypes::TOWER_VORTEX, false, false},
                                           TapCase{"StormyPath", PuzzleTypes::STORMY_PATHFINDING, false, false},
                                           TapCase{"TurnCountdown", PuzzleTypes::PATHFINDING, true, false},
                                           TapCase{"Rescue", PuzzleTypes::RESCUE, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartOverlayTest, ATapDuringAFlightLandsNoPieceAndShowsTheWholeToolbox) {
    GameSetup setup;
    setup.piecesPerSlot = {2, 2};
    StartPuzzleOverlay* overlay = open(setup);
    // 0.2 s after the first step its piece is still in the air.
    advanceTo(stepTime(1) + 0.2f);
    ASSERT_TRUE(overlay->isPieceFlying());
    tapOverlay();
    EXPECT_TRUE(overlay->areEndTilesShown());
    EXPECT_FALSE(overlay->isPieceFlying()) << "the pending flight is cancelled";
    // Runs past the landing of the first piece and the times of steps 2 to 4, so a landing or a
    // count left scheduled would show up below.
    advanceTo(stepTime(4));
    EXPECT_TRUE(toolbox->displayedSlots.empty()) << "the cancelled piece never lands";
    // Skipping replaces the piece-by-piece arrival with a single call that shows the toolbox in
    // full.
    EXPECT_EQ(toolbox->displayAll, 1);
    EXPECT_EQ(overlay->getCount(), 1) << "the count-up stops";
}

// The row's order is the overlay's own and not the board's: FOG comes first in boardColours, yet
// its purple symbol stands last of the three.
TEST_F(StartOverlayTest, OnlyTheSymbolsOnTheBoardShowAndTheyCloseUpInOrder) {
    GameSetup setup;
    setup.boardColours = {T::FOG, T::WATER, T::LIGHT, T::EMPTY};  // no red, green, orange or void
    StartPuzzleOverlay* overlay = open(setup);
    // Blue is first in the row and present on this board, so its place is the origin from which
    // the others are measured.
    const float startX = overlay->_elementSymblBlue->getPositionX();
    // Long enough for the fades to end. They start 0.1 s apart from 0.5 s on and take 0.15 s, so
    // the third is done at about 0.85 s.
    advanceTo(1.5f);
    struct Expected {
        eng::Sprite* symbol;
        int slot;  // -1: hidden
    };
    // Hidden symbols leave no gap. Purple is sixth in this table but third among the visible ones,
    // so it stands at startX + 2 * SYMBOL_SPACING.
    const Expected expected[] = {{overlay->_elementSymblBlue, 0},   {overlay->_elementSymblRed, -1},
                                 {overlay->_elementSymblYellow, 1}, {overlay->_elementSymblGreen, -1},
                                 {overlay->_elementSymblOrange, -1}, {overlay->_elementSymblPurple, 2},
                                 {overlay->_elementSymblVoid, -1}};
    for (const Expected& e : expected) {
        EXPECT_EQ(e.symbol->isVisible(), e.slot >= 0);
        // Where a hidden symbol stands does not matter, so its position is not checked.
        if (e.slot < 0) continue;
        EXPECT_NEAR(e.symbol->getPositionX(), startX + StartPuzzleOverlay::SYMBOL_SPACING * e.slot, 0.01f);
        EXPECT_EQ(e.symbol->getOpacity(), 255);
    }
}

TEST_F(StartOverlayTest, TheSymbolsFadeInOneAfterAnother) {
    GameSetup setup;
    setup.boardColours = {T::WATER, T::EARTH};
    StartPuzzleOverlay* overlay = open(setup);
    EXPECT_EQ(overlay->_elementSymblBlue->getOpacity(), 0);
    // The first fade starts at 0.5 s and lasts 0.15 s; with 0.02 s to spare, this looks at 0.67 s.
    // The second runs from 0.6 s to 0.75 s and so is still under way.
    advanceTo(0.5f + 0.15f + 0.02f);
    EXPECT_EQ(overlay->_elementSymblBlue->getOpacity(), 255);
    EXPECT_LT(overlay->_elementSymblRed->getOpacity(), 255) << "the second starts 0.1 s later";
    advanceTo(0.6f + 0.15f + 0.02f);
    EXPECT_EQ(overlay->_elementSymblRed->getOpacity(), 255);
}

TEST_F(StartOverlayTest, PassingTheEndTilesBeginsThePuzzleOnce) {
    // Made before the overlay, so that a notification posted too early would be counted as well.
    PostCounter begun(Notifications::BEGIN_PUZZLE);
    StartPuzzleOverlay* overlay = open(GameSetup{});
    advanceTo(1.0f);
    overlay->onDoubleTapToSkip();
    // The second call comes before the first has posted anything, which is when a repeated gesture
    // could queue a second start.
    overlay->onDoubleTapToSkip();
    // The post is delayed: none has gone out at the call, and one has within the next 0.1 s.
    EXPECT_EQ(begun.posts, 0);
    advanceTo(1.1f);
    EXPECT_EQ(begun.posts, 1);
    // Gives a second post almost two more seconds to turn up.
    advanceTo(3.0f);
    EXPECT_EQ(begun.posts, 1);
}

TEST_F(StartOverlayTest, LeavingDuringAFlightStopsEverythingAndShowsThePieces) {
    GameSetup setup;
    setup.piecesPerSlot = {3};
    StartPuzzleOverlay* overlay = open(setup);
    // Removing the overlay from its parent drops the parent's reference. This one keeps the object
    // alive so that its state can still be read afterwards; the release() at the end balances it.
    overlay->retain();
    advanceTo(stepTime(1) + 0.25f);
    ASSERT_TRUE(overlay->isPieceFlying());
    overlay->removeFromParent();
    EXPECT_FALSE(overlay->isPieceFlying());
    EXPECT_EQ(toolbox->displayAll, 1) << "the hub shows every piece as the overlay leaves";
    // Read after the overlay has left, so that any change from here on comes from a timer that is
    // still running.
    const int count = overlay->getCount();
    gftest::stepSeconds(3.0f);
    EXPECT_EQ(overlay->getCount(), count) << "no timer of the overlay runs once it has left";
    // The pieces were shown by displayAll; the one in flight must not land on top of that.
    EXPECT_TRUE(toolbox->displayedSlots.empty());
    overlay->release();
}

}  // namespace

namespace {

// ---- the story's music and the special reward ----

struct MusicCase {
    const char* name;
    bool storyEventInProgress;
    bool inTutorial;
    PuzzleTypes::Type kind;
    // Decides whether the player's unlocked powers are set before the overlay is made.
    bool yellowCompanion;
    AuthoredPuzzleTypes::Type board;
    int musicStarted;  // -1 none, else the AudioManager event of the music started
};

class StartOverlayMusic : public StartOverlayTest, public ::testing::WithParamInterface<MusicCase> {};

// Starts the overlay under one combination of story event, tutorial, kind, powers and board, then
// counts the starts of both pieces of music, so that a row also fails when the wrong one plays.
TEST_P(StartOverlayMusic, AStoryEventPicksTheMusicOutsideTheTutorial) {
    const MusicCase& c = GetParam();
    // A new director per row, so that the events in progress are just those the row adds.
    StoryDirector::_instance = new StoryDirector;
    if (c.storyEventInProgress) StoryDirector::_instance->inProgressEvents.push_back(StoryEvent::FRAUST_HAVEN_START_1);
    StateManager::_instance->inTutorial = c.inTutorial;
    // Marks the kind as seen, which keeps the new-kind introduction out of the music rows.
    StateManager::_instance->setPuzzleTypeAsSeen(c.kind);
    GameSetup setup;
    setup.kind = c.kind;
    setup.authored = c.board;
    makeGame(setup);
    if (c.yellowCompanion) player()->getUnlockedPowers() = Element::green();
    // Emptied after the game is made, so that what the journal holds from here on comes from
    // making, setting up and showing the overlay.
    journal().clear();
    StartPuzzleOverlay* overlay = StartPuzzleOverlay::createFromLayout();
    overlay->setup(hub(), sidebar.get());
    show(overlay);
    const size_t action = started(AudioManager::eventPath(AudioManager::MX_Action));
    const size_t standard = started(AudioManager::eventPath(AudioManager::MX_Standard));
    // For a row with -1 both comparisons are false, so neither music may have started.
    EXPECT_EQ(action, c.musicStarted == AudioManager::MX_Action ? 1u : 0u);
    EXPECT_EQ(standard, c.musicStarted == AudioManager::MX_Standard ? 1u : 0u);
}

// The first two rows stay silent: one lacks a story event, the other has one but is in the
// tutorial. The two ruin rows differ in the companion flag alone, which turns MX_Action into
// MX_Standard. The last row gets MX_Standard with a story board on a RESCUE puzzle.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartOverlayMusic,
    ::testing::Values(
        MusicCase{"NoStoryEvent", false, false, PuzzleTypes::PATHFINDING, false, AuthoredPuzzleTypes::RANDOM, -1},
        MusicCase{"InTheTutorial", true, true, PuzzleTypes::PATHFINDING, false, AuthoredPuzzleTypes::RANDOM, -1},
        MusicCase{"StoryPath", true, false, PuzzleTypes::PATHFINDING, false, AuthoredPuzzleTypes::RANDOM,
                  AudioManager::MX_Action},
        MusicCase{"RuinWithTheYellowCompanion", true, false, PuzzleTypes::RUIN_ESCAPE, true,
                  AuthoredPuzzleTypes::RANDOM, AudioManager::MX_Standard},
        MusicCase{"RuinAlone", true, false, PuzzleTypes::RUIN_ESCAPE, false, AuthoredPuzzleTypes::RANDOM,
                  AudioManager::MX_Action},
        MusicCase{"StoryBoard", true, false, PuzzleTypes::RESCUE, false, AuthoredPuzzleTypes::STORY_RIVER_RESCUE,
                  AudioManager::MX_Standard}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartOverlayTest, ASpecialRewardIsAnnouncedAfterASecond) {
    makeGame(GameSetup{});
    // The reward goes on the puzzle before setup(), because the intro timeline checked below is
    // already chosen when the overlay is shown.
    hub()->getCurrentPuzzle()->setSpecialReward(make(Item::Jewel, 4));
    StartPuzzleOverlay* overlay = StartPuzzleOverlay::createFromLayout();
    overlay->setup(hub(), sidebar.get());
    show(overlay);
    EXPECT_EQ(eng::getAnimationManager(overlay)->getRunningTimelineName(), "IntroAnimForSpecialReward");
    advanceTo(StartPuzzleOverlay::SPECIAL_REWARD_DELAY - 0.05f);
    // The popup and its sound belong together: neither is there just before the delay ends, and
    // both are there once just after.
    EXPECT_EQ(overlay->_specialRewardPopupAnchor->getChildrenCount(), 0u);
    EXPECT_EQ(started("event:/FX_UI/FX_EndOverlaySpecialItem"), 0u);
    advanceTo(StartPuzzleOverlay::SPECIAL_REWARD_DELAY + 0.05f);
    EXPECT_EQ(overlay->_specialRewardPopupAnchor->getChildrenCount(), 1u);
    EXPECT_EQ(started("event:/FX_UI/FX_EndOverlaySpecialItem"), 1u);
}

}  // namespace
