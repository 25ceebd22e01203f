// PuzzleDifficulty: normalisation, levels, colour look-ups and the presence and map tests.
// The phrases, the rating and the save text are in PuzzleDifficultyText.cpp.
#include "frame/values/PuzzleDifficulty.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "frame/values/Debug.h"

namespace {

// Thresholds compared in single precision, as the values are stored: a colour of exactly 0.2
// is not above 0.2.
constexpr float LEVEL_3_ABOVE = 0.75f;
constexpr float LEVEL_2_ABOVE = 0.5f;
constexpr float LEVEL_1_ABOVE = 0.2f;
// Bonus thresholds are inclusive while the level thresholds are exclusive, so a value of exactly
// 0.75 earns bonus 2 but is only level 2, and exactly 0.5 earns bonus 1 but is only level 1.
constexpr float BONUS_2_FROM = 0.75f;
constexpr float BONUS_1_FROM = 0.5f;
constexpr float MIN_DIVISOR = 1;

using Fraction = float PuzzleDifficulty::*;

// The six colours by element index.
constexpr std::array<Fraction, PuzzleDifficulty::ELEMENT_COUNT> ELEMENT_FIELDS = {
    &PuzzleDifficulty::red,   &PuzzleDifficulty::yellow, &PuzzleDifficulty::blue,
    &PuzzleDifficulty::green, &PuzzleDifficulty::purple, &PuzzleDifficulty::orange};

// The seven values the map and purity tests look at, in the order of their named tests.
enum Shown { SHOWN_RED, SHOWN_YELLOW, SHOWN_BLUE, SHOWN_GREEN, SHOWN_PURPLE, SHOWN_ORANGE, SHOWN_VOID, SHOWN_COUNT };
constexpr std::array<Fraction, SHOWN_COUNT> SHOWN_FIELDS = {
    &PuzzleDifficulty::red,    &PuzzleDifficulty::yellow, &PuzzleDifficulty::blue,  &PuzzleDifficulty::green,
    &PuzzleDifficulty::purple, &PuzzleDifficulty::orange, &PuzzleDifficulty::voidEl};

// The majority colour's scan: orange comes before purple here.
struct ColorField {
    PuzzleDifficulty::Color color;
    Fraction field;
};
// The order settles ties, because getMajorityColor replaces its best only on a strictly larger
// value.
constexpr std::array<ColorField, 7> MAJORITY_SCAN = {{
    {PuzzleDifficulty::RED, &PuzzleDifficulty::red},
    {PuzzleDifficulty::YELLOW, &PuzzleDifficulty::yellow},
    {PuzzleDifficulty::BLUE, &PuzzleDifficulty::blue},
    {PuzzleDifficulty::GREEN, &PuzzleDifficulty::green},
    {PuzzleDifficulty::ORANGE, &PuzzleDifficulty::orange},
    {PuzzleDifficulty::PURPLE, &PuzzleDifficulty::purple},
    {PuzzleDifficulty::VOID_COLOR, &PuzzleDifficulty::voidEl},
}};

// Exactly `which` of the seven passes `test`.
template <class Test>
bool onlyOne(const PuzzleDifficulty& d, Shown which, Test test) {
    // Fails both when the chosen value does not pass and when another one does, so a mix where
    // nothing passes gives false for every choice.
    for (int i = 0; i < SHOWN_COUNT; ++i)
        if (test(d.*SHOWN_FIELDS[i]) != (i == which)) return false;
    return true;
}

bool present(float value) { return value > 0; }
// Visible means above 0.2, so a colour of 0.1 is present without being visible.
bool visible(float value) { return PuzzleDifficulty::toLevel(value) > PuzzleDifficulty::VISIBLE_ON_MAP_LEVEL; }

}  // namespace

PuzzleDifficulty::PuzzleDifficulty(float red, float yellow, float blue, float danger, float green, float purple,
                                   float orange, float rocks, float voidEl)
    : red(red), yellow(yellow), blue(blue), green(green), purple(purple), orange(orange), danger(danger),
      rocks(rocks), voidEl(voidEl) {
    // Copying is deleted, so every object is counted here once and taken off once in the
    // destructor.
    ++Debug::NB_GAME_OBJECTS;
    normalise();
}

PuzzleDifficulty::~PuzzleDifficulty() { --Debug::NB_GAME_OBJECTS; }

// The colours become shares of at least the whole board, so a mix adding up to more than 1 keeps
// its proportions; then, so that the map shows something, a mix whose largest colour would not
// show has that one colour lifted.
void PuzzleDifficulty::normalise() {
    // The total is taken once before the loop, which overwrites the fields it is summed from. Red
    // 1, yellow 1 and blue 2 total 4 and become 0.25, 0.25 and 0.5.
    float divisor = getTotalDifficulty();
    if (divisor < MIN_DIVISOR) divisor = MIN_DIVISOR;
    for (Fraction field : ELEMENT_FIELDS) this->*field = std::clamp(this->*field / divisor, 0.0f, 1.0f);
    // A mix without colour must stay empty: getMaxElementIndex answers 0 for it, so without this
    // test red would be lifted out of nothing.
    if (getTotalDifficulty() > 0) {
        const int largest = getMaxElementIndex();
        // The other colours are not lowered in return, so the total may end above 1: six equal
        // colours of 1/6 become one of 0.3 and five of 1/6.
        if (toLevel(getElementOfID(largest)) < 1) setElementTo(largest, LIFTED_MAJORITY_SHARE);
    }
}

PuzzleDifficulty* PuzzleDifficulty::clone() const {
    // The copy passes through the constructor, so it is normalised again and counted like any
    // other object.
    return new PuzzleDifficulty(red, yellow, blue, danger, green, purple, orange, rocks, voidEl);
}

// Tested from the highest threshold down, so the first match is the level: 0.8 gives 3, 0.75 gives
// 2, 0.2 gives 0. Zero, negative values and NaN fall through to -1.
int PuzzleDifficulty::toLevel(float value) {
    if (value > LEVEL_3_ABOVE) return 3;
    if (value > LEVEL_2_ABOVE) return 2;
    if (value > LEVEL_1_ABOVE) return 1;
    if (value > 0) return 0;
    return -1;
}

int PuzzleDifficulty::getDifficultyBonusXp(float value) {
    if (value >= BONUS_2_FROM) return 2;
    if (value >= BONUS_1_FROM) return 1;
    return 0;
}

// Void, rocks and danger stay out of the sum, so they never change how normalise scales the
// colours.
float PuzzleDifficulty::getTotalDifficulty() const {
    float total = 0;
    for (Fraction field : ELEMENT_FIELDS) total += this->*field;
    return total;
}

float PuzzleDifficulty::getElementOfID(int id) const {
    if (id < 0 || id >= ELEMENT_COUNT) {
        // The return after the check keeps a bad id from reaching the array below if the check
        // lets execution go on.
        GF_ASSERT(false, "Getting ID of a wrong element");
        return 0;
    }
    return this->*ELEMENT_FIELDS[id];
}

// Stores the value as given, with no clamping or new normalisation; normalise itself relies on
// that for its lift.
void PuzzleDifficulty::setElementTo(int id, float value) {
    if (id < 0 || id >= ELEMENT_COUNT) return;
    this->*ELEMENT_FIELDS[id] = value;
}

// Index 0 is the starting candidate and also the answer when all six are equal, even all zero, so
// callers needing a real colour must check the total first.
int PuzzleDifficulty::getMaxElementIndex() const {
    int best = 0;
    for (int i = 1; i < ELEMENT_COUNT; ++i)
        if (this->*ELEMENT_FIELDS[i] > this->*ELEMENT_FIELDS[best]) best = i;
    return best;
}

// Starting from 0 means only positive values can win, and a mix with none gives NO_COLOR. Unlike
// getMaxElementIndex this includes void and ranks orange before purple: with both at 0.3 and the
// rest lower, this gives ORANGE while the index is 4, purple.
PuzzleDifficulty::Color PuzzleDifficulty::getMajorityColor() const {
    Color best = NO_COLOR;
    float bestValue = 0;
    for (const ColorField& entry : MAJORITY_SCAN) {
        if (this->*entry.field > bestValue) {
            best = entry.color;
            bestValue = this->*entry.field;
        }
    }
    return best;
}

// These tests ignore faint company: red 0.6 with blue 0.1 is only red on the map, yet isPureRed is
// false for it.
bool PuzzleDifficulty::onlyRedVisibleOnMap() const { return onlyOne(*this, SHOWN_RED, visible); }
bool PuzzleDifficulty::onlyYellowVisibleOnMap() const { return onlyOne(*this, SHOWN_YELLOW, visible); }
bool PuzzleDifficulty::onlyBlueVisibleOnMap() const { return onlyOne(*this, SHOWN_BLUE, visible); }
bool PuzzleDifficulty::onlyGreenVisibleOnMap() const { return onlyOne(*this, SHOWN_GREEN, visible); }
bool PuzzleDifficulty::onlyPurpleVisibleOnMap() const { return onlyOne(*this, SHOWN_PURPLE, visible); }
bool PuzzleDifficulty::onlyOrangeVisibleOnMap() const { return onlyOne(*this, SHOWN_ORANGE, visible); }
bool PuzzleDifficulty::onlyVoidElVisibleOnMap() const { return onlyOne(*this, SHOWN_VOID, visible); }

// True when exactly one of the seven values is visible; none or several make every onlyOne call
// fail.
bool PuzzleDifficulty::appearsPureOnMap() const {
    for (int i = 0; i < SHOWN_COUNT; ++i)
        if (onlyOne(*this, Shown(i), visible)) return true;
    return false;
}

// Void alone is enough here, although it is no part of the colour total.
bool PuzzleDifficulty::areAnyElementsVisibleOnMap() const {
    for (Fraction field : SHOWN_FIELDS)
        if (visible(this->*field)) return true;
    return false;
}

// Purity needs the other six values to be at zero or below; rocks and danger are not looked at, so
// a rocky red puzzle can still be pure red.
bool PuzzleDifficulty::isPureRed() const { return onlyOne(*this, SHOWN_RED, present); }
bool PuzzleDifficulty::isPureYellow() const { return onlyOne(*this, SHOWN_YELLOW, present); }
bool PuzzleDifficulty::isPureBlue() const { return onlyOne(*this, SHOWN_BLUE, present); }
bool PuzzleDifficulty::isPureGreen() const { return onlyOne(*this, SHOWN_GREEN, present); }
bool PuzzleDifficulty::isPureOrange() const { return onlyOne(*this, SHOWN_ORANGE, present); }
bool PuzzleDifficulty::isPurePurple() const { return onlyOne(*this, SHOWN_PURPLE, present); }
bool PuzzleDifficulty::isPureVoidEl() const { return onlyOne(*this, SHOWN_VOID, present); }

bool PuzzleDifficulty::isPureElement() const {
    for (int i = 0; i < SHOWN_COUNT; ++i)
        if (onlyOne(*this, Shown(i), present)) return true;
    return false;
}
