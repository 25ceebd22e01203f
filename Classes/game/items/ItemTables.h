// The reward tiers and the scavenge roll table of ItemGenerator.
#pragma once

#include <array>
#include <vector>

#include "game/items/Item.h"

namespace ItemTables {

// Tier n draws one of its entries with equal chance; tiers outside the table give the waffle.
extern const std::array<std::vector<Item::ItemType>, 6> REWARD_TIERS;
inline constexpr Item::ItemType REWARD_OUTSIDE_TIERS = Item::WaffleItem;

// Rolls FIRST_ROLL..LAST_ROLL read the table; higher rolls give the rarer scrolls.
inline constexpr int FIRST_ROLL = 6;
inline constexpr int LAST_ROLL = 97;
extern const std::array<Item::ItemType, LAST_ROLL - FIRST_ROLL + 1> ITEMS_BY_ROLL;
inline constexpr Item::ItemType ROLL_OUTSIDE_TABLE = Item::Jewel;

}  // namespace ItemTables
