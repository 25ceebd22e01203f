// The authored layouts as data: every picture is 7 rows of 9 cells in the layouts' own
// characters, every layout type finds its grid, and the pictures turn the right way up.
#include <set>

#include <gtest/gtest.h>

#include "puzzle/generation/AuthoredPs.h"

namespace {

// Checks the authored puzzle layouts as plain data, with no scene or puzzle running. The tests
// start at the raw pictures, go on to the symbol each character stands for, and then to the grids
// found by layout type or converted from level editor numbers. Pictures and editor numbers are
// read line by line from the top, while a grid is indexed by column and then by row counted up
// from the bottom, so the expected positions look flipped. This string is the shared alphabet: the
// picture test takes it as the allowed set, and the symbol test requires a separate symbol for
// each of its characters.
const std::string LEGAL_CHARACTERS = "BELFGPR.H$+=KSXAV%~:eO";

TEST(AuthoredLayouts, EveryLayoutIsNineByRowsOfLegalCharacters) {
    for (int layout = 0; layout < AuthoredPs::LAYOUT_COUNT; ++layout) {
        const AuthoredPs::Layout& entry = AuthoredPs::LAYOUTS[layout];
        ASSERT_NE(entry.name, nullptr) << layout;
        for (int line = 0; line < PuzzleBoard::ROWS; ++line) {
            // A null picture line becomes an empty string, because building a std::string from
            // null is undefined. The size check then reports it as 0 cells instead of 9.
            const std::string row = entry.picture[line] ? entry.picture[line] : "";
            EXPECT_EQ(row.size(), size_t(PuzzleBoard::COLUMNS)) << "layout " << layout << " line " << line;
            for (char c : row)
                EXPECT_NE(LEGAL_CHARACTERS.find(c), std::string::npos)
                    << "layout " << layout << " line " << line << " '" << c << "'";
        }
    }
}

TEST(AuthoredLayouts, EveryCharacterNamesADistinctSymbol) {
    std::set<int> symbols;
    for (char c : LEGAL_CHARACTERS) {
        auto symbol = AuthoredPs::symbolForCharacter(c);
        // Stops the test here on an unmapped character, since the next line dereferences the
        // optional.
        ASSERT_TRUE(symbol.has_value()) << c;
        symbols.insert(*symbol);
    }
    // The set drops repeats, so two characters sharing a symbol, or one listed twice in the
    // string, make it smaller than the string.
    EXPECT_EQ(symbols.size(), LEGAL_CHARACTERS.size());
    EXPECT_FALSE(AuthoredPs::symbolForCharacter('Z').has_value());
}

TEST(AuthoredLayouts, AtMostOneStartPerLayout) {
    for (int layout = 0; layout < AuthoredPs::LAYOUT_COUNT; ++layout) {
        int starts = 0;
        for (const char* row : AuthoredPs::LAYOUTS[layout].picture)
            starts += int(std::string(row).find('S') != std::string::npos);
        // An upper bound, so a layout without a start passes too.
        EXPECT_LE(starts, 1) << layout;
    }
}

TEST(AuthoredLayouts, TheTopLineIsTheTopRow) {
    const AuthoredPs layouts;
    const AuthoredPs::Grid* floor = layouts.getGrid(AuthoredPuzzleTypes::SANCTUARY_A_FLOOR_1);
    // Must stop the test on null, as the checks below dereference the grid.
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ((*floor)[0][0], AuthoredPs::START_SYMBOL);
    // Column 0, row 6: the first character of the picture's top line, since row 0 is the bottom
    // one.
    EXPECT_EQ((*floor)[0][6], AuthoredPs::LOCK_SYMBOL);
    EXPECT_EQ((*floor)[8][6], AuthoredPs::LOCK_SYMBOL);
    EXPECT_EQ((*floor)[7][1], AuthoredPs::STAIRS_UP_SYMBOL);
    EXPECT_EQ((*floor)[1][0], AuthoredPs::ROCKS_SYMBOL);
}

TEST(AuthoredLayouts, LayoutTypesFindTheirGrids) {
    // The first blue and first red tutorials share grid 0. RANDOM and the raw value 31 give -1,
    // which is no valid index.
    const std::pair<AuthoredPuzzleTypes::Type, int> cases[] = {
        {AuthoredPuzzleTypes::RANDOM, -1},
        {AuthoredPuzzleTypes::BLUE_TUTORIAL_1, 0},
        {AuthoredPuzzleTypes::BLUE_TUTORIAL_6, 5},
        {AuthoredPuzzleTypes::YELLOW_TUTORIAL_1, 9},
        {AuthoredPuzzleTypes::YELLOW_TUTORIAL_4, 12},
        {AuthoredPuzzleTypes::RED_TUTORIAL_1, 0},
        {AuthoredPuzzleTypes::RED_TUTORIAL_2, 6},
        {AuthoredPuzzleTypes::RED_TUTORIAL_4, 8},
        {AuthoredPuzzleTypes::FIRST_VILLAGE, 13},
        {AuthoredPuzzleTypes::STORY_RIVER_RESCUE, 16},
        {AuthoredPuzzleTypes::SANCTUARY_A_FLOOR_1, 17},
        {AuthoredPuzzleTypes::SANCTUARY_B_SUMMIT, 24},
        {AuthoredPuzzleTypes::SANCTUARY_C_FLOOR_1, 25},
        {AuthoredPuzzleTypes::SANCTUARY_C_FLOOR_3, 27},
        {AuthoredPuzzleTypes::SANCTUARY_C_SUMMIT, AuthoredPs::EMPTY_LAYOUT},
        {AuthoredPuzzleTypes::Type(31), -1},
    };
    for (const auto& [type, grid] : cases) EXPECT_EQ(AuthoredPs::gridIndexForType(type), grid) << int(type);
}

TEST(AuthoredLayouts, TheLastThreeGridsAreAllEmpty) {
    const AuthoredPs layouts;
    // SANCTUARY_C_SUMMIT is mapped to EMPTY_LAYOUT in the test above, so a symbol in that grid
    // would show up in its puzzle.
    for (int grid = AuthoredPs::EMPTY_LAYOUT; grid < AuthoredPs::GRID_COUNT; ++grid)
        for (const auto& column : layouts.getGridAt(grid))
            for (auto symbol : column) EXPECT_EQ(symbol, AuthoredPs::EMPTY_SYMBOL) << grid;
}

TEST(AuthoredLayouts, LevelEditorNumbers) {
    // Numbers 0, 24 and -7 check that ids beyond either end of the list fall back to the empty
    // symbol.
    const std::pair<int, AuthoredPs::AuthoredTileSymbol> cases[] = {
        {1, AuthoredPs::WATER_SYMBOL},           {4, AuthoredPs::VOLCANIC_EMPTY_SYMBOL},
        {5, AuthoredPs::ROW_CURRENT_SYMBOL},     {10, AuthoredPs::VOLCANIC_EARTH_SYMBOL},
        {11, AuthoredPs::EMPTY_SYMBOL},          {12, AuthoredPs::EMPTY_SYMBOL},
        {13, AuthoredPs::ROCKS_SYMBOL},          {15, AuthoredPs::START_SYMBOL},
        {17, AuthoredPs::STAIRS_DOWN_SYMBOL},    {18, AuthoredPs::STAIRS_UP_SYMBOL},
        {19, AuthoredPs::LOCK_SYMBOL},           {20, AuthoredPs::GATE_SYMBOL},
        {22, AuthoredPs::BALANCE_CRYSTAL_SYMBOL}, {23, AuthoredPs::GOLEM_PORTAL_SYMBOL},
        {0, AuthoredPs::EMPTY_SYMBOL},           {24, AuthoredPs::EMPTY_SYMBOL},
        {-7, AuthoredPs::EMPTY_SYMBOL},
    };
    for (const auto& [id, symbol] : cases) EXPECT_EQ(AuthoredPs::getTileSymboleFromID(id), symbol) << id;
    // Zero-filled, and id 0 converts to the empty symbol, so the single id set below is the one
    // cell that differs.
    AuthoredPs::EditorIds ids{};
    ids[0][8] = 15;  // top line, last column
    const AuthoredPs::Grid grid = AuthoredPs::convertToZelbarGrid(ids);
    EXPECT_EQ(grid[8][6], AuthoredPs::START_SYMBOL);
    EXPECT_EQ(grid[0][0], AuthoredPs::EMPTY_SYMBOL);
}

}  // namespace
