// The factory's table, made from the kinds' rows: a row for each of the 35 types, by number.
#include "game/items/ItemKinds.h"

#include <algorithm>
#include <array>

#include "game/items/ItemKindRow.h"

namespace {

using RowsByType = std::array<const ItemKindRow*, Item::LAST_TYPE + 1>;

// The array keeps pointers into the three tables, so those must stay in place once read. Each row
// must set its type, since the default NoItem lies past the array's end; if two rows share a type,
// the later one wins.
RowsByType rowsByType() {
    RowsByType rows{};
    for (const auto* table :
         {&ItemKindTables::boardItems(), &ItemKindTables::toolkitItems(), &ItemKindTables::shapeScrolls()})
        for (const ItemKindRow& row : *table) rows[size_t(row.type)] = &row;
    return rows;
}

}  // namespace

// With AT_LEAST_TWO a given 1 becomes 2 while 7 stays 7; ZERO ignores the given number.
int ItemKindRow::powerFrom(int given) const {
    switch (power) {
        case Power::ZERO: return 0;
        case Power::AT_LEAST_TWO: return std::max(given, JEWEL_MIN_POWER);
        case Power::KEPT: break;
    }
    return given;
}

const ItemKindRow* itemKindRow(Item::ItemType type) {
    static const RowsByType rows = rowsByType();
    return Item::isKnownType(type) ? rows[size_t(type)] : nullptr;
}

// Kinds are listed in rising type order, and a row without a maker is left out.
const std::vector<ItemKind>& builtItemKinds() {
    static const std::vector<ItemKind> kinds = [] {
        std::vector<ItemKind> made;
        for (int type = Item::FIRST_TYPE; type <= Item::LAST_TYPE; ++type)
            if (const ItemKindRow* row = itemKindRow(Item::ItemType(type)); row && row->make)
                made.push_back({row->type, row->make});
        return made;
    }();
    return kinds;
}
