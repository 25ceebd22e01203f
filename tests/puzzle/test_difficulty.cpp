// The difficulty model: normalisation and its lift, levels and bonus levels at their exact
// single-precision thresholds, scan orders and ties, the map and purity tests, the rating and
// phrase, and the save text with its reader (argument orders differ between the two).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "frame/values/Debug.h"
#include "frame/values/PuzzleDifficulty.h"

namespace {

using D = PuzzleDifficulty;

// The nine values by name, so a test never depends on the constructor's argument order.
struct Mix {
    // Designated initialisers must follow the declaration order, so moving a field here stops the
    // tables below from compiling. Fields left out are 0.
    float red = 0, yellow = 0, blue = 0, green = 0, purple = 0, orange = 0, danger = 0, rocks = 0, voidEl = 0;
};
// The single place where names are mapped to constructor positions. All nine are floats, so a
// swapped pair would compile without complaint and only show up as wrong values.
std::unique_ptr<D> make(const Mix& m) {
    return std::make_unique<D>(m.red, m.yellow, m.blue, m.danger, m.green, m.purple, m.orange, m.rocks, m.voidEl);
}

// Uses non-fatal checks, so one run reports all the fields that differ.
void expectValues(const D& d, const Mix& m) {
    EXPECT_FLOAT_EQ(d.red, m.red);
    EXPECT_FLOAT_EQ(d.yellow, m.yellow);
    EXPECT_FLOAT_EQ(d.blue, m.blue);
    EXPECT_FLOAT_EQ(d.green, m.green);
    EXPECT_FLOAT_EQ(d.purple, m.purple);
    EXPECT_FLOAT_EQ(d.orange, m.orange);
    EXPECT_FLOAT_EQ(d.danger, m.danger);
    EXPECT_FLOAT_EQ(d.rocks, m.rocks);
    EXPECT_FLOAT_EQ(d.voidEl, m.voidEl);
}

// The nine values differ from each other, so any mix-up of positions is noticed. The colours add
// up to 0.91 and the largest is 0.26, so normalisation neither divides nor lifts them and they
// arrive unchanged.
TEST(Difficulty, ConstructorTakesDangerFourthAndTheSecondaryColoursAfterIt) {
    D d(0.11f, 0.12f, 0.13f, 0.9f, 0.14f, 0.15f, 0.26f, 0.7f, 0.8f);
    expectValues(d, {.red = 0.11f, .yellow = 0.12f, .blue = 0.13f, .green = 0.14f, .purple = 0.15f, .orange = 0.26f,
                     .danger = 0.9f, .rocks = 0.7f, .voidEl = 0.8f});
}

struct NormaliseCase {
    const char* what;
    Mix given, expected;
};
// The six colours are divided by their sum or by 1, whichever is larger: 3 and 1 become 0.75 and
// 0.25. The divisor uses the raw values, so 2, -1 and 1 give a divisor of 2 and then 1, 0 and 0.5.
// If the largest colour is above 0 but not above 0.2, it alone is raised to 0.3.
const NormaliseCase NORMALISE_CASES[] = {
    {"all zero stays zero, nothing lifted", {}, {}},
    {"a lone weak colour is lifted", {.red = 0.1f}, {.red = 0.3f}},
    {"a tie lifts only the earlier colour", {.red = 0.1f, .yellow = 0.1f}, {.red = 0.3f, .yellow = 0.1f}},
    {"a sum above 1 divides and keeps proportions", {.red = 3, .yellow = 1}, {.red = 0.75f, .yellow = 0.25f}},
    {"a sum below 1 divides by 1", {.red = 0.5f, .yellow = 0.2f}, {.red = 0.5f, .yellow = 0.2f}},
    {"a negative colour clamps to 0 but still lowers the divisor",
     {.red = 2, .yellow = -1, .blue = 1},
     {.red = 1, .yellow = 0, .blue = 0.5f}},
    {"the largest at exactly 0.2 is lifted", {.green = 0.2f, .orange = 0.1f}, {.green = 0.3f, .orange = 0.1f}},
    {"the largest just above 0.2 is not lifted", {.purple = 0.21f}, {.purple = 0.21f}},
    {"danger, rocks and void are neither divided nor clamped",
     {.red = 4, .danger = 3, .rocks = -2, .voidEl = 5},
     {.red = 1, .danger = 3, .rocks = -2, .voidEl = 5}},
    {"void alone lifts nothing", {.voidEl = 0.1f}, {.voidEl = 0.1f}},
};

TEST(Difficulty, NormalisesTheColours) {
    for (const NormaliseCase& c : NORMALISE_CASES) {
        SCOPED_TRACE(c.what);
        expectValues(*make(c.given), c.expected);
    }
}

// The values are already 0.75 and 0.25 after the first pass; their sum is 1 and the largest is
// above 0.2, so the second pass leaves them alone. The caller owns the clone.
TEST(Difficulty, CloneRunsTheNormalisationAgainAndChangesNothingNormalised) {
    auto d = make({.red = 3, .yellow = 1, .danger = 0.4f, .rocks = 0.3f, .voidEl = 0.2f});
    std::unique_ptr<D> copy(d->clone());
    expectValues(*copy, {.red = 0.75f, .yellow = 0.25f, .danger = 0.4f, .rocks = 0.3f, .voidEl = 0.2f});
    EXPECT_NE(copy.get(), d.get());
}

// The count is compared with its value beforehand, since other objects may be alive. A clone
// counts like an original, and the end of the inner scope must take both off again.
TEST(Difficulty, CountsItselfAmongTheLiveGameObjects) {
    const int before = Debug::NB_GAME_OBJECTS;
    {
        auto d = make({.red = 1});
        std::unique_ptr<D> copy(d->clone());
        EXPECT_EQ(Debug::NB_GAME_OBJECTS, before + 2);
    }
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, before);
}

struct LevelCase {
    float value;
    int level, bonus;
};
// Thresholds compared as floats: 0.2f is not above 0.2f, 0.75f is at least 0.75f.
const LevelCase LEVEL_CASES[] = {
    {-0.5f, -1, 0}, {0.0f, -1, 0},  {0.0001f, 0, 0}, {0.2f, 0, 0}, {0.2000001f, 1, 0}, {0.4999f, 1, 0},
    {0.5f, 1, 1},   {0.5001f, 2, 1}, {0.7499f, 2, 1}, {0.75f, 2, 2}, {0.7501f, 3, 2},  {1.0f, 3, 2},
};

// Levels use a strict comparison: above 0, 0.2, 0.5 and 0.75 give 0, 1, 2 and 3, and anything else
// gives -1. Bonus levels include their thresholds of 0.5 and 0.75. A value of exactly 0.5 is
// therefore still level 1 but already earns bonus 1.
TEST(Difficulty, LevelsAreAboveTheirThresholdsAndBonusLevelsAtLeastTheirs) {
    for (const LevelCase& c : LEVEL_CASES) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(D::toLevel(c.value), c.level);
        EXPECT_EQ(D::getDifficultyBonusXp(c.value), c.bonus);
    }
}

// The colours sum to 0.97 with a largest of 0.3, so they are stored as given and can be compared
// directly.
TEST(Difficulty, ElementIdsReadAndWriteTheSixColoursInTheirOrder) {
    auto d = make({.red = 0.1f, .yellow = 0.25f, .blue = 0.3f, .green = 0.05f, .purple = 0.15f, .orange = 0.12f});
    const float expected[] = {0.1f, 0.25f, 0.3f, 0.05f, 0.15f, 0.12f};
    for (int id = 0; id < D::ELEMENT_COUNT; ++id) EXPECT_FLOAT_EQ(d->getElementOfID(id), expected[id]) << id;
    EXPECT_FLOAT_EQ(d->getTotalDifficulty(), 0.97f);
    // Setting an element does not normalise: purple goes from 0.15 to 0.6 and the total from 0.97
    // to 1.42, above 1.
    d->setElementTo(D::PURPLE_INDEX, 0.6f);
    EXPECT_FLOAT_EQ(d->purple, 0.6f);
    // Ids outside 0 to 5 are ignored. Id 6 does not reach the void value, and the total below
    // shows that no colour changed.
    d->setElementTo(6, 0.9f);
    d->setElementTo(-1, 0.9f);
    EXPECT_FLOAT_EQ(d->voidEl, 0);
    EXPECT_FLOAT_EQ(d->getTotalDifficulty(), 1.42f);
}

TEST(Difficulty, AWrongElementIdIsLoggedAndReadsZero) {
    auto d = make({.red = 1});
    for (int id : {-1, 6}) {
        // A new capture for each id, so that each wrong read has to write its own log line.
        eng::LogCapture log;
        EXPECT_EQ(d->getElementOfID(id), 0) << id;
        EXPECT_TRUE(log.contains("Assert failed: Getting ID of a wrong element")) << id;
    }
}

// Both scans replace their candidate only by a strictly larger value, so the first of equals wins.
// With nothing set they differ: the index falls back to red, while the majority reports no colour.
TEST(Difficulty, MaxIndexAndMajorityScanTheirOwnOrdersAndKeepTheFirstOfEquals) {
    EXPECT_EQ(make({})->getMaxElementIndex(), D::RED_INDEX);
    EXPECT_EQ(make({})->getMajorityColor(), D::NO_COLOR);
    EXPECT_EQ(make({.yellow = 0.4f, .blue = 0.4f})->getMaxElementIndex(), D::YELLOW_INDEX);
    EXPECT_EQ(make({.blue = 0.3f, .green = 0.5f})->getMaxElementIndex(), D::GREEN_INDEX);
    // Indexes put purple before orange; the majority scan puts orange first.
    auto tie = make({.purple = 0.4f, .orange = 0.4f});
    // The same tie gives two answers, purple by index and orange by majority, so the two results
    // must not be mixed.
    EXPECT_EQ(tie->getMaxElementIndex(), D::PURPLE_INDEX);
    EXPECT_EQ(tie->getMajorityColor(), D::ORANGE);
    // Void takes part in the majority but comes after red, so it wins only when it is larger, as
    // 0.31 against 0.3. Danger and rocks never take part.
    EXPECT_EQ(make({.red = 0.3f, .voidEl = 0.3f})->getMajorityColor(), D::RED);
    EXPECT_EQ(make({.red = 0.3f, .voidEl = 0.31f})->getMajorityColor(), D::VOID_COLOR);
    EXPECT_EQ(make({.voidEl = 0.1f})->getMajorityColor(), D::VOID_COLOR);
    EXPECT_EQ(make({.danger = 1, .rocks = 1})->getMajorityColor(), D::NO_COLOR);
}

TEST(Difficulty, PresenceMapVisibilityAndPurity) {
    // Red shows on the map; blue is present but does not show.
    auto d = make({.red = 0.5f, .blue = 0.2f});
    EXPECT_TRUE(d->hasRed());
    EXPECT_TRUE(d->hasBlue());
    EXPECT_FALSE(d->hasYellow());
    EXPECT_TRUE(d->hasRedVisibleOnMap());
    EXPECT_FALSE(d->hasBlueVisibleOnMap());
    EXPECT_TRUE(d->onlyRedVisibleOnMap());
    EXPECT_FALSE(d->onlyBlueVisibleOnMap());
    EXPECT_TRUE(d->appearsPureOnMap());
    EXPECT_TRUE(d->areAnyElementsVisibleOnMap());
    EXPECT_FALSE(d->isPureRed());  // blue is present
    EXPECT_FALSE(d->isPureElement());

    // Void counts as an element in these tests, just like a colour.
    auto voidOnly = make({.voidEl = 0.5f});
    EXPECT_TRUE(voidOnly->isPureVoidEl());
    EXPECT_TRUE(voidOnly->onlyVoidElVisibleOnMap());
    EXPECT_TRUE(voidOnly->isPureElement());

    auto two = make({.green = 0.5f, .orange = 0.4f});
    EXPECT_FALSE(two->appearsPureOnMap());
    EXPECT_TRUE(two->areAnyElementsVisibleOnMap());

    // Rocks are not an element: a puzzle with only rocks shows nothing on the map and is not pure.
    auto none = make({.rocks = 0.5f});
    EXPECT_FALSE(none->appearsPureOnMap());
    EXPECT_FALSE(none->areAnyElementsVisibleOnMap());
    EXPECT_FALSE(none->isPureElement());

    auto purple = make({.purple = 0.25f});
    EXPECT_TRUE(purple->isPurePurple());
    EXPECT_TRUE(purple->hasPurpleVisibleOnMap());
    EXPECT_FALSE(purple->isPureOrange());
}

struct RatingCase {
    Mix mix;
    const char* text;
    eng::Color3B color;
};
// The bonus levels of red, yellow and blue are added: 0 is easy, 1 medium and 2 hard. Two colours
// at 0.5 give 1 + 1, and one at 0.75 gives 2 by itself, while 0.49 twice gives 0 despite a sum of
// 0.98.
const RatingCase RATING_CASES[] = {
    {{}, "[EASY]", {0, 255, 0}},
    {{.red = 0.49f, .yellow = 0.49f}, "[EASY]", {0, 255, 0}},
    {{.blue = 0.5f}, "[MEDIUM]", {255, 255, 0}},
    {{.red = 0.5f, .yellow = 0.5f}, "[HARD]", {255, 0, 0}},
    {{.red = 0.75f, .yellow = 0.25f}, "[HARD]", {255, 0, 0}},
    // Only the primaries count.
    {{.green = 0.9f, .purple = 0.1f, .danger = 5, .rocks = 1, .voidEl = 1}, "[EASY]", {0, 255, 0}},
};

TEST(Difficulty, TheSimpleRatingSumsThePrimariesBonusLevels) {
    for (const RatingCase& c : RATING_CASES) {
        auto d = make(c.mix);
        // The cases carry no names, so the save text identifies the one that failed.
        SCOPED_TRACE(d->stateToString());
        EXPECT_EQ(d->toStringSimple(), c.text);
        EXPECT_EQ(d->toColorSimple(), c.color);
    }
}

// Each primary adds a word chosen by its level; red goes from "Lightly Volcanic" at 0.3 to
// "Volcanic" at 0.55 and "Raging Volcanic" at 0.8. Level 0 adds none, so blue at 0.2 is left out.
// Secondary colours have no words.
TEST(Difficulty, ThePhraseJoinsTheColourWordsAndPutsTheRocksInFront) {
    EXPECT_EQ(make({})->toString(), "");
    EXPECT_EQ(make({.red = 0.3f})->toString(), "Lightly Volcanic");
    EXPECT_EQ(make({.red = 0.55f, .yellow = 0.25f, .blue = 0.2f})->toString(), "Volcanic, Sun-stroke");
    // After the division yellow is about 0.43, level 1, and blue about 0.57, level 2; undivided,
    // blue would have been level 3.
    EXPECT_EQ(make({.yellow = 0.6f, .blue = 0.8f})->toString(), "Sun-stroke, Melted");  // divided by 1.4
    EXPECT_EQ(make({.red = 0.8f, .yellow = 0.1f, .blue = 0.1f})->toString(), "Raging Volcanic");
    EXPECT_EQ(make({.blue = 1})->toString(), "Flooded");
    EXPECT_EQ(make({.yellow = 0.76f})->toString(), "Blinding");
    // Rocks turn from "Rocky" to "Mountainous" at 0.4 and are not mentioned below 0.2.
    EXPECT_EQ(make({.blue = 0.3f, .rocks = 0.4f})->toString(), "Mountainous, Thawed");
    EXPECT_EQ(make({.blue = 0.3f, .rocks = 0.39f})->toString(), "Rocky, Thawed");
    // The rocks word brings its separator along, even when no colour word follows.
    EXPECT_EQ(make({.rocks = 0.2f})->toString(), "Rocky, ");
    EXPECT_EQ(make({.rocks = 0.19f})->toString(), "");
    EXPECT_EQ(make({.green = 0.9f})->toString(), "");
}

// Danger is written last although the constructor takes it fourth, so the text cannot be passed on
// position by position. The fractions in the last case are sums of powers of two that fit in six
// decimals, and the colours stay below 1 in total, so the text is exact.
TEST(Difficulty, TheSaveTextWritesZerosBareAndTheRestWithSixDecimalsInItsOwnOrder) {
    EXPECT_EQ(make({.red = 0.5f, .blue = 0.3f, .danger = 0.2f})->stateToString(),
              "(0.500000,0,0.300000,0,0,0,0,0,0.200000)");
    EXPECT_EQ(make({})->stateToString(), "(0,0,0,0,0,0,0,0,0)");
    // red, yellow, blue, green, purple, orange, void, rocks, danger
    EXPECT_EQ(make({.red = 0.125f, .yellow = 0.25f, .blue = 0.0625f, .green = 0.03125f, .purple = 0.015625f,
                    .orange = 0.5f, .danger = -1, .rocks = 0.75f, .voidEl = 2})
                  ->stateToString(),
              "(0.125000,0.250000,0.062500,0.031250,0.015625,0.500000,2.000000,0.750000,-1.000000)");
}

// The comparison is with the built object and not with the mix, because building may change the
// values: in the third mix the largest colour, orange at 0.16, is lifted to 0.3 before it is
// saved.
TEST(Difficulty, ReadingTheSaveTextGivesTheSameNineValues) {
    const Mix mixes[] = {
        {},
        {.red = 0.5f, .blue = 0.3f, .danger = 0.2f},
        {.red = 0.11f, .yellow = 0.12f, .blue = 0.13f, .green = 0.14f, .purple = 0.15f, .orange = 0.16f,
         .danger = 0.9f, .rocks = 0.7f, .voidEl = 0.8f},
        {.orange = 0.45f, .danger = -1, .rocks = 0.25f},
    };
    for (const Mix& m : mixes) {
        auto d = make(m);
        SCOPED_TRACE(d->stateToString());
        std::unique_ptr<D> back(D::makeDifficultyFromString(d->stateToString()));
        ASSERT_NE(back, nullptr);
        // Goes through the fields by member pointer. Rounding to six decimals shifts a value by at
        // most 0.0000005, which the tolerance allows for.
        for (float D::*field : {&D::red, &D::yellow, &D::blue, &D::green, &D::purple, &D::orange, &D::danger,
                                &D::rocks, &D::voidEl})
            EXPECT_NEAR((*back).*field, (*d).*field, 1e-6);
    }
}

// The reader treats the numbers as raw input: a lone red of 0.1 comes back as 0.3, and 3 and 1
// come back as 0.75 and 0.25. The seventh, eighth and ninth numbers land in void, rocks and
// danger.
TEST(Difficulty, TheReaderRunsTheNormalisationAgain) {
    std::unique_ptr<D> d(D::makeDifficultyFromString("(0.1,0,0,0,0,0,0.5,0.25,3)"));
    ASSERT_NE(d, nullptr);
    expectValues(*d, {.red = 0.3f, .danger = 3, .rocks = 0.25f, .voidEl = 0.5f});
    std::unique_ptr<D> big(D::makeDifficultyFromString("(3,1,0,0,0,0,0,0,0)"));
    expectValues(*big, {.red = 0.75f, .yellow = 0.25f});
}

// The "x" still takes up a position, so 0.3 lands in blue and not in yellow; the tenth number is
// dropped.
TEST(Difficulty, TheReaderTakesTheFirstNineNumbersAndReadsOtherTextAsZero) {
    std::unique_ptr<D> d(D::makeDifficultyFromString("(0.5,x,0.3,0,0,0,0,0,0.2,7)"));
    ASSERT_NE(d, nullptr);
    expectValues(*d, {.red = 0.5f, .blue = 0.3f, .danger = 0.2f});
}

// The upper-case word is the valid way to say that there is no difficulty. Callers get a null
// pointer as they do for damaged text, so only the log tells the two apart.
TEST(Difficulty, NullReadsAsNoDifficultyWithoutALogLine) {
    eng::LogCapture log;
    EXPECT_EQ(D::makeDifficultyFromString("NULL"), nullptr);
    EXPECT_FALSE(log.contains("Damaged difficulty text"));
}

// Nine numbers between brackets are required, and each must be finite as a float. A word such as
// "x" reads as 0, but nan, inf and 1e39, which exceeds the float range, reject the whole text.
// Lower-case "null" is not the accepted marker and counts as damaged.
TEST(Difficulty, ADamagedSaveTextReadsAsNoDifficultyWithALogLine) {
    const char* damaged[] = {
        "",
        "0.5,0,0.3,0,0,0,0,0,0.2",            // no brackets
        "(0.5,0,0.3,0,0,0,0,0.2)",            // eight numbers
        "(0.5,0,0.3,0,0,0,0,0,)",             // eight numbers and a trailing comma
        "(0.5,0,0.3,0,0,0,0,0",               // eight numbers, no closing bracket
        "(",
        "()",
        "null",
        "(nan,0,0,0,0,0,0,0,0)",              // would spread into every colour
        "(0.5,0,0,0,0,0,0,0,inf)",
        "(1e39,0,0,0,0,0,0,0,0)",             // beyond a float
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        eng::LogCapture log;
        EXPECT_EQ(D::makeDifficultyFromString(text), nullptr);
        EXPECT_TRUE(log.contains("Damaged difficulty text"));
    }
}

}  // namespace
