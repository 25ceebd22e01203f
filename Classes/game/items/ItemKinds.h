// The table behind ItemGenerator::getItemFromType: one maker per kind, from the kinds' rows
// (ItemKindRow.h). Only the creature goal has none: its puzzle builds it.
#pragma once

#include <vector>

#include "game/items/ItemGenerator.h"

struct ItemKind {
    Item::ItemType type;
    ItemGenerator::Maker make;
};

const std::vector<ItemKind>& builtItemKinds();
