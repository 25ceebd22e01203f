// One row of facts per item kind: its class, layout, texts, prices, flags, priorities, usage
// requirements, what its use posts and, for a scroll, its shape changes. The kinds are data:
// three tables (board items, the toolkit, the scrolls) hold a row for each of the 35 types,
// and KindItem reads them; a kind has a class of its own only where it behaves differently.
#pragma once

#include <optional>
#include <vector>

#include "game/items/ItemGenerator.h"
#include "game/items/Scroll.h"

struct ItemKindRow {
    // What the kind makes of the power it is built with.
    enum class Power { KEPT, ZERO, AT_LEAST_TWO };
    static constexpr int JEWEL_MIN_POWER = 2;

    Item::ItemType type = Item::NoItem;
    const char* className = "";
    const char* layout = "";  // the display node's layout file, without its extension
    Power power = Power::KEPT;

    const char* name = "";
    const char* description = nullptr;  // null: the base's "ERROR"
    const char* shopkeeper = "";
    const char* failResponse = nullptr;  // null: the base's (a scroll's is the shape fail text)

    std::optional<int> cost;         // none: the power
    std::optional<int> marketValue;  // none: the cost times 0.7, truncated

    bool collectible = true;
    bool medallion = false;
    bool usableInPuzzle = false;
    bool consumable = false;
    bool usable = true;
    bool unique = false;
    int puzzlePriority = 0;
    int mapPriority = 0;
    int shopPriority = 0;

    std::vector<Item::UsageRequirement> requirements;  // alternatives; empty: always usable
    std::vector<const char*> posts;                    // posted by use(), in order, no payload
    bool useReturns = false;
    std::vector<Scroll::ShapeChange> shapeChanges;

    ItemGenerator::Maker make = nullptr;

    int powerFrom(int given) const;
};

namespace ItemKindTables {
const std::vector<ItemKindRow>& boardItems();
const std::vector<ItemKindRow>& toolkitItems();
const std::vector<ItemKindRow>& shapeScrolls();
}  // namespace ItemKindTables

// The row of a type (every type 0..34 has one); null for any other number.
const ItemKindRow* itemKindRow(Item::ItemType type);
