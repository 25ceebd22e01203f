// Board components on an all-Empty board: the current's slide and its notifications, the
// void's growth, the solar flare's countdown, wall and sound, and the dormant void fill,
// melting ice and void line.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/widgets/LabelBMFont.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Notifications.h"
#include "puzzle/components/Current.h"
#include "puzzle/components/SolarFlare.h"
#include "puzzle/components/MeltingIce.h"
#include "puzzle/components/VoidFill.h"
#include "puzzle/components/VoidGrowth.h"
#include "puzzle/components/VoidLine.h"
#include "puzzle/creatures/Golem.h"
#include "support/GameTest.h"
#include "PuzzleTestSupport.h"
#include "TileFixture.h"

namespace {

using T = PuzzleTile;
using gftest::PuzzlePtr;
using gftest::TestPuzzle;

// Each test builds its own puzzle with emptyBoard and drives one component by hand through
// turnUpdate and update, so nothing advances unless the test calls it.
class ComponentTest : public gftest::BoardArtTest {
protected:
    // The picture lists the top row first while board rows count up from the bottom, hence the
    // flip: with seven rows, row 0 is string 6 and row 2 is string 4.
    static std::string row(const Puzzle& puzzle, int r) { return gftest::boardPicture(puzzle)[PuzzleBoard::ROWS - 1 - r]; }
    // Plays one whole turn: turnUpdate starts the slide, then steps of 0.05 s run until it reports
    // its end. The cap of 40 steps (2 s) makes a slide that never ends fail the later checks
    // instead of hanging the run.
    static void slide(Current& current) {
        current.turnUpdate();
        for (int frame = 0; frame < 40 && current.isAnimatingNow(); ++frame) current.update(0.05f);
    }
};

// The Rocks must be on the board before the Current is built, because the checks follow directly
// on the constructor. Rocks in column 5 of a rightward line leave both column 5 and column 6, the
// next cell downstream, without a current; columns 7 and 8 have it again.
TEST_F(ComponentTest, ACurrentGivesItsTilesItsDirectionExceptBehindRocks) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(5, 3)->setType(T::ROCKS);
    Current current(ZelbarEnums::RIGHT, 3, &puzzle->getTiles());
    for (int column = 0; column < 9; ++column) {
        const bool expected = column != 5 && column != 6;
        EXPECT_EQ(puzzle->getTileAt(column, 3)->hasCurrent(), expected) << column;
    }
    EXPECT_EQ(puzzle->getTileAt(0, 3)->getCurrentDirection(), ZelbarEnums::RIGHT);
    // Column 6 has no current either, but only the Rocks' own cell counts as blocked.
    EXPECT_EQ(current.blockedCells, std::vector<int>{5});
}

// Traced from ELFGPRELF (B is Water, G Life, P Fog): Water enters column 0, columns 0 to 3 move
// one to the right, and the Fog of column 4 is lost against the Rocks. Column 6 keeps its Earth
// since it has no current, so column 7 is fed Water and its Light moves to column 8, whose Fire
// leaves the board.
TEST_F(ComponentTest, ASlideShiftsTheLineFeedsWaterAndDropsWhatLeavesIt) {
    PuzzlePtr puzzle = emptyBoard();
    const T::Type before[] = {T::EARTH, T::LIGHT, T::FIRE, T::LIFE, T::FOG, T::ROCKS, T::EARTH, T::LIGHT, T::FIRE};
    for (int column = 0; column < 9; ++column) puzzle->getTileAt(column, 3)->setType(before[column]);
    // The three items cover the three outcomes: column 4 sits right before the Rocks, column 7 has
    // a free cell ahead, and column 8 is the end of the line.
    puzzle->getTileAt(4, 3)->setItem(Item::Gold, 1);
    puzzle->getTileAt(7, 3)->setItem(Item::Jewel, 1);
    puzzle->getTileAt(8, 3)->setItem(Item::Gold, 1);
    Current current(ZelbarEnums::RIGHT, 3, &puzzle->getTiles());
    // The counters are created after the Current and before the slide, so they count only what the
    // slide itself posts.
    gftest::PostCounter started(Notifications::CURRENTS_START_MOVING);
    gftest::PostCounter updated(Notifications::CURRENTS_UPDATED);
    slide(current);
    EXPECT_EQ(row(*puzzle, 3), "BELFGREBL");
    EXPECT_EQ(puzzle->getTileAt(4, 3)->getItemType(), Item::NoItem);  // crushed against the Rocks
    EXPECT_EQ(puzzle->getTileAt(8, 3)->getItemType(), Item::Jewel);   // carried on; its own left the board
    EXPECT_EQ(started.posts, 1);
    EXPECT_EQ(updated.posts, 1);
    EXPECT_EQ(Current::s_animationsInProgress, 0);
}

// The block in column 2 keeps its place, while the one in column 0 gives way to the Water entering
// there. Both leave Empty in the next cell: nothing is pushed out of a block, and the Light of
// column 1 is lost against the block in column 2. From column 3 on the line moves as usual.
TEST_F(ComponentTest, AnInvisibleBlockStaysAndTheCellAfterItBecomesEmpty) {
    PuzzlePtr puzzle = emptyBoard();
    const T::Type before[] = {T::INVISIBLE_BLOCK, T::LIGHT, T::INVISIBLE_BLOCK, T::LIFE, T::FOG,
                              T::EARTH, T::EARTH, T::LIGHT, T::FIRE};
    for (int column = 0; column < 9; ++column) puzzle->getTileAt(column, 3)->setType(before[column]);
    Current current(ZelbarEnums::RIGHT, 3, &puzzle->getTiles());
    slide(current);
    EXPECT_EQ(row(*puzzle, 3), "B.I.GPEEL");
}

// The static counter is shared by all currents, so a turn's notifications belong to the group: the
// start is posted once although two currents begin, and the update once when the count is back at
// zero. Listeners can therefore take CURRENTS_UPDATED to mean that both slides are over.
TEST_F(ComponentTest, TwoCurrentsEndingTogetherPostCurrentsUpdatedOnce) {
    PuzzlePtr puzzle = emptyBoard();
    Current first(ZelbarEnums::RIGHT, 2, &puzzle->getTiles());
    Current second(ZelbarEnums::UP, 7, &puzzle->getTiles());
    gftest::PostCounter started(Notifications::CURRENTS_START_MOVING);
    gftest::PostCounter updated(Notifications::CURRENTS_UPDATED);
    first.turnUpdate();
    second.turnUpdate();
    EXPECT_EQ(Current::s_animationsInProgress, 2);
    EXPECT_EQ(started.posts, 1);
    // Both currents advance in the same loop, as they would in a frame; ten steps make 0.5 s,
    // enough for both to finish.
    for (int frame = 0; frame < 10; ++frame) {
        first.update(0.05f);
        second.update(0.05f);
    }
    EXPECT_EQ(updated.posts, 1);
    EXPECT_EQ(Current::s_animationsInProgress, 0);
}

TEST_F(ComponentTest, TheAnimationCounterStartsAtZeroWithEachPuzzleAndNeverGoesBelow) {
    {
        // The inner scope ends the puzzle's life while a slide is under way, after the test has
        // given up its own reference to the current. The count must not stay at 1, or it would
        // leak into the next puzzle.
        PuzzlePtr puzzle = emptyBoard();
        auto* current = new Current(ZelbarEnums::RIGHT, 2, &puzzle->getTiles());
        current->turnUpdate();  // the puzzle goes away mid-slide
        current->release();
    }
    EXPECT_EQ(Current::s_animationsInProgress, 0);
    // A stale 3 would go to 4 and back to 3 around the next slide and never reach zero, so
    // building a puzzle has to reset the counter.
    Current::s_animationsInProgress = 3;  // left over from elsewhere
    PuzzlePtr next = emptyBoard();
    EXPECT_EQ(Current::s_animationsInProgress, 0);
}

// The void in the corner has two neighbours, (1,0) and (0,1). The first was Rocks when the growth
// was built and became walkable afterwards, so it is spared this turn and only (0,1) is taken,
// even though the growth could take two tiles.
TEST_F(ComponentTest, TheVoidGrowsTwoTilesOnItsBorderAndSparesANewPath) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(0, 0)->setType(T::VOID_TILE);
    puzzle->getTileAt(1, 0)->setType(T::ROCKS);  // not walkable at first
    // Must be built while (1,0) is still Rocks: the growth can tell a newly opened path only by
    // comparing with the board it saw earlier.
    VoidGrowth growth(puzzle.get());
    puzzle->getTileAt(1, 0)->changeElement(T::EMPTY, false);  // a path opened this phase
    growth.turnUpdate();
    EXPECT_EQ(puzzle->getTileAt(1, 0)->getType(), T::EMPTY);
    EXPECT_EQ(puzzle->getTileAt(0, 1)->getType(), T::VOID_TILE);
    EXPECT_TRUE(growth.isAnimating);
    EXPECT_FALSE(growth.finishedUpdating());
    // One step of 0.31 s is enough to end the growth animation; until then finishedUpdating holds
    // the turn back.
    growth.update(0.31f);
    EXPECT_TRUE(growth.finishedUpdating());
}

// The void at (4,3) has four neighbours and the Gate above it is ruled out, which leaves three
// sentinels. The vectors are compared element by element, so the order right, left, down is part
// of the check.
TEST_F(ComponentTest, SentinelsStandStillOnEveryCellTheVoidCouldTake) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(4, 3)->changeElement(T::VOID_TILE, false);
    puzzle->getTileAt(4, 4)->changeElement(T::GATE, false);  // immutable: the void cannot take it
    VoidGrowth growth(puzzle.get());
    growth.generateGolemSentinels(Golem::Purple);
    const std::vector<ZelbarGridPosition> expected = {{5, 3}, {3, 3}, {4, 2}};
    EXPECT_EQ(puzzle->getGridPositionsOccupiedByGolems(), expected);
    for (PuzzleCreature* sentinel : puzzle->getCreatures()) {
        EXPECT_TRUE(sentinel->isStationary);
        // The cast relies on this board holding no creatures but the sentinels just generated.
        EXPECT_EQ(static_cast<Golem*>(sentinel)->color, Golem::Purple);
    }
    // With three neighbours occupied and the fourth a Gate, there is no cell left to grow into, so
    // the count stays at the single starting tile.
    growth.turnUpdate();  // the golems keep the void off their cells
    EXPECT_EQ(puzzle->numTiles(T::VOID_TILE), 1);
}

// Three turns only announce the flare, one pop-in each, and the fourth fires it. The light sweeps
// every cell of row 2 but stops in row 3 at the Rocks in column 4, leaving the cells behind them
// Empty. Afterwards turnsElapsed is back at 0, so the countdown can run again.
TEST_F(ComponentTest, ASolarFlareCountsDownFiresInItsFourthTurnAndLightsUpToTheRocks) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(4, 3)->setType(T::ROCKS);
    auto* flare = new SolarFlare(puzzle.get(), ZelbarEnums::RIGHT, SolarFlare::GENERATED_COUNTDOWN);
    puzzle->addComponent(flare);
    // The puzzle keeps the flare from here on; the raw pointer stays usable only as long as the
    // puzzle holds it.
    flare->release();
    flare->generateNodes(puzzle->getBoardNode());
    // Counted beforehand so that the later check measures only the pop-ins added by the flare.
    const size_t popInsBefore = puzzle->getPopInManager()->getPopIns().size();
    for (int turn = 0; turn < 3; ++turn) {
        flare->turnUpdate();
        EXPECT_FALSE(flare->isFiring) << turn;
    }
    EXPECT_EQ(puzzle->getPopInManager()->getPopIns().size(), popInsBefore + 3);
    flare->turnUpdate();
    EXPECT_TRUE(flare->isFiring);
    // Firing spans many frames, so the test steps it, giving up after 200 steps (10 s) if it never
    // ends.
    for (int frame = 0; frame < 200 && flare->isFiring; ++frame) flare->update(0.05f);
    EXPECT_FALSE(flare->isFiring);
    EXPECT_EQ(row(*puzzle, 3), "LLLLR....");
    EXPECT_EQ(row(*puzzle, 2), "LLLLLLLLL");
    EXPECT_EQ(flare->turnsElapsed, 0);
}

// The number of turns left is the title and the fixed words stand below it; the last title uses
// the singular, "1 turn".
TEST_F(ComponentTest, TheCountdownPopInHasTheTurnsLeftOverItsLowerLine) {
    PuzzlePtr puzzle = emptyBoard();
    auto* flare = new SolarFlare(puzzle.get(), ZelbarEnums::UP, SolarFlare::GENERATED_COUNTDOWN);
    puzzle->addComponent(flare);
    flare->release();
    flare->generateNodes(puzzle->getBoardNode());
    const char* titles[] = {"3 turns", "2 turns", "1 turn"};
    for (const char* title : titles) {
        flare->turnUpdate();
        // Each turn appends its pop-in, so the newest one is at the back of the list.
        PuzzleNarrativePopIn* popIn = puzzle->getPopInManager()->getPopIns().back().get();
        EXPECT_EQ(popIn->type, PuzzleNarrativePopIn::PIECE_DRAWN_WITH_LINES);
        EXPECT_EQ(popIn->text, title);
        ASSERT_NE(popIn->getBubbleGroup(), nullptr);
        // The cast yields null if the tagged child is missing or is not a bitmap label, and the
        // assertion below stops the test before it is used.
        auto* lower =
            dynamic_cast<eng::LabelBMFont*>(popIn->getBubbleGroup()->getChildByTag(PuzzleNarrativePopIn::LOWER_LABEL_TAG));
        ASSERT_NE(lower, nullptr);
        EXPECT_EQ(lower->getString(), "Solar Flare in");
    }
}

// Left and right have their own parameter values, while up and down share 2. A parameter set after
// the start would come too late for the sound's beginning, so the order in the journal matters as
// much as the value.
TEST_F(ComponentTest, TheFlareSoundIsToldTheWallsDirectionBeforeItStarts) {
    const std::string FLARE_EVENT = "event:/FX_Puzzle/FX_SolarFlare";
    const std::pair<ZelbarEnums::directions, const char*> cases[] = {
        {ZelbarEnums::LEFT, "1"}, {ZelbarEnums::RIGHT, "0"}, {ZelbarEnums::UP, "2"}, {ZelbarEnums::DOWN, "2"}};
    snd::Journal& journal = AudioStatic::manager()->studioSystem()->journal();
    for (const auto& [direction, value] : cases) {
        PuzzlePtr puzzle = emptyBoard();
        SolarFlare flare(puzzle.get(), direction, 1);
        // Cleared after the flare is built, so that only lines written by createFlareWall are
        // searched.
        journal.clear();
        flare.createFlareWall();
        const std::vector<std::string> lines = journal.lines();
        const std::string parameter = "setParameter " + FLARE_EVENT + " Direction=" + value;
        const auto set = std::find(lines.begin(), lines.end(), parameter);
        const auto start = std::find(lines.begin(), lines.end(), "start " + FLARE_EVENT);
        // Both lines must be found before positions are compared: a missing start would be the end
        // iterator, which lies behind any found line and would let the comparison pass.
        ASSERT_NE(set, lines.end()) << direction;
        ASSERT_NE(start, lines.end()) << direction;
        EXPECT_LT(set - lines.begin(), start - lines.begin()) << direction;
    }
}

// Void fill: the type with the most tiles in regions touching the void, earlier types winning
// ties; consumed a turn later only when there are at least three.
TEST_F(ComponentTest, TheVoidFillPreparesThenConsumesTheLargestRegionTypeTouchingIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<ZelbarGridPosition, T::Type>> painted;  // on an all-Rocks board
        T::Type chosen;
        int voidsAfter;  // the two it starts with, and what it consumed
        const char* logged;
    };
    // In the first case Fire has a pair, (1,2) with (0,2), and a single at (2,1), which add up to
    // 3 against 2 for Empty; 2 voids plus 3 consumed make 5. In the tie, Water and Fire both have
    // 2, and 2 is below the minimum of 3. In the third, one Life tile beats four Fog tiles that do
    // not touch the void.
    const Case cases[] = {
        {"fire beats a smaller empty region",
         {{{1, 2}, T::FIRE}, {{0, 2}, T::FIRE}, {{2, 1}, T::FIRE}, {{3, 4}, T::EMPTY}, {{4, 3}, T::EMPTY}},
         T::FIRE, 5, "Void consumed Fire"},
        {"a tie goes to water, too few to consume",
         {{{1, 2}, T::FIRE}, {{2, 1}, T::FIRE}, {{3, 4}, T::WATER}, {{4, 3}, T::WATER}},
         T::WATER, 2, "Not enough contiguous tiles to consume Water"},
        {"a region away from the void does not count",
         {{{1, 2}, T::LIFE}, {{7, 5}, T::FOG}, {{8, 5}, T::FOG}, {{8, 6}, T::FOG}, {{7, 6}, T::FOG}},
         T::LIFE, 2, "Not enough contiguous tiles to consume Life"},
        {"nothing to consume", {}, T::UNDEFINED, 2, "Not enough contiguous tiles to consume"},
    };
    for (const Case& c : cases) {
        PuzzlePtr puzzle = emptyBoard();
        // The Empty cells are covered with Rocks because they would otherwise form by far the
        // largest region. Rocks are not a candidate themselves, as the case with nothing painted
        // shows.
        for (int column = 0; column < 9; ++column)
            for (int r = 0; r < 7; ++r) puzzle->getTileAt(column, r)->changeElement(T::ROCKS, false);
        for (const auto& [cell, type] : c.painted) puzzle->getTileAt(cell)->changeElement(type, false);
        VoidFill fill(&puzzle->getTiles());
        EXPECT_EQ(puzzle->numTiles(T::VOID_TILE), 2) << c.name;
        eng::LogCapture log;
        // The first turn only chooses and logs the type; the voids appear in the second, which
        // gives the player a turn in between.
        fill.turnUpdate();
        EXPECT_EQ(fill.typeToConsume, c.chosen) << c.name;
        EXPECT_TRUE(log.contains("Void is preparing to consume " + T::typeToString(c.chosen))) << c.name;
        fill.turnUpdate();
        EXPECT_EQ(puzzle->numTiles(T::VOID_TILE), c.voidsAfter) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name << "\n" << log.gameLog();
        EXPECT_TRUE(fill.isPreparing);  // and it starts over
    }
}

// Laying the line turns its Empty cells into void and leaves Earth and Rocks; a completed player
// turn then swallows the Earth. Single elements do not stop it: Earth, Light and Water must all be
// in the line at once.
TEST_F(ComponentTest, AVoidLineSpreadsAfterEachPlayerTurnUntilEarthLightAndWaterMeetInIt) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(2, 3)->changeElement(T::EARTH, false);
    puzzle->getTileAt(4, 3)->changeElement(T::ROCKS, false);
    VoidLine line(ZelbarEnums::RIGHT, 3, &puzzle->getTiles());
    EXPECT_EQ(row(*puzzle, 3), "##E#R####");
    line.onPlayerTurnCompleted();
    EXPECT_EQ(row(*puzzle, 3), "####R####");
    puzzle->getTileAt(7, 3)->changeElement(T::EMPTY, false);  // walkable again: swallowed again
    line.onPlayerTurnCompleted();
    // The Rocks in column 4, which outlasted the first turn, are gone after the second as well.
    EXPECT_EQ(row(*puzzle, 3), "#########");
    puzzle->getTileAt(0, 3)->changeElement(T::EARTH, false);
    puzzle->getTileAt(1, 3)->changeElement(T::LIGHT, false);
    puzzle->getTileAt(2, 3)->changeElement(T::WATER, false);
    line.onPlayerTurnCompleted();
    // With the three elements present the line ends: they stay, and its remaining void cells turn
    // Empty.
    EXPECT_EQ(row(*puzzle, 3), "ELB......");
    EXPECT_FALSE(line.isActive);
    // An Empty cell in a line that is still active would be swallowed, so its survival shows that
    // the line stays off.
    puzzle->getTileAt(0, 3)->changeElement(T::EMPTY, false);
    line.onPlayerTurnCompleted();
    EXPECT_EQ(row(*puzzle, 3), ".LB......");
    EXPECT_EQ(row(*puzzle, 2), ".........");  // only its own line
}

// At most one new tile starts melting per turn, so after turn n the count lies between 1 and n.
// The log line reports 63 tiles, the whole board of 9 by 7 Empty cells; as the capture opens after
// the constructor, it must come from a turnUpdate.
TEST_F(ComponentTest, MeltingIceMeltsOneEmptyTileATurn) {
    PuzzlePtr puzzle = emptyBoard();
    MeltingIce ice(&puzzle->getTiles());
    eng::LogCapture log;
    for (int turn = 1; turn <= 3; ++turn) {
        ice.turnUpdate();
        int melting = 0;
        for (const auto& column : puzzle->getTiles())
            for (const PuzzleTile* tile : column) melting += tile->isMelting() ? 1 : 0;
        EXPECT_GE(melting, 1) << turn;
        EXPECT_LE(melting, turn) << turn;
    }
    EXPECT_TRUE(log.contains("Ice Tiles: 63")) << log.gameLog();
}

}  // namespace
