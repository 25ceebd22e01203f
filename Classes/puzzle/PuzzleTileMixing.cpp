// The mixing table: one row per cell type, one column per colour power and one for a power of no
// colour.
#include "puzzle/PuzzleTileMixing.h"

#include <array>

namespace {

using T = PuzzleTileTypes;
using PuzzleTileMixing::Outcome;

constexpr T::Type FIRST_POWER = T::WATER;
constexpr int POWER_COUNT = 6;             // Water, Earth, Light, Fire, Life, Fog
constexpr int NO_COLOUR = POWER_COUNT;     // void, rocks, any type that holds no colour
constexpr int CELL_TYPES = 17;

constexpr Outcome to(T::Type result) { return {PuzzleTileMixing::CHANGE, result}; }
constexpr Outcome WIG = {PuzzleTileMixing::WIGGLE, T::UNDEFINED};
constexpr Outcome SMASH = {PuzzleTileMixing::DESTROY_ROCK, T::EARTH};
constexpr Outcome STAY = {PuzzleTileMixing::UNCHANGED, T::UNDEFINED};

// A cell of no colour takes the power's colour; no colour on no colour leaves empty ground.
#define GF_TAKES_POWER {to(T::WATER), to(T::EARTH), to(T::LIGHT), to(T::FIRE), to(T::LIFE), to(T::FOG), to(T::EMPTY)}
#define GF_RESISTS {WIG, WIG, WIG, WIG, WIG, WIG, WIG}

// cell type                 Water          Earth          Light          Fire           Life           Fog            no colour
constexpr std::array<std::array<Outcome, POWER_COUNT + 1>, CELL_TYPES> MIXING = {{
    /* Undefined       */ GF_TAKES_POWER,
    /* Empty           */ {to(T::WATER),  to(T::EARTH),  to(T::LIGHT),  to(T::FIRE),   to(T::LIFE),   to(T::FOG),    STAY},
    /* Rocks           */ {WIG,           SMASH,         WIG,           WIG,           WIG,           WIG,           WIG},
    /* Water           */ {to(T::EMPTY),  to(T::FOG),    to(T::LIFE),   to(T::EMPTY),  to(T::LIGHT),  to(T::EARTH),  STAY},
    /* Earth           */ {to(T::FOG),    to(T::EMPTY),  to(T::FIRE),   to(T::LIGHT),  to(T::EMPTY),  to(T::WATER),  STAY},
    /* Light           */ {to(T::LIFE),   to(T::FIRE),   to(T::EMPTY),  to(T::EARTH),  to(T::WATER),  to(T::EMPTY),  STAY},
    /* Fire            */ {to(T::EMPTY),  to(T::LIGHT),  to(T::EARTH),  to(T::EMPTY),  to(T::FOG),    to(T::LIFE),   STAY},
    /* Life            */ {to(T::LIGHT),  to(T::EMPTY),  to(T::WATER),  to(T::FOG),    to(T::EMPTY),  to(T::FIRE),   STAY},
    /* Fog             */ {to(T::EARTH),  to(T::WATER),  to(T::EMPTY),  to(T::LIFE),   to(T::FIRE),   to(T::EMPTY),  STAY},
    /* Invisible Block */ GF_TAKES_POWER,
    /* House           */ GF_TAKES_POWER,
    /* Gate            */ GF_RESISTS,
    /* Lock            */ GF_RESISTS,
    /* Stairs Up       */ GF_RESISTS,
    /* Stairs Down     */ GF_TAKES_POWER,
    /* void            */ GF_TAKES_POWER,
    /* Golem Portal    */ GF_RESISTS,
}};

#undef GF_TAKES_POWER
#undef GF_RESISTS

bool isPower(T::Type power) { return power >= FIRST_POWER && power < FIRST_POWER + POWER_COUNT; }

bool isCell(T::Type cell) { return cell >= 0 && cell < CELL_TYPES; }

}  // namespace

Outcome PuzzleTileMixing::mix(Type power, Type cell) {
    if (!isCell(cell)) return STAY;
    return MIXING[cell][isPower(power) ? power - FIRST_POWER : NO_COLOUR];
}

bool PuzzleTileMixing::readsColours(Type cell) {
    return isCell(cell) && cell != T::ROCKS && MIXING[cell][0].effect != WIGGLE;
}
