// Element mixing as a table of power x cell type, checked against hand-worked cases and against
// the primaries' exclusive-or, and the tile type conversions.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "frame/values/Element.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTileMixing.h"

namespace {

using T = PuzzleTile;
using M = PuzzleTileMixing::Effect;

// One application of a power to a cell, with the fields in the order that mix takes its arguments.
struct MixCase {
    T::Type power, cell;
    M effect;
    // The default lets WIGGLE and UNCHANGED rows leave the result out; the test does not read it
    // for them.
    T::Type result = T::UNDEFINED;  // for CHANGE and DESTROY_ROCK
};

// Worked by hand from the colours' primaries.
const MixCase MIX_CASES[] = {
    {T::WATER, T::WATER, M::CHANGE, T::EMPTY},
    {T::EARTH, T::WATER, M::CHANGE, T::FOG},
    {T::EARTH, T::FOG, M::CHANGE, T::WATER},
    {T::WATER, T::FIRE, M::CHANGE, T::EMPTY},  // all three primaries cancel
    {T::EARTH, T::FIRE, M::CHANGE, T::LIGHT},
    {T::WATER, T::LIFE, M::CHANGE, T::LIGHT},
    {T::LIGHT, T::FOG, M::CHANGE, T::EMPTY},
    {T::LIGHT, T::EARTH, M::CHANGE, T::FIRE},
    {T::FIRE, T::WATER, M::CHANGE, T::EMPTY},
    {T::LIFE, T::EARTH, M::CHANGE, T::EMPTY},
    {T::FOG, T::LIGHT, M::CHANGE, T::EMPTY},
    {T::FOG, T::FIRE, M::CHANGE, T::LIFE},
    {T::LIFE, T::FOG, M::CHANGE, T::FIRE},
    {T::LIGHT, T::EMPTY, M::CHANGE, T::LIGHT},
    {T::FOG, T::EMPTY, M::CHANGE, T::FOG},
    {T::LIGHT, T::HOUSE, M::CHANGE, T::LIGHT},  // the house is destroyed
    {T::WATER, T::INVISIBLE_BLOCK, M::CHANGE, T::WATER},
    {T::EARTH, T::VOID_TILE, M::CHANGE, T::EARTH},
    {T::WATER, T::STAIRS_DOWN, M::CHANGE, T::WATER},
    {T::EARTH, T::ROCKS, M::DESTROY_ROCK, T::EARTH},
    {T::WATER, T::ROCKS, M::WIGGLE},
    {T::FIRE, T::ROCKS, M::WIGGLE},
    {T::EARTH, T::GATE, M::WIGGLE},
    {T::WATER, T::LOCK, M::WIGGLE},
    {T::LIGHT, T::STAIRS_UP, M::WIGGLE},
    {T::FOG, T::GOLEM_PORTAL, M::WIGGLE},
    // A power of no colour leaves colour and empty ground, clears the other colourless cells to
    // empty ground; rocks and fixed cells still resist.
    {T::VOID_TILE, T::WATER, M::UNCHANGED},
    {T::VOID_TILE, T::FOG, M::UNCHANGED},
    {T::VOID_TILE, T::EMPTY, M::UNCHANGED},
    {T::VOID_TILE, T::VOID_TILE, M::CHANGE, T::EMPTY},
    {T::VOID_TILE, T::HOUSE, M::CHANGE, T::EMPTY},
    {T::VOID_TILE, T::INVISIBLE_BLOCK, M::CHANGE, T::EMPTY},
    {T::EMPTY, T::EMPTY, M::UNCHANGED},
    {T::ROCKS, T::FIRE, M::UNCHANGED},
    {T::ROCKS, T::HOUSE, M::CHANGE, T::EMPTY},
    {T::VOID_TILE, T::ROCKS, M::WIGGLE},
    {T::UNDEFINED, T::GATE, M::WIGGLE},
};

// Covers what the exclusive-or test skips, namely rocks and the fixed cells, and pins some colour
// mixes by hand. For example, earth (red) on fire (red and yellow) cancels the red and leaves
// light (yellow).
TEST(TileMixing, WorkedCases) {
    for (const MixCase& c : MIX_CASES) {
        SCOPED_TRACE(T::typeToString(c.power) + " on " + T::typeToString(c.cell));
        const PuzzleTileMixing::Outcome outcome = PuzzleTileMixing::mix(c.power, c.cell);
        EXPECT_EQ(outcome.effect, c.effect);
        // With the other effects the outcome's result is left unchecked, so callers should look at
        // the effect before using it.
        if (c.effect == M::CHANGE || c.effect == M::DESTROY_ROCK) {
            EXPECT_EQ(outcome.result, c.result);
        }
    }
}

// Every power, of colour or of none, on every cell that powers may change is the exclusive-or of
// their primaries: a change when that differs from the cell, else nothing.
TEST(TileMixing, TheTableIsTheExclusiveOrOfThePrimaries) {
    // Cells that do not follow the exclusive-or. STAIRS_DOWN is absent on purpose of the rule: a
    // power changes it like any colourless cell, while STAIRS_UP resists.
    const std::vector<T::Type> fixed = {T::ROCKS, T::GATE, T::LOCK, T::STAIRS_UP, T::GOLEM_PORTAL};
    for (int p = T::UNDEFINED; p <= T::GOLEM_PORTAL; ++p) {
        const T::Type power = T::Type(p);
        for (int cell = T::UNDEFINED; cell <= T::GOLEM_PORTAL; ++cell) {
            const T::Type type = T::Type(cell);
            const bool changeable = std::find(fixed.begin(), fixed.end(), type) == fixed.end();
            // readsColours must agree with the list above, so a type that becomes fixed or
            // changeable has to be altered in both places.
            EXPECT_EQ(PuzzleTileMixing::readsColours(type), changeable) << T::typeToString(type);
            if (!changeable) continue;
            SCOPED_TRACE(T::typeToString(power) + " on " + T::typeToString(type));
            // A power without colour, such as ROCKS or VOID_TILE, counts as no primaries and so
            // leaves the cell's colour as it was.
            const Element powerColour = T::isTypeAnElement(power) ? T::TypeToElement(power) : Element();
            Element colour = T::isTypeAnElement(type) ? T::TypeToElement(type) : Element();
            // The operator changes its left operand in place, so colour holds the mix from here on
            // although the expression's value is dropped.
            colour ^ powerColour;
            // Both no primaries and all three give EMPTY: water (blue) on fire (red and yellow)
            // sets all three and ends as empty ground.
            const T::Type mixed = T::ElementToType(colour);
            const PuzzleTileMixing::Outcome outcome = PuzzleTileMixing::mix(power, type);
            // The comparison is with the cell's type, not its colour. A colourless power on a
            // house mixes to EMPTY, which differs from HOUSE, so it is a change; on empty ground
            // the same mix is no change.
            EXPECT_EQ(outcome.effect, mixed == type ? M::UNCHANGED : M::CHANGE);
            if (mixed != type) EXPECT_EQ(outcome.result, mixed);
        }
    }
}

// 17 and 31 name no tile type. Mixing must answer UNCHANGED for such a cell even when the power
// has a colour.
TEST(TileMixing, OutOfRangeCellsChangeNothing) {
    EXPECT_EQ(PuzzleTileMixing::mix(T::WATER, T::Type(17)).effect, M::UNCHANGED);
    EXPECT_EQ(PuzzleTileMixing::mix(T::WATER, T::Type(31)).effect, M::UNCHANGED);
}

// The expected name and colour flag for one type. VOID_TILE shares the name "Unknown" with numbers
// outside the enum, so a name alone does not identify a type.
struct TypeFacts {
    T::Type type;
    const char* name;
    bool element;
};
const TypeFacts TYPE_FACTS[] = {
    {T::UNDEFINED, "Undefined", false},  {T::EMPTY, "Empty", false},       {T::ROCKS, "Rocks", false},
    {T::WATER, "Water", true},           {T::EARTH, "Earth", true},        {T::LIGHT, "Light", true},
    {T::FIRE, "Fire", true},             {T::LIFE, "Life", true},          {T::FOG, "Fog", true},
    {T::INVISIBLE_BLOCK, "Invisible Block", false}, {T::HOUSE, "House", false}, {T::GATE, "Gate", false},
    {T::LOCK, "Lock", false},            {T::STAIRS_UP, "Stairs Up", false}, {T::STAIRS_DOWN, "Stairs Down", false},
    {T::VOID_TILE, "Unknown", false},    {T::GOLEM_PORTAL, "Golem Portal", false}, {T::Type(17), "Unknown", false},
    {T::Type(31), "Unknown", false},
};

TEST(TileTypes, NamesAndElementTypes) {
    for (const TypeFacts& f : TYPE_FACTS) {
        // Traced by number, since several rows share the name "Unknown".
        SCOPED_TRACE(int(f.type));
        EXPECT_EQ(T::typeToString(f.type), f.name);
        EXPECT_EQ(T::isTypeAnElement(f.type), f.element);
    }
}

TEST(TileTypes, TypeToElementAndBack) {
    struct Pair {
        T::Type type;
        Element element;
    };
    const Pair pairs[] = {{T::WATER, Element::blue()},   {T::EARTH, Element::red()},    {T::LIGHT, Element::yellow()},
                          {T::FIRE, Element::orange()},  {T::LIFE, Element::green()},   {T::FOG, Element::purple()}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(T::typeToString(p.type));
        EXPECT_TRUE(T::TypeToElement(p.type).isEqual(p.element));
        EXPECT_EQ(T::ElementToType(p.element), p.type);
    }
    // No colour always turns into EMPTY, so only the six coloured types survive the trip to
    // Element and back; a house, for instance, would return as empty ground.
    EXPECT_EQ(T::ElementToType(Element()), T::EMPTY);
}

TEST(TileTypes, TypeToElementOfAColourlessCellIsNoneAndSaysSoExceptForEmptyGround) {
    // The message goes to standard output, so it is caught there and not with a LogCapture.
    // Reading the captured text also ends the capture, which is why the loop below starts a new
    // one for each type.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(T::TypeToElement(T::EMPTY).isNone());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The wording is the same for each of these types, though it speaks only of a rock or house.
    // The conversion still returns a usable Element with no colour.
    for (T::Type type : {T::UNDEFINED, T::ROCKS, T::HOUSE, T::GATE, T::VOID_TILE, T::GOLEM_PORTAL}) {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(T::TypeToElement(type).isNone());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Calling convert to Element on a rock or house!\n");
    }
}

// Eight colours map onto seven types: NO_COLOR and VOID_COLOR both become EMPTY, and VOID_COLOR
// does not become VOID_TILE.
TEST(TileTypes, DifficultyColoursToTypes) {
    using C = PuzzleDifficultyColors;
    EXPECT_EQ(T::colorToType(C::RED), T::EARTH);
    EXPECT_EQ(T::colorToType(C::YELLOW), T::LIGHT);
    EXPECT_EQ(T::colorToType(C::BLUE), T::WATER);
    EXPECT_EQ(T::colorToType(C::GREEN), T::LIFE);
    EXPECT_EQ(T::colorToType(C::PURPLE), T::FOG);
    EXPECT_EQ(T::colorToType(C::ORANGE), T::FIRE);
    EXPECT_EQ(T::colorToType(C::NO_COLOR), T::EMPTY);
    EXPECT_EQ(T::colorToType(C::VOID_COLOR), T::EMPTY);
}

}  // namespace
