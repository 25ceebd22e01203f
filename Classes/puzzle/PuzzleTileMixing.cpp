// The mixing table: one row per cell type, one column per colour power.
#include "puzzle/PuzzleTileMixing.h"

#include <array>

namespace {

using T = PuzzleTileTypes;
using PuzzleTileMixing::Outcome;

constexpr T::Type FIRST_POWER = T::WATER;
constexpr int POWER_COUNT = 6;  // Water, Earth, Light, Fire, Life, Fog
constexpr int CELL_TYPES = 17;

constexpr Outcome to(T::Type result) { return {PuzzleTileMixing::CHANGE, result}; }
constexpr Outcome WIG = {PuzzleTileMixing::WIGGLE, T::UNDEFINED};
constexpr Outcome SMASH = {PuzzleTileMixing::DESTROY_ROCK, T::EARTH};
constexpr Outcome STAY = {PuzzleTileMixing::UNCHANGED, T::UNDEFINED};

// A cell of no colour takes the power's colour.
#define GF_TAKES_POWER {to(T::WATER), to(T::EARTH), to(T::LIGHT), to(T::FIRE), to(T::LIFE), to(T::FOG)}
#define GF_RESISTS {WIG, WIG, WIG, WIG, WIG, WIG}

// cell type                 Water          Earth          Light          Fire           Life           Fog
constexpr std::array<std::array<Outcome, POWER_COUNT>, CELL_TYPES> MIXING = {{
    /* Undefined       */ GF_TAKES_POWER,
    /* Empty           */ GF_TAKES_POWER,
    /* Rocks           */ {WIG,           SMASH,         WIG,           WIG,           WIG,           WIG},
    /* Water           */ {to(T::EMPTY),  to(T::FOG),    to(T::LIFE),   to(T::EMPTY),  to(T::LIGHT),  to(T::EARTH)},
    /* Earth           */ {to(T::FOG),    to(T::EMPTY),  to(T::FIRE),   to(T::LIGHT),  to(T::EMPTY),  to(T::WATER)},
    /* Light           */ {to(T::LIFE),   to(T::FIRE),   to(T::EMPTY),  to(T::EARTH),  to(T::WATER),  to(T::EMPTY)},
    /* Fire            */ {to(T::EMPTY),  to(T::LIGHT),  to(T::EARTH),  to(T::EMPTY),  to(T::FOG),    to(T::LIFE)},
    /* Life            */ {to(T::LIGHT),  to(T::EMPTY),  to(T::WATER),  to(T::FOG),    to(T::EMPTY),  to(T::FIRE)},
    /* Fog             */ {to(T::EARTH),  to(T::WATER),  to(T::EMPTY),  to(T::LIFE),   to(T::FIRE),   to(T::EMPTY)},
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

}  // namespace

Outcome PuzzleTileMixing::mix(Type power, Type cell) {
    if (cell < 0 || cell >= CELL_TYPES) return STAY;
    if (isPower(power)) return MIXING[cell][power - FIRST_POWER];
    // No colour to apply: only the resisting cells react.
    return MIXING[cell][0].effect == WIGGLE ? WIG : STAY;
}
