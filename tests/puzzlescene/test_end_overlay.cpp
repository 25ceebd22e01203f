// The end overlay: the climb list, the reward sequence for fixed outcomes on the frame clock
// (phases, XP bar, level-ups, gold, items), taps and double taps, the tower vortex, the end
// sting, the closing notification, and leaving during the animations.
#include <gtest/gtest.h>

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelTTF.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "puzzlescene/OverlayTestSupport.h"
#include "support/NotificationPosts.h"

namespace {

using gftest::PostCounter;
using gftest::GameSetup;
using Phase = EndPuzzleOverlay::Phase;
constexpr float FRAME = gftest::FRAME;

// What the player gained in the puzzle and what the inventory collected.
struct Reward {
    // The total is not worked out from the other numbers: a test has to keep gained = P * C + F
    // itself, as in 60 = 12 * 5 + 0 or 35 = 0 * 1 + 35.
    int gained = 5;      // the total XP
    int perPiece = 1;    // P
    int pieceCount = 5;  // C
    int flat = 0;        // F
    int collectedGold = 0;
    int items = 0;
};

class EndOverlayTest : public gftest::OverlayTest {
protected:
    // Leaves the player as the puzzle's end would: the last-puzzle numbers are written directly,
    // without raising the player's own XP, and the gold and items go into the inventory. All of
    // this and the sting have to be in place before setup and show, because the sting already
    // starts within this call. No frame is stepped here, so elapsed counts from the moment the
    // overlay appears.
    EndPuzzleOverlay* open(const GameSetup& setup, const Reward& reward, int sting = PuzzleOutcome::VICTORY_STING) {
        makeGame(setup);
        Player* p = player();
        p->lastPuzzleXp = reward.gained;
        p->lastPuzzleXpPerPiece = reward.perPiece;
        p->lastPuzzlePieceCount = reward.pieceCount;
        p->lastPuzzleFlatXp = reward.flat;
        PlayerInventory* inventory = p->getInventory();
        if (reward.collectedGold > 0) inventory->collect(make(Item::Gold, reward.collectedGold));
        for (int i = 0; i < reward.items; ++i) inventory->collect(make(Item::Jewel, 3));
        hub()->getCurrentPuzzle()->getOutcome().endSting = sting;
        EndPuzzleOverlay* overlay = EndPuzzleOverlay::createFromLayout();
        EXPECT_NE(overlay, nullptr);
        overlay->setup(hub(), sidebar.get());
        show(overlay);
        elapsed = 0;
        return overlay;
    }
    // Stops at the frame nearest to the given time. The half frame of slack keeps the rounding of
    // the summed frames from costing one step more. It only goes forward: a time already passed
    // steps nothing.
    void advanceTo(float seconds) {
        while (elapsed + FRAME / 2 < seconds) step();
    }
    void step() {
        gftest::stepFrames(1);
        elapsed += FRAME;
    }
    // Taps a fixed point through the dispatcher, then runs one frame, so each call also moves
    // elapsed on by one FRAME.
    void tapOverlay() {
        tapAt(eng::Vec2(40, 300));
        step();
    }
    // Seconds since the overlay opened. A test that shows another overlay without open has to set
    // it back to 0.
    float elapsed = 0;
};

// ---- the climb list ----

struct ClimbCase {
    // The arguments of buildClimbs in its order; climbs lists the amount at which each run of the
    // bar ends.
    int xp, level, gained;
    std::vector<int> climbs;
};

class ClimbList : public ::testing::TestWithParam<ClimbCase> {};

// The gain is added to the XP held and each level's need is taken off in turn. For 10 XP at level
// 1 with 60 gained, 70 fills level 1 (20) and level 2 (40) and leaves 10, hence 20, 40, 10. An
// exact fit still ends with a climb to 0, which shows the new level's empty bar.
TEST_P(ClimbList, OneFullBarPerLevelUpThenTheFinalAmount) {
    const ClimbCase& c = GetParam();
    EXPECT_EQ(EndPuzzleOverlay::buildClimbs(c.xp, c.level, c.gained), c.climbs);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClimbList,
                         ::testing::Values(ClimbCase{0, 1, 5, {5}},               // no level-up
                                           ClimbCase{15, 1, 5, {20, 0}},          // exactly the next level
                                           ClimbCase{10, 1, 60, {20, 40, 10}},    // two levels at once
                                           ClimbCase{175, 9, 10, {180, 5}},       // into the cubic levels
                                           ClimbCase{0, 1, 0, {0}},               // nothing gained
                                           ClimbCase{3, 0, 5, {8}}),              // a level needing nothing ends
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a case with a negative number could not use this scheme.
                             const ClimbCase& c = info.param;
                             return "Xp" + std::to_string(c.xp) + "Level" + std::to_string(c.level) + "Gain" +
                                    std::to_string(c.gained);
                         });

// With a level of -3 there is nothing to subtract, so the loop over the levels could not come to
// an end by itself. The list closes with the full amount, 0 + 7 = 7. The capture has to exist
// before the call to see its message.
TEST(ClimbListGuard, ALevelThatNeedsNoExperienceIsLoggedAndDoesNotClimbForEver) {
    eng::LogCapture log;
    EXPECT_EQ(EndPuzzleOverlay::buildClimbs(0, -3, 7), std::vector<int>{7});
    EXPECT_TRUE(log.contains("needs no experience"));
}

// ---- the whole sequence for a fixed outcome ----

struct SequenceCase {
    // Also becomes the name of the test, so it may hold no spaces.
    const char* name;
    PuzzleTypes::Type kind;
    int xp, level, gold;
    Reward reward;
    // The numbers are those of Phase: 0 XP_POP, 1 MULTIPLIER, 2 XP_BAR, 3 GOLD, 4 ITEMS, 5
    // END_TILES.
    std::vector<int> phases;                     // in the order they start
    std::vector<std::string> levelUpPopups;      // "new level: N +P" as each shows
    std::string finalBar, finalLevel;
    // The gold shows only when the puzzle yielded some: a player who owns 10 but collected none
    // sees no gold.
    std::string goldLabel;                       // "" when the gold is hidden
    std::string itemsLabel;                      // "" when no item phase
};

class EndOverlaySequence : public EndOverlayTest, public ::testing::WithParamInterface<SequenceCase> {};

// Plays the overlay frame by frame without a tap and notes each change of phase and each popup,
// then compares the end state. The popups are answered through the button's handler, because the
// climbs wait there until someone does.
TEST_P(EndOverlaySequence, PhasesBarGoldAndItemsForAFixedOutcome) {
    const SequenceCase& c = GetParam();
    GameSetup setup;
    setup.kind = c.kind;
    setup.xp = c.xp;
    setup.level = c.level;
    setup.gold = c.gold;
    EndPuzzleOverlay* overlay = open(setup, c.reward);
    EXPECT_EQ(overlay->_outcomeLbl->getString(), "SUCCESS");
    EXPECT_FALSE(overlay->_xpPop->isVisible());
    EXPECT_FALSE(overlay->_xpBar->isVisible());

    std::vector<int> phases;
    std::vector<std::string> popups;
    // Hides the fixture's started(path) within this test.
    bool started = false;
    // Ends at the end tiles or after 60 * 30 frames, so a sequence that gets stuck fails the
    // comparisons below instead of hanging.
    for (int frame = 0; frame < 60 * 30 && (phases.empty() || phases.back() != Phase::END_TILES); ++frame) {
        step();
        // The phase already reads 0 before the sequence begins, so recording starts only once the
        // start delay is over. From then on phases has an entry, which the back() in the next
        // check relies on.
        if (elapsed > EndPuzzleOverlay::PHASES_START_DELAY - FRAME / 2 && !started) {
            started = true;
            phases.push_back(overlay->getPhase());
        }
        if (started && overlay->getPhase() != phases.back()) phases.push_back(overlay->getPhase());
        // Answered in the frame it shows. Were it left open, the next frame would record the same
        // popup again.
        if (overlay->_lvlUpPopup->isVisible()) {
            popups.push_back(overlay->_popupStatsLvlLbl->getString() + " " + overlay->_popupStatsPlusNumLbl->getString());
            overlay->onLvlUpOkBtnTapped();
            EXPECT_FALSE(overlay->_lvlUpPopup->isVisible());
        }
    }
    EXPECT_EQ(phases, c.phases);
    EXPECT_EQ(popups, c.levelUpPopups);
    EXPECT_EQ(overlay->_xpAmtLbl->getString(), c.finalBar);
    EXPECT_EQ(overlay->_xpAmtLblShadow->getString(), c.finalBar);
    EXPECT_EQ(overlay->_lvlLbl->getString(), c.finalLevel);
    if (c.goldLabel.empty()) {
        EXPECT_FALSE(overlay->_goldIcon->isVisible());
        EXPECT_FALSE(overlay->_numCurrentGoldLbl->isVisible());
    } else {
        EXPECT_TRUE(overlay->_goldIcon->isVisible());
        EXPECT_EQ(overlay->_numCurrentGoldLbl->getString(), c.goldLabel);
    }
    // The delivery to the items bar runs once for the whole items phase, not once for each item.
    EXPECT_EQ(sidebar->deliveries, c.itemsLabel.empty() ? 0 : 1);
    if (!c.itemsLabel.empty()) {
        EXPECT_EQ(overlay->_itemsObtainedNumLbl->getString(), c.itemsLabel);
    }
    EXPECT_TRUE(overlay->_swipeToContinueLbl->isVisible());
    // Two points for each level gained. The popups show the running sum, which is why the second
    // one reads +4.
    EXPECT_EQ(overlay->getPointsGained(), 2 * int(c.levelUpPopups.size()));
    EXPECT_EQ(player()->getLevel(), c.level) << "the overlay only shows the rewards";
}

// In the third case 10 + 60 = 70 XP fills 20 and 40 and leaves 10 of the 60 that level 3 needs,
// and 40 gold plus 25 collected reads x 65. The rescue gives a flat 35 XP, so phase 1 drops out;
// 35 - 20 leaves 15 of 40 at level 2. Without collected items phase 4 is missing and the gold
// leads straight to the end tiles.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOverlaySequence,
    ::testing::Values(
        SequenceCase{"NoGoldNoItems", PuzzleTypes::PATHFINDING, 0, 1, 10, Reward{5, 1, 5}, {0, 1, 2, 3, 5}, {},
                     "5 / 20", "Lvl 1", "", ""},
        SequenceCase{"ExactlyTheNextLevel", PuzzleTypes::PATHFINDING, 15, 1, 0, Reward{5, 1, 5}, {0, 1, 2, 3, 5},
                     {"new level: 2 +2"}, "0 / 40", "Lvl 2", "", ""},
        SequenceCase{"TwoLevelsGoldAndItems", PuzzleTypes::PATHFINDING, 10, 1, 40, Reward{60, 12, 5, 0, 25, 3},
                     {0, 1, 2, 3, 4, 5}, {"new level: 2 +2", "new level: 3 +4"}, "10 / 60", "Lvl 3", "x 65", "3"},
        SequenceCase{"NoMultiplierForARescue", PuzzleTypes::RESCUE, 0, 1, 0, Reward{35, 0, 1, 35, 7, 0},
                     {0, 2, 3, 5}, {"new level: 2 +2"}, "15 / 40", "Lvl 2", "x 7", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// When each phase starts on the frame clock, with nothing tapped.
TEST_F(EndOverlayTest, PhasesFollowTheirDelays) {
    // The reward holds both gold and an item, so no phase is left out, and its 5 XP stay below the
    // 20 of level 1, so no popup holds up the clock.
    GameSetup setup;
    setup.gold = 10;
    EndPuzzleOverlay* overlay = open(setup, Reward{5, 1, 5, 0, 4, 1});
    struct Mark {
        float at;
        int phase;
    };
    // XP pop at 2.0, multiplier at 5.0 (its sidebar animation ends at once), bar at 6.2, the
    // climb from 6.7 lasts a second, gold 0.5 s later and its count at 2.8 s, items 0.5 s after
    // that, the end tiles 3.3 s into the items.
    const Mark marks[] = {{1.95f, 0}, {2.05f, 0}, {4.95f, 0}, {5.05f, 1}, {6.15f, 1}, {6.25f, 2},
                          {7.65f, 2}, {7.8f, 3},  {10.95f, 3}, {11.05f, 3}, {11.45f, 3}, {11.6f, 4},
                          {14.7f, 4},  {14.9f, 5}};
    // The marks have to stand in rising order, as advanceTo cannot go back. Most come in pairs
    // just before and just after a phase is due, which catches a start that is too early as well
    // as one that is too late.
    for (const Mark& mark : marks) {
        advanceTo(mark.at);
        EXPECT_EQ(overlay->getPhase(), mark.phase) << "at " << mark.at << " s";
    }
    EXPECT_TRUE(overlay->_xpPop->isVisible());
    // The 10 the player had plus the 4 collected.
    EXPECT_EQ(overlay->_numCurrentGoldLbl->getString(), "x 14");
    EXPECT_EQ(started("event:/FX_UI/FX_EndOverlayShimmer3"), 1u);
    EXPECT_EQ(started("event:/FX_UI/FX_EndOverlayWoosh1"), 1u);
    EXPECT_EQ(sidebar->multiplierRuns, 1);
}

// From 4 XP with 10 gained the bar ends at 14 of 20, so there is a single climb and no popup to
// interrupt it.
TEST_F(EndOverlayTest, TheBarClimbsForOneSecondFromThePlayersExperience) {
    GameSetup setup;
    setup.xp = 4;
    EndPuzzleOverlay* overlay = open(setup, Reward{10, 2, 5});
    advanceTo(6.25f);
    EXPECT_EQ(overlay->_xpAmtLbl->getString(), "4 / 20");
    // The climb starts at 6.7 s; half of the 10 XP on top of 4 gives the 9 in the text.
    advanceTo(6.7f + 0.5f);
    EXPECT_TRUE(overlay->isClimbing());
    EXPECT_EQ(overlay->_xpAmtLbl->getString(), "9 / 20") << "half way after half a second";
    // Wider than the final check, because the fill is caught in motion: 9.5 / 20 with 0.03 either
    // way accepts an amount between 8.9 and 10.1.
    EXPECT_NEAR(overlay->_xpFill->getScaleX(), 9.5f / 20, 0.03f);
    advanceTo(6.7f + 1.05f);
    EXPECT_FALSE(overlay->isClimbing());
    EXPECT_EQ(overlay->_xpAmtLbl->getString(), "14 / 20");
    // At rest the fill must match the amount itself, so the tolerance is tight.
    EXPECT_NEAR(overlay->_xpFill->getScaleX(), 14.0f / 20, 0.001f);
}

// ---- taps ----

TEST_F(EndOverlayTest, ATapMovesOnAndPutsTheEarlierPhasesInTheirEndState) {
    // The first tap comes at 2.5 s, well before the multiplier is due at 5.0 s, so each phase
    // change seen here comes from a tap and not from the clock.
    GameSetup setup;
    EndPuzzleOverlay* overlay = open(setup, Reward{5, 1, 5});
    advanceTo(2.5f);
    ASSERT_EQ(overlay->getPhase(), Phase::XP_POP);
    tapOverlay();
    EXPECT_EQ(overlay->getPhase(), Phase::MULTIPLIER);
    EXPECT_TRUE(overlay->_xpPop->isVisible());
    EXPECT_TRUE(overlay->_newXpNumLbl->isVisible());
    EXPECT_FALSE(overlay->_outcomeLbl->isVisible());
    tapOverlay();
    EXPECT_EQ(overlay->getPhase(), Phase::XP_BAR);
    // Cutting the phase short has to tell the sidebar to finish its own animation too.
    EXPECT_EQ(sidebar->multiplierWrapUps, 1);
    tapOverlay();  // no level-up coming: the bar jumps to its end
    EXPECT_EQ(overlay->getPhase(), Phase::GOLD);
    EXPECT_EQ(overlay->_xpAmtLbl->getString(), "5 / 20");
    EXPECT_FALSE(overlay->_xpPop->isVisible());
    tapOverlay();
    EXPECT_EQ(overlay->getPhase(), Phase::END_TILES) << "no items: straight to the end tiles";
    EXPECT_FALSE(overlay->_goldIcon->isVisible()) << "no gold: its icon hides";
    // The end tiles are the last phase, and a tap does not lead past them.
    tapOverlay();
    EXPECT_EQ(overlay->getPhase(), Phase::END_TILES);
}

// With 15 XP and 5 gained the bar fills exactly, so a level-up lies ahead. Skipping may then go as
// far as the bar but not over it, or the player would miss the popup.
TEST_F(EndOverlayTest, ALevelUpAheadHoldsTapsAtTheBarAndTheDoubleTapStopsThere) {
    GameSetup setup;
    setup.xp = 15;
    EndPuzzleOverlay* overlay = open(setup, Reward{5, 1, 5});
    eng::LogCapture log;
    advanceTo(2.1f);
    // Calls the handler directly, so the test does not depend on how two taps are recognised as
    // one double tap.
    overlay->onDoubleTapToSkip();
    EXPECT_EQ(overlay->getPhase(), Phase::XP_BAR);
    EXPECT_TRUE(log.contains("COULD NOT SKIP PHASE 2"));
    tapOverlay();
    EXPECT_EQ(overlay->getPhase(), Phase::XP_BAR) << "a tap does nothing while a level-up is coming";
    // The bar climbs by itself; the popup waits for its button, taps are ignored meanwhile.
    for (int i = 0; i < 60 * 5 && !overlay->_lvlUpPopup->isVisible(); ++i) step();
    ASSERT_TRUE(overlay->_lvlUpPopup->isVisible());
    tapOverlay();
    overlay->onDoubleTapToSkip();
    EXPECT_TRUE(overlay->_lvlUpPopup->isVisible());
    EXPECT_EQ(overlay->getPhase(), Phase::XP_BAR);
    // After the button only the climb to 0 is left, and then the gold follows by itself.
    overlay->onLvlUpOkBtnTapped();
    for (int i = 0; i < 60 * 3 && overlay->getPhase() == Phase::XP_BAR; ++i) step();
    EXPECT_EQ(overlay->getPhase(), Phase::GOLD);
    tapOverlay();
    EXPECT_EQ(overlay->getPhase(), Phase::END_TILES) << "taps work again from the gold";
}

// The second tap and the direct call arrive when the popup is already hidden. If either were
// answered too, the overlay would move on by another climb and count a level that was not reached.
TEST_F(EndOverlayTest, TheLevelUpButtonAnswersOnce) {
    GameSetup setup;
    setup.xp = 10;
    EndPuzzleOverlay* overlay = open(setup, Reward{60, 12, 5});  // climbs 20, 40, 10
    for (int i = 0; i < 60 * 12 && !overlay->_lvlUpPopup->isVisible(); ++i) step();
    ASSERT_TRUE(overlay->_lvlUpPopup->isVisible());
    // The button is found by its type among the popup's direct children, so the test does not rely
    // on a name or tag in the layout.
    eng::ControlButton* ok = nullptr;
    for (eng::Node* child : overlay->_lvlUpPopup->getChildren())
        if (auto* button = dynamic_cast<eng::ControlButton*>(child)) ok = button;
    ASSERT_NE(ok, nullptr);
    tapNode(ok);
    tapNode(ok);
    overlay->onLvlUpOkBtnTapped();
    EXPECT_FALSE(overlay->_lvlUpPopup->isVisible());
    EXPECT_TRUE(overlay->isClimbing()) << "one tap: the second climb runs";
    // Two level-ups are due in all, but only the first has been confirmed so far.
    EXPECT_EQ(overlay->getLevelsGained(), 1);
}

// A vortex pays a flat amount and has no multiplier, so the bar follows the XP pop at 5.0 s. The
// climb then runs from 5.5 to 6.5 s and the gold starts at 7.0 s, which is why the last part looks
// at 7.2 s. The taps on the way, in the pop and at the bar, must change nothing.
TEST_F(EndOverlayTest, ATowerVortexCannotBeTappedThroughItsXpAndShowsItsRewardUntilTheClimbsEnd) {
    GameSetup setup;
    setup.kind = PuzzleTypes::TOWER_VORTEX;
    makeGame(setup);  // a first game only to reach the item factory's items
    Item* reward = make(Item::Jewel, 9);
    EndPuzzleOverlay* overlay = nullptr;
    {
        // A fresh game with the reward set before the overlay reads it.
        for (auto& node : shown) node->removeFromParent();
        shown.clear();
        // The hub is deleted and its static pointer cleared before open builds the next one, which
        // sets that pointer again.
        delete GameManager::_instance;
        GameManager::_instance = nullptr;
        overlay = open(setup, Reward{5, 0, 1, 5});
    }
    // Placed on the new game's puzzle before any frame runs; its popup is expected by 4.6 s.
    hub()->getCurrentPuzzle()->setSpecialReward(reward);
    EXPECT_EQ(overlay->_tapToSkipLbl->getString(), "");
    advanceTo(2.1f);
    tapOverlay();
    EXPECT_EQ(overlay->getPhase(), Phase::XP_POP);
    advanceTo(4.6f);
    EXPECT_EQ(overlay->_xpPopNameLbl->getChildrenCount(), 1u) << "the reward popup sits on the name";
    tapOverlay();
    advanceTo(5.1f);
    EXPECT_EQ(overlay->getPhase(), Phase::XP_BAR) << "no multiplier for a vortex";
    tapOverlay();
    EXPECT_EQ(overlay->getPhase(), Phase::XP_BAR);
    advanceTo(7.2f);
    EXPECT_EQ(overlay->getPhase(), Phase::GOLD);
    EXPECT_EQ(overlay->_xpPopNameLbl->getChildrenCount(), 0u) << "the reward popup goes with the climbs";
    EXPECT_EQ(overlay->_tapToSkipLbl->getString(), "Tap to Skip");
}

// The inventory holds 20 items, of which the shelf shows 16 while the number still reads 20. The
// first overlay is skipped to its end, then a second one on the same hub plays its items phase by
// the clock.
TEST_F(EndOverlayTest, ShowsAtMostSixteenItemsOnTwoRows) {
    GameSetup setup;
    EndPuzzleOverlay* overlay = open(setup, Reward{5, 1, 5, 0, 0, 20});
    advanceTo(2.1f);
    overlay->onDoubleTapToSkip();  // to the end tiles; now play the items phase for real
    EXPECT_EQ(overlay->getPhase(), Phase::END_TILES);
    overlay->removeFromParent();

    // Made by hand because open would build a new game and a new inventory.
    EndPuzzleOverlay* second = EndPuzzleOverlay::createFromLayout();
    second->setup(hub(), sidebar.get());
    show(second);
    elapsed = 0;
    for (int i = 0; i < 60 * 20 && second->getPhase() != Phase::ITEMS; ++i) step();
    ASSERT_EQ(second->getPhase(), Phase::ITEMS);
    // Leaves the phase time to lay out its items.
    advanceTo(elapsed + 0.6f);
    EXPECT_EQ(second->_itemsObtainedNumLbl->getString(), "20");
    // The shelf has no name to look up, so it is recognised as the child with at least eight
    // children of its own.
    eng::Node* shelf = nullptr;
    for (eng::Node* child : second->_items->getChildren())
        if (child->getChildrenCount() >= 8) shelf = child;
    ASSERT_NE(shelf, nullptr);
    ASSERT_EQ(shelf->getChildrenCount(), 16u);
    // Eight items to a row, 30 apart: x runs from 95 to 95 + 7 * 30 = 305. Index 8 begins the
    // second row, 30 lower.
    EXPECT_EQ(shelf->getChildren()[0]->getPosition(), eng::Vec2(95, 92));
    EXPECT_EQ(shelf->getChildren()[7]->getPosition(), eng::Vec2(305, 92));
    EXPECT_EQ(shelf->getChildren()[8]->getPosition(), eng::Vec2(95, 62));
    EXPECT_FLOAT_EQ(shelf->getChildren()[15]->getScale(), 0.5f);
}

// ---- sting, closing, leaving ----

struct StingCase {
    int sting;
    size_t victories, defeats;
};

class EndOverlaySting : public EndOverlayTest, public ::testing::WithParamInterface<StingCase> {};

// No frame is stepped after open, so the sting has to start while the overlay is set up and shown,
// not with a later phase.
TEST_P(EndOverlaySting, TheEndStingFollowsTheOutcome) {
    const StingCase& c = GetParam();
    open(GameSetup{}, Reward{}, c.sting);
    EXPECT_EQ(started("event:/FX_Puzzle/FX_Victory"), c.victories);
    EXPECT_EQ(started("event:/FX_Puzzle/FX_Defeat"), c.defeats);
}

// Codes 0 and 3 play the victory, 1 and 2 the defeat, and -1 stays silent.
INSTANTIATE_TEST_SUITE_P(Cases, EndOverlaySting,
                         ::testing::Values(StingCase{-1, 0, 0}, StingCase{0, 1, 0}, StingCase{1, 0, 1},
                                           StingCase{2, 0, 1}, StingCase{3, 1, 0}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so the negative code
                             // gets a word.
                             return info.param.sting < 0 ? std::string("None") : "Code" + std::to_string(info.param.sting);
                         });

// The counter listens from before the overlay exists, so no post can slip by. The second
// bypassTiles must neither post the close nor stop the sting again.
TEST_F(EndOverlayTest, PassingTheEndTilesStopsTheStingAndReportsTheCloseOnce) {
    PostCounter closed(Notifications::CLOSED_END_PUZZLE_OVERLAY);
    EndPuzzleOverlay* overlay = open(GameSetup{}, Reward{});
    advanceTo(2.1f);
    overlay->onDoubleTapToSkip();
    overlay->bypassTiles();
    overlay->bypassTiles();
    // Runs on for a moment, so a post that comes late or twice would be counted as well.
    advanceTo(2.5f);
    EXPECT_EQ(closed.posts, 1);
    EXPECT_EQ(journal().count("stop event:/FX_Puzzle/FX_Victory immediate"), 1u);
}

// At 7.0 s the first climb, due from 6.7 to 7.7 s, is under way; the other run leaves later in the
// sequence. In both, ten more seconds pass after the overlay has left the scene, and a timer still
// running would show up as a changed phase.
TEST_F(EndOverlayTest, LeavingMidClimbOrMidDeliveryStopsEveryTimer) {
    GameSetup setup;
    setup.xp = 10;
    for (float leaveAt : {7.0f, 12.5f}) {
        SCOPED_TRACE(leaveAt);
        EndPuzzleOverlay* overlay = open(setup, Reward{60, 12, 5, 0, 5, 4});
        // Keeps the overlay alive after it leaves the scene, so its phase can still be read; the
        // release below gives this reference back.
        overlay->retain();
        for (int i = 0; i < 60 * 30 && elapsed < leaveAt; ++i) {
            step();
            // Popups are answered on the way, or the later run would stay at the bar.
            if (overlay->_lvlUpPopup->isVisible()) overlay->onLvlUpOkBtnTapped();
        }
        const int phase = overlay->getPhase();
        overlay->removeFromParent();
        gftest::stepSeconds(10);
        EXPECT_EQ(overlay->getPhase(), phase);
        overlay->release();
        // Clears the round in the order TearDown uses: overlays first, then the game, then the
        // sidebar it drew into. The next round's open builds all three again.
        for (auto& node : shown) node->removeFromParent();
        shown.clear();
        delete GameManager::_instance;
        GameManager::_instance = nullptr;
        sidebar.reset();
    }
}

}  // namespace

namespace {

// Looks at 6.25 s, after the bar appears at 6.2 s and before the climb starts at 6.7 s. Level 3
// needs 60 XP, so the bar reads 0 / 60.
TEST_F(EndOverlayTest, TheBarStartsAtThePlayersLevel) {
    GameSetup setup;
    setup.level = 3;
    EndPuzzleOverlay* overlay = open(setup, Reward{5, 1, 5});
    advanceTo(6.25f);
    ASSERT_EQ(overlay->getPhase(), Phase::XP_BAR);
    EXPECT_EQ(overlay->_lvlLbl->getString(), "Lvl 3") << "before the climbs, no level is gained yet";
    EXPECT_EQ(overlay->_xpAmtLbl->getString(), "0 / 60");
}

// The tap goes through the dispatcher, where the overlay could take it too. As there are no items,
// one tap too many in the gold phase would end at the end tiles, which the phase check would show.
TEST_F(EndOverlayTest, TappingTheLastLevelUpsOkLeadsToTheGoldAndNoFurther) {
    GameSetup setup;
    setup.xp = 15;
    setup.gold = 3;
    EndPuzzleOverlay* overlay = open(setup, Reward{5, 1, 5, 0, 2});
    for (int i = 0; i < 60 * 12 && !overlay->_lvlUpPopup->isVisible(); ++i) step();
    ASSERT_TRUE(overlay->_lvlUpPopup->isVisible());
    eng::ControlButton* ok = nullptr;
    for (eng::Node* child : overlay->_lvlUpPopup->getChildren())
        if (auto* button = dynamic_cast<eng::ControlButton*>(child)) ok = button;
    ASSERT_NE(ok, nullptr);
    tapNode(ok);
    advanceTo(elapsed + 1.2f);  // the last climb (to 0) ends at once, the gold shows 0.5 s later
    EXPECT_EQ(overlay->getPhase(), Phase::GOLD) << "the tap on the button is not also a tap to skip";
    // The amount from this puzzle alone, not the 3 the player had before.
    EXPECT_EQ(overlay->_numGoldObtainedLbl->getString(), "+ 2 obtained");
}

// The reward lies in the inventory beside two ordinary items, yet it must appear once, as its
// popup, and not among the items too. Three children on the shelf prove that: two items and the
// popup.
TEST_F(EndOverlayTest, ASpecialRewardShowsApartFromTheItemsAndHoldsTheTapInTheItems) {
    GameSetup setup;
    EndPuzzleOverlay* overlay = open(setup, Reward{5, 1, 5, 0, 0, 2});
    Item* reward = make(Item::Jewel, 50);
    hub()->getCurrentPuzzle()->setSpecialReward(reward);
    // The same item is both the puzzle's special reward and part of the inventory.
    player()->getInventory()->collect(reward);  // the scene collects the reward before the overlay opens
    for (int i = 0; i < 60 * 20 && overlay->getPhase() != Phase::ITEMS; ++i) step();
    ASSERT_EQ(overlay->getPhase(), Phase::ITEMS);
    EXPECT_EQ(overlay->_tapToSkipLbl->getString(), "");
    advanceTo(elapsed + 0.6f);
    eng::Node* shelf = nullptr;
    for (eng::Node* child : overlay->_items->getChildren())
        if (child->getChildrenCount() == 3) shelf = child;
    ASSERT_NE(shelf, nullptr) << "two items and the reward's popup";
    // The popup comes after the two items and has its own place to their right.
    EXPECT_EQ(shelf->getChildren()[2]->getPosition(), eng::Vec2(300, 75));
    tapOverlay();
    overlay->onDoubleTapToSkip();
    EXPECT_EQ(overlay->getPhase(), Phase::ITEMS) << "the reward cannot be tapped away";
    // The phase still ends by the clock; only skipping is held back.
    for (int i = 0; i < 60 * 5 && overlay->getPhase() != Phase::END_TILES; ++i) step();
    EXPECT_EQ(overlay->getPhase(), Phase::END_TILES);
    EXPECT_EQ(sidebar->deliveries, 1);
    EXPECT_EQ(started("event:/FX_UI/FX_EndOverlaySpecialItem"), 1u);
}

// The XP gained and its unit read as one amount whatever its number of digits: "210 XP", not "210XP".
TEST_F(EndOverlayTest, TheXpNumberEndsJustBeforeItsUnit) {
    GameSetup setup;
    EndPuzzleOverlay* overlay = open(setup, Reward{});
    ASSERT_NE(overlay->_newXpNumLbl, nullptr);
    ASSERT_NE(overlay->_newXpLbl, nullptr);
    // One, three and four digits: the number has to grow to the left while its right edge stays
    // where it is.
    for (const char* number : {"5", "210", "4500"}) {
        overlay->_newXpNumLbl->setString(number);
        // From the right edge of the number to the left edge of its unit. Below 2 the two run
        // together, above 10 they no longer read as one amount.
        const float gap = overlay->_newXpLbl->getBoundingBox().getMinX() - overlay->_newXpNumLbl->getBoundingBox().getMaxX();
        EXPECT_GE(gap, 2.0f) << number;
        EXPECT_LE(gap, 10.0f) << number;
    }
}

// The reward's card reads at a glance: drawn with no image to miss, and once it has bounced in
// it lies inside the items panel, beside the collected items.
TEST_F(EndOverlayTest, TheSpecialRewardsCardHasNoMissingImageAndStaysInsideTheItemsPanel) {
    GameSetup setup;
    EndPuzzleOverlay* overlay = open(setup, Reward{5, 1, 5, 0, 0, 2});
    Item* reward = make(Item::BalanceCrystal, 1);
    hub()->getCurrentPuzzle()->setSpecialReward(reward);
    player()->getInventory()->collect(reward);
    for (int i = 0; i < 60 * 20 && overlay->getPhase() != Phase::ITEMS; ++i) step();
    ASSERT_EQ(overlay->getPhase(), Phase::ITEMS);
    advanceTo(elapsed + 0.6f + 0.8f);  // laid out, then bounced to its size
    // The card is the first child of the reward's popup, which is itself the third child on the
    // shelf after the two items.
    eng::Node* card = nullptr;
    for (eng::Node* child : overlay->_items->getChildren())
        if (child->getChildrenCount() == 3) card = child->getChildren()[2]->getChildren().at(0);
    ASSERT_NE(card, nullptr);
    // The item's own picture is not the card's.
    EXPECT_EQ(gftest::missingImagesUnder(card, card->getChildByTag(0)), std::vector<std::string>{});
    const eng::Size size = card->getContentSize();
    const eng::Rect panel(eng::Vec2::ZERO, overlay->_items->getContentSize());
    // The panel's rectangle is upright, so for an upright card two opposite corners inside it put
    // the whole card inside.
    for (eng::Vec2 corner : {eng::Vec2(0, 0), eng::Vec2(size.width, size.height)}) {
        // Goes by way of the world, so the scale the card has after its bounce counts, not only
        // its unscaled size.
        const eng::Vec2 inPanel = overlay->_items->convertToNodeSpace(card->convertToWorldSpace(corner));
        EXPECT_TRUE(panel.containsPoint(inPanel)) << inPanel.x << ", " << inPanel.y;
    }
}

}  // namespace

namespace {

// Without a popup there is no button to wait for, so the overlay must go on to the next climb by
// itself. The level still rises from 1 to 3.
TEST_F(EndOverlayTest, ALayoutWithoutTheLevelUpPopupStillClimbsToTheEnd) {
    GameSetup setup;
    setup.xp = 10;
    EndPuzzleOverlay* overlay = open(setup, Reward{60, 12, 5});  // climbs 20, 40, 10
    // Cleared after open, so the overlay was set up with its full layout and loses the popup
    // before the first climb.
    overlay->_lvlUpPopup = nullptr;
    eng::LogCapture log;
    for (int i = 0; i < 60 * 20 && overlay->getPhase() != Phase::END_TILES; ++i) step();
    EXPECT_EQ(overlay->getPhase(), Phase::END_TILES);
    EXPECT_EQ(overlay->_lvlLbl->getString(), "Lvl 3");
    // One message for each full bar: 70 XP fills the 20 and the 40.
    EXPECT_EQ(log.count("has no level-up popup"), 2u);
}

}  // namespace
