// ZelbarUtilities' pure helpers: cell/point conversions, directions, screen-shape classes,
// text conversions and puzzle names.
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "frame/vocabulary/AuthoredPuzzle.h"
#include "frame/vocabulary/PuzzleType.h"
#include "frame/util/TextFormatting.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/util/TutorialReader.h"

using U = ZelbarUtilities;
using P = ZelbarGridPosition;

// Converting a cell to its point and back must give the same cell, so each row is checked in both
// directions.
TEST(Utilities, BoardCellsAndPoints) {
    struct Case {
        P cell;
        eng::Vec2 point;
    };
    // The rows fix a 40-point step from an origin of (37, 15): cell (8, 6) gives 37 + 8 * 40 = 357
    // and 15 + 6 * 40 = 255. Cell (-1, 3) shows that cells off the board convert too.
    const Case cases[] = {{{0, 0}, {37, 15}}, {{8, 6}, {357, 255}}, {{-1, 3}, {-3, 135}}};
    for (const Case& c : cases) {
        EXPECT_EQ(U::puzzlePositionToPoint(c.cell), c.point) << c.cell.toString();
        EXPECT_EQ(U::pointToPuzzlePosition(c.point), c.cell) << c.cell.toString();
    }
    // Truncation toward zero: up to 40 points left of or below the origin is still cell 0.
    EXPECT_EQ(U::pointToPuzzlePosition({20, 60}), P(0, 1));
    // Just short of the next cell's point (77, 55): 39.9 / 40 is still below 1 on both axes.
    EXPECT_EQ(U::pointToPuzzlePosition({76.9f, 54.9f}), P(0, 0));
}

TEST(Utilities, MapCellsAndPointsSwapRowAndColumn) {
    // A map position holds the row in x and the column in y, the reverse of a board cell, so the
    // point is (3 * 56, 2 * 34).
    EXPECT_EQ(U::mapPositionToPoint({2, 3}), eng::Vec2(168, 68));  // row 2, column 3
    EXPECT_EQ(U::pointToMapPosition({168, 68}), P(2, 3));
    // The last fraction before column 4 (x = 224) and row 3 (y = 102) still belongs to the tile.
    EXPECT_EQ(U::pointToMapPosition({223.9f, 101.9f}), P(2, 3));
    EXPECT_EQ(U::pointToMapPosition({-1, -1}), P(-1, -1));  // floored, not truncated
    EXPECT_EQ(U::getWorldTileSize(), eng::Size(56, 34));
    EXPECT_EQ(U::getWorldTileHalfSize(), eng::Size(28, 17));
}

// Whole parts held within the int range: no float is converted beyond it (the sanitizer build
// stops at one that is).
TEST(Utilities, WholeNumbersStayWithinTheIntRange) {
    struct Case {
        float value;
        int whole;
    };
    // INT_MAX has no exact float, so 2147483648.0f is the first value past the range and is
    // clamped, while 2147483520 is the largest float below it and must come through unchanged. NaN
    // fails ordinary range comparisons, so it has a result of its own, 0.
    const Case cases[] = {{0.0f, 0},           {2.9f, 2},           {-2.9f, -2},
                          {1e30f, INT_MAX},    {-1e30f, INT_MIN},   {2147483648.0f, INT_MAX},
                          {-2147483648.0f, INT_MIN}, {2147483520.0f, 2147483520}, {std::nanf(""), 0},
                          {INFINITY, INT_MAX}, {-INFINITY, INT_MIN}};
    for (const Case& c : cases) EXPECT_EQ(U::toWholeNumber(c.value), c.whole) << c.value;
}

TEST(Utilities, Directions) {
    struct Case {
        ZelbarEnums::directions d;
        P board, map;
        float degrees;
    };
    // Up adds 1 to y on the board but 1 to x, the row, on the map; mixing the two offsets turns a
    // vertical step into a sideways one. Degrees run clockwise from up. NO_DIRECTION also gives 0,
    // so an angle alone can't tell it from UP.
    const Case cases[] = {
        {ZelbarEnums::UP, {0, 1}, {1, 0}, 0},       {ZelbarEnums::RIGHT, {1, 0}, {0, 1}, 90},
        {ZelbarEnums::DOWN, {0, -1}, {-1, 0}, 180}, {ZelbarEnums::LEFT, {-1, 0}, {0, -1}, 270},
        {ZelbarEnums::NO_DIRECTION, {0, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U::directionToPuzzlePosition(c.d), c.board);
        EXPECT_EQ(U::directionToMapPosition(c.d), c.map);
        // The point form is a unit step along the board axes, not the map's swapped ones.
        EXPECT_EQ(U::directionToPoint(c.d), eng::Vec2(float(c.board.x), float(c.board.y)));
        EXPECT_EQ(U::directionToDegrees(c.d), c.degrees);
    }
    struct Offset {
        P offset;
        ZelbarEnums::directions d;
    };
    // Offsets are read on the board axes and may have any length, but must lie along one axis: (0,
    // 5) is UP, while a diagonal or a zero offset has no direction.
    const Offset offsets[] = {{{0, 5}, ZelbarEnums::UP},    {{3, 0}, ZelbarEnums::RIGHT},
                              {{0, -2}, ZelbarEnums::DOWN}, {{-1, 0}, ZelbarEnums::LEFT},
                              {{2, 2}, ZelbarEnums::NO_DIRECTION}, {{0, 0}, ZelbarEnums::NO_DIRECTION}};
    for (const Offset& o : offsets) EXPECT_EQ(U::gridPositionToDirection(o.offset), o.d) << o.offset.toString();
}

TEST(Utilities, AspectRatioAndPlatformClasses) {
    struct Case {
        float width, height;
        int aspect, platform;
    };
    // The two classes are independent: the aspect comes from the ratio, the platform from the
    // width alone. So 1024x768 and 1024x600 are both tablets though only the first is 4:3.
    const Case cases[] = {
        {2048, 1536, U::ASPECT_4_3, U::PLATFORM_TABLET}, {1024, 768, U::ASPECT_4_3, U::PLATFORM_TABLET},
        {480, 320, U::ASPECT_3_2, U::PLATFORM_OTHER},    {1280, 800, U::ASPECT_16_10, U::PLATFORM_OTHER},
        {800, 480, U::ASPECT_5_3, U::PLATFORM_OTHER},    {1136, 640, U::ASPECT_OTHER, U::PLATFORM_1136},
        {1334, 750, U::ASPECT_OTHER, U::PLATFORM_1334},  {2208, 1242, U::ASPECT_OTHER, U::PLATFORM_2208},
        {1280, 720, U::ASPECT_OTHER, U::PLATFORM_OTHER}, {1024, 600, U::ASPECT_OTHER, U::PLATFORM_TABLET},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U::aspectRatioClass(c.width, c.height), c.aspect) << c.width << "x" << c.height;
        EXPECT_EQ(U::platformClass(c.width), c.platform) << c.width;
    }
    // Shows why the 1024x600 row is ASPECT_OTHER: its ratio is about 0.04 above 5:3 (1.6667).
    EXPECT_NEAR(1024.0f / 600.0f, 1.7067f, 0.0001f);
    // The tolerance is inclusive on both sides.
    EXPECT_EQ(U::aspectRatioClass(1.505f, 1), U::ASPECT_3_2);
    // 1.505 is 0.005 from 3:2 and still matches; 0.0001 more falls outside.
    EXPECT_EQ(U::aspectRatioClass(1.5051f, 1), U::ASPECT_OTHER);
}

TEST(Utilities, PositionLists) {
    const std::vector<P> list = {{5, 5}, {1, 2}, {2, 1}};
    EXPECT_TRUE(U::findPositionInVector({1, 2}, list));
    EXPECT_FALSE(U::findPositionInVector({2, 2}, list));
    // (1, 2) and (2, 1) are equally far from the origin, so list order decides.
    EXPECT_EQ(U::findClosestPositionInVector({0, 0}, list), P(1, 2));  // first of equals
    // An empty list also answers (0, 0), which a caller can't tell from a real cell there.
    EXPECT_EQ(U::findClosestPositionInVector({4, 4}, {}), P(0, 0));
    // Diagonal cells count as neighbours, but a cell is not its own neighbour.
    EXPECT_TRUE(U::arePositionsNeighbors({2, 3}, {3, 4}));
    EXPECT_FALSE(U::arePositionsNeighbors({2, 3}, {2, 3}));
}

TEST(Utilities, SplittingText) {
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* delimiter;
        Pieces pieces;
    };
    // Empty pieces are kept, so "a,b," ends with one and "1_2__3" has one in the middle. Empty
    // text still gives one empty piece, and an empty delimiter leaves the text whole.
    const Case cases[] = {
        {"a,b,", ",", {"a", "b", ""}}, {"", ",", {""}},          {"1_2__3", "_", {"1", "2", "", "3"}},
        {"a<>b", "<>", {"a", "b"}},    {"abc", "", {"abc"}},      {"abc", "x", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(U::parseStringWithDelimiter(c.text, c.delimiter), c.pieces) << c.text;
}

TEST(Utilities, NumberConversions) {
    EXPECT_EQ(U::toString(-42), "-42");
    // Floats print with up to six significant digits and no trailing zeros, unlike pointToString
    // below, which writes six decimals.
    EXPECT_EQ(U::toString(1.0f / 3.0f), "0.333333");
    EXPECT_EQ(U::toString(2.5f), "2.5");
    struct IntCase {
        const char* text;
        int value;
    };
    // Leading spaces are skipped and parsing stops at the first non-digit; text without a number
    // gives 0, and a number too large is held at the int limit.
    const IntCase ints[] = {{"12abc", 12}, {"  -7", -7}, {"abc", 0}, {"", 0}, {"99999999999", INT32_MAX}};
    for (const IntCase& c : ints) EXPECT_EQ(U::toInt(c.text), c.value) << c.text;
    // Only ASCII letters change; the bytes of the ö pass through untouched.
    EXPECT_EQ(U::toUpper("Hello, wörld 9"), "HELLO, WöRLD 9");
    EXPECT_EQ(U::pointToString({1.5f, -2}), "(1.500000, -2.000000)");
    EXPECT_EQ(U::capToRange(5, 0, 3), 3);
    EXPECT_EQ(U::capToRange(-5, 0, 3), 0);
    // Halves round away from zero, so 2.5 and -2.5 mirror each other.
    EXPECT_EQ(U::roundToNearestWholeNumber(2.5f), 3);
    EXPECT_EQ(U::roundToNearestWholeNumber(-2.5f), -3);
    // The fraction keeps the sign of its number.
    EXPECT_FLOAT_EQ(U::getDecimal(-2.25f), -0.25f);
    // The first flag picks the male form, the second the capital letter.
    EXPECT_EQ(U::getGenderSubject(true, true), "He");
    EXPECT_EQ(U::getGenderSubject(false, false), "she");
    EXPECT_EQ(U::getGenderPronoun(true, false), "his");
    EXPECT_EQ(U::getGenderPronoun(false, true), "Her");
}

TEST(Utilities, PuzzleTypeNames) {
    EXPECT_EQ(U::puzzleTypeToString(PuzzleType::PATHFINDING), "PATHFINDING");
    EXPECT_EQ(U::puzzleTypeToString(PuzzleType::STORMY_PATHFINDING), "STORMY PATHFINDING");
    EXPECT_EQ(U::puzzleTypeToString(PuzzleType::NO_PUZZLE), "<no puzzle set>");
    // A type without a name and a value outside the enum both give empty text; only NO_PUZZLE has
    // a placeholder.
    EXPECT_EQ(U::puzzleTypeToString(PuzzleType::SHRINE), "");
    EXPECT_EQ(U::puzzleTypeToString(PuzzleType::Type(40)), "");
}

TEST(Utilities, AuthoredPuzzleNamesAndDescriptions) {
    struct Case {
        // Held as an int so the tables can include values that name no puzzle, such as 0 and 31.
        int type;
        const char* name;
    };
    // Types 1 and 11 share one name, so a name does not identify its type.
    const Case names[] = {{1, "BECOME AN ALVERTIST"}, {11, "BECOME AN ALVERTIST"}, {4, "ROCKS"},
                          {10, "REWARDS"},            {16, "VILLAGE ATTACK"},      {27, "SANCTUARY LEVEL 1"},
                          {30, "SANCTUARY SUMMIT"},   {0, "Unnamed Puzzle"},       {31, "Unnamed Puzzle"}};
    for (const Case& c : names) EXPECT_EQ(U::getAuthoredPuzzleToString(AuthoredPuzzle::Type(c.type)), c.name) << c.type;

    // Loads a single intro, so type 10 finds its text and type 5 takes the not-found message.
    TutorialReader::readTutorialText(
        "<puzzleIntros><intro><condition>TUTORIAL_3</condition><text>Mind the [r]rocks[/r], %n.</text></intro>"
        "</puzzleIntros>");
    TextFormatting::init("Kai", "he", "his");
    // The name field holds the expected description here. In the first row %n becomes "Kai" while
    // the [r] markup stays in; the rows from 18 on don't draw on the loaded intro.
    const Case descriptions[] = {
        {10, "Mind the [r]rocks[/r], Kai."},
        {5, "Puzzle Intro condition not found"},
        {18, "Hana needs your help! Find a way to reach her island."},
        {26, "Flip all 4 switches to stabilize the Eidolon portals and restore balance to Sunyata."},
        {21, "Reach the staircase to ascend to the next level."},
        {0, "Other Puzzle"},
        {31, "Other Puzzle"},
    };
    for (const Case& c : descriptions)
        EXPECT_EQ(U::getAuthoredPuzzleDescriptionToString(AuthoredPuzzle::Type(c.type)), c.name) << c.type;
    // The reader and the formatter are used through static calls, so their state is emptied here
    // to keep this test's intro and player name out of later tests.
    TutorialReader::readTutorialText("");
    TextFormatting::init("", "", "");
    TextFormatting::_textFromSymbol.clear();
}
