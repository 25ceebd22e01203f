// The table behind ItemGenerator::getItemFromType: one maker per kind that exists.
#pragma once

#include <vector>

#include "game/items/ItemGenerator.h"

struct ItemKind {
    Item::ItemType type;
    ItemGenerator::Maker make;
};

const std::vector<ItemKind>& builtItemKinds();
