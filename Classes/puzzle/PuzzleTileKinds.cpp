// The table of board cell kinds.
#include "puzzle/PuzzleTileKinds.h"

#include <array>

namespace {

using T = PuzzleTileTypes;
using A = AudioManager;
constexpr A::Event NO_SOUND = A::FX_PuzzleUnassigned1;
// One below PuzzleTile::ITEM_DEPTH_RAISE (22), so an item placed with the same depth base is drawn
// over a raised tile.
constexpr int RAISED = 21;        // rocks, gates, houses, locks and up-stairs stand over their row
// Above the item raise of 22, so the portal covers an ordinary item of its own row.
constexpr int PORTAL_RAISED = 42;

// type, name, red, yellow, blue, walkable, immutable, depth raise, colour word, create, balance
constexpr std::array<PuzzleTileKind, PuzzleTileKinds::TYPE_COUNT> KINDS = {{
    {T::UNDEFINED, "Undefined", 0, 0, 0, false, false, 0, nullptr, NO_SOUND, NO_SOUND},
    {T::EMPTY, "Empty", 0, 0, 0, true, false, 0, nullptr, NO_SOUND, NO_SOUND},
    {T::ROCKS, "Rocks", 0, 0, 0, false, false, RAISED, nullptr, NO_SOUND, NO_SOUND},
    {T::WATER, "Water", 0, 0, 1, false, false, 0, "Blue", A::FX_WaterCRT, A::FX_WaterDEST},
    {T::EARTH, "Earth", 1, 0, 0, false, false, 0, "Red", A::FX_EarthCRT, A::FX_EarthDEST},
    {T::LIGHT, "Light", 0, 1, 0, false, false, 0, "Yellow", A::FX_LightCRT, A::FX_LightDEST},
    {T::FIRE, "Fire", 1, 1, 0, false, false, 0, "Orange", A::FX_FireCRT, A::FX_FireDEST},
    {T::LIFE, "Life", 0, 1, 1, false, false, 0, "Green", A::FX_LifeCRT, A::FX_LifeDEST},
    {T::FOG, "Fog", 1, 0, 1, false, false, 0, "Purple", A::FX_FogCRT, A::FX_FogDEST},
    {T::INVISIBLE_BLOCK, "Invisible Block", 0, 0, 0, false, false, 0, nullptr, NO_SOUND, NO_SOUND},
    {T::HOUSE, "House", 0, 0, 0, false, false, RAISED, nullptr, NO_SOUND, NO_SOUND},
    {T::GATE, "Gate", 0, 0, 0, true, true, RAISED, nullptr, NO_SOUND, NO_SOUND},
    {T::LOCK, "Lock", 0, 0, 0, true, true, RAISED, nullptr, NO_SOUND, NO_SOUND},
    {T::STAIRS_UP, "Stairs Up", 0, 0, 0, true, true, RAISED, nullptr, NO_SOUND, NO_SOUND},
    {T::STAIRS_DOWN, "Stairs Down", 0, 0, 0, true, false, 0, nullptr, NO_SOUND, NO_SOUND},
    {T::VOID_TILE, nullptr, 0, 0, 0, false, false, 0, nullptr, NO_SOUND, NO_SOUND},
    {T::GOLEM_PORTAL, "Golem Portal", 0, 0, 0, false, true, PORTAL_RAISED, nullptr, NO_SOUND, NO_SOUND},
}};

// find() takes the type's value as the index, so a row out of place would hand out another kind's
// facts. Rows left out at the end are zero-filled, and their type 0 fails the comparison too.
constexpr bool rowsInTypeOrder() {
    for (int i = 0; i < PuzzleTileKinds::TYPE_COUNT; ++i)
        if (KINDS[i].type != i) return false;
    return true;
}
// This covers the 17 values below TYPE_COUNT. A type numbered 17 or more passes unnoticed, and
// find() gives null for it until TYPE_COUNT and the table both grow.
static_assert(rowsInTypeOrder(), "one row per type, in type order");

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not delete it.
const PuzzleTileKind* PuzzleTileKinds::find(PuzzleTile::Type type) {
    if (type < 0 || type >= TYPE_COUNT) return nullptr;
    return &KINDS[type];
}
