// The rules that pick the companions' remarks after a turn, as a table of situations.
#include <gtest/gtest.h>

#include <cstring>

#include "puzzle/kinds/CompanionRemarks.h"

namespace {

using namespace CompanionRemarks;

// Checks the choice of remarks as a plain function, with no board or engine: a situation, the
// flags of what was already said and a draw function go in, and an ordered list of remarks comes
// out with the flags updated. The table starts each row from base() and changes only what that row
// is about. Replacing the random draw with one that takes the low or the high end of a range makes
// each result exact and shows where the groups of lines begin and end.
Situation base() {
    Situation s;
    s.phase = 0;
    s.total = 0.7f;
    s.danger = 0.7f;
    return s;
}

// The braces of flags and after give remarkShown first, then noPathRemarkShown: an opening turns
// {} into {true, false}, a restart remark into {false, true}.
struct RemarkCase {
    const char* name;
    Situation situation;
    Flags flags;
    std::vector<Remark> expected;  // with every draw at its lowest
    Flags after;
};

// The situation comes by value, so a row edits its own copy. The change is a plain function
// pointer, which a lambda converts to only if it captures nothing.
Situation with(Situation s, void (*change)(Situation&)) {
    change(s);
    return s;
}

const int LOWEST = 0;
// Takes the low end of the range offered, so a row expects the first line of its group, such as 8
// for red on a crowded board.
int lowest(int a, int) { return a + LOWEST; }

TEST(CompanionRemarksTest, EachSituationGetsItsRemarks) {
    const RemarkCase cases[] = {
        {"nothing for a player with no companion", base(), {}, {}, {}},
        {"red: flooded first turn", with(base(), [](Situation& s) { s.hasRed = true; s.blue = 0.95f; s.total = 0.95f; }),
         {}, {{0, RED_COMPANION}}, {true, false}},
        {"red: dangerous beats crowded", with(base(), [](Situation& s) { s.hasRed = true; s.total = 0.9f; s.crowded = true; }),
         {}, {{3, RED_COMPANION}}, {true, false}},
        {"red: crowded", with(base(), [](Situation& s) { s.hasRed = true; s.crowded = true; }), {},
         {{8, RED_COMPANION}}, {true, false}},
        {"red: easy", with(base(), [](Situation& s) { s.hasRed = true; s.total = 0.4f; s.danger = 0.1f; }), {},
         {{13, RED_COMPANION}}, {true, false}},
        // total 0.4, danger 0.9, one creature: no opening fits, and nothing else is said that turn
        {"red: no fitting opening silences the turn",
         with(base(), [](Situation& s) { s.hasRed = true; s.total = 0.4f; s.danger = 0.9f; s.restarts = 0; }),
         {}, {}, {}},
        {"both powers on a crowded board: both openings",
         with(base(), [](Situation& s) { s.hasRed = s.hasYellow = true; s.crowded = true; }), {},
         {{8, RED_COMPANION}, {23, YELLOW_COMPANION}}, {true, false}},
        {"yellow: easy", with(base(), [](Situation& s) { s.hasYellow = true; s.total = 0.3f; s.danger = 0.2f; }), {},
         {{28, YELLOW_COMPANION}}, {true, false}},
        {"no opening after a restart", with(base(), [](Situation& s) { s.hasRed = true; s.crowded = true; s.restarts = 1; }),
         {}, {}, {}},
        {"no opening while the earth mini tutorial is armed",
         with(base(), [](Situation& s) { s.hasRed = true; s.crowded = true; s.showRedMiniTutorial = true; }), {}, {}, {}},
        {"red praise at phase 3", with(base(), [](Situation& s) { s.hasRed = true; s.phase = 3; s.hasPath = true; s.total = 0.9f; }),
         {}, {{33, RED_COMPANION}}, {true, false}},
        {"red at phase 8 with no way: slow and hurried",
         with(base(), [](Situation& s) { s.hasRed = true; s.phase = 8; s.total = 0.5f; s.danger = 0.9f; }), {},
         {{34, RED_COMPANION}, {35, RED_COMPANION}}, {true, false}},
        {"yellow at phase 7 with no way", with(base(), [](Situation& s) { s.hasYellow = true; s.phase = 7; s.total = 0.5f; }),
         {}, {{37, YELLOW_COMPANION}}, {true, false}},
        {"a remark already shown: only the restart remark may follow",
         with(base(), [](Situation& s) { s.hasRed = true; s.phase = 3; s.hasPath = true; s.total = 0.9f; }),
         {true, false}, {}, {true, false}},
        {"second restart with no way: the earth companion teases",
         with(base(), [](Situation& s) { s.hasRed = true; s.phase = 1; s.restarts = 2; }), {},
         {{40, RED_COMPANION}}, {false, true}},
        {"fourth restart, yellow only", with(base(), [](Situation& s) { s.hasYellow = true; s.phase = 1; s.restarts = 4; }), {},
         {{45, YELLOW_COMPANION}}, {false, true}},
        {"no companion: the player thinks aloud (male)",
         with(base(), [](Situation& s) { s.playerIsMale = true; s.phase = 1; s.restarts = 2; }), {},
         {{50, PLAYER_MALE}}, {false, true}},
        {"no companion: the player thinks aloud (female)", with(base(), [](Situation& s) { s.phase = 1; s.restarts = 4; }),
         {}, {{50, PLAYER_FEMALE}}, {false, true}},
        {"the restart remark once per puzzle", with(base(), [](Situation& s) { s.phase = 1; s.restarts = 2; }),
         {false, true}, {}, {false, true}},
        {"not after the first or third restart", with(base(), [](Situation& s) { s.phase = 1; s.restarts = 3; }), {}, {}, {}},
        {"not when a way out exists", with(base(), [](Situation& s) { s.phase = 1; s.restarts = 2; s.hasPath = true; }),
         {}, {}, {}},
    };
    for (const RemarkCase& c : cases) {
        // choose() writes to the flags it is given, and the table is const, so each row works on a
        // copy.
        Flags flags = c.flags;
        // The whole list is compared in order: with both powers on a crowded board, red's 8 must
        // come before yellow's 23.
        EXPECT_EQ(choose(c.situation, flags, lowest), c.expected) << c.name;
        EXPECT_EQ(flags.remarkShown, c.after.remarkShown) << c.name;
        EXPECT_EQ(flags.noPathRemarkShown, c.after.noPathRemarkShown) << c.name;
    }
}

// The draws pick within each group, never beyond it.
TEST(CompanionRemarksTest, TheHighestDrawStaysInsideItsGroup) {
    Situation s = base();
    s.hasRed = s.hasYellow = true;
    s.crowded = true;
    Flags flags;
    // The upper bound is itself a valid draw, so returning it must still give a line of the same
    // group.
    const auto highest = [](int, int b) { return b; };
    // Against the table's lowest draws, this fixes the crowded groups at 8 to 12 for red and 23 to
    // 27 for yellow.
    EXPECT_EQ(choose(s, flags, highest), (std::vector<Remark>{{12, RED_COMPANION}, {27, YELLOW_COMPANION}}));
    s.phase = 8;
    s.total = 0.5f;
    s.danger = 0.9f;
    // The first call left remarkShown set, which would silence the phase 8 remarks, so the flags
    // start afresh.
    flags = {};
    // The first remark is 34 at either end of the draw, the second runs from 35 to 36. Yellow is
    // present too but adds nothing here.
    EXPECT_EQ(choose(s, flags, highest), (std::vector<Remark>{{34, RED_COMPANION}, {36, RED_COMPANION}}));
}

TEST(CompanionRemarksTest, EveryLineIsOneShortSentenceAndThePraiseIsQuoted) {
    for (const char* line : LINES) {
        // This has to stop the test, because strlen on a null pointer is undefined.
        ASSERT_NE(line, nullptr);
        EXPECT_GT(std::strlen(line), 0u);
        EXPECT_LT(std::strlen(line), 80u) << line;
    }
    // Index 33 is the line the table expects for red's praise at phase 3, so moving lines within
    // LINES breaks that link.
    EXPECT_STREQ(LINES[33], "Not bad for a Fraustian.");
}

}  // namespace
