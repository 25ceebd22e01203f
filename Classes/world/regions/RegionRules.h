// The region kinds' tile rules, as pure functions of the cell (and the game's generator, which
// the region reseeds before every tile): the procedural rule of each kind without an authored
// map, and the difficulty rule each authored kind applies to a map cell.
#pragma once

#include "frame/values/Element.h"
#include "frame/values/ZelbarGridPosition.h"
#include "world/RegionType.h"
#include "world/regions/TileRecipe.h"

namespace RegionRules {

// The procedural tile of a kind at (row, column). Kinds with an authored map never reach this
// for their mapped keys; `Fraust`, `Cascaides` and `Everflect` have no procedural rule here (their
// maps always exist) and give an Empty tile.
TileRecipe generateWorldTile(RegionType::Type kind, int row, int col);

// The puzzle mix of an authored map cell of a kind (the map's type, element and out flag).
// The danger is never below 0. A kind without an authored rule gives the base mix: blue 0.5.
DifficultyValues generatePuzzleDifficulty(RegionType::Type kind, int row, int col, WorldTile::TileType type,
                                          const Element& element, bool outFlag);

}  // namespace RegionRules
