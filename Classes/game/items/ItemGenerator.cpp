// The item factory and the random reward draws.
#include "game/items/ItemGenerator.h"

#include <array>

#include "engine/base/Log.h"
#include "frame/kit/SingleInstance.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/items/ItemKinds.h"
#include "game/items/ItemTables.h"

namespace {

using MakerTable = std::array<ItemGenerator::Maker, Item::LAST_TYPE + 1>;

// A type without a listed kind keeps a null maker, which getItemFromType reports and answers with
// null.
MakerTable builtInMakers() {
    MakerTable makers{};
    for (const ItemKind& kind : builtItemKinds()) makers[kind.type] = kind.make;
    return makers;
}

// The table is built on first use, so it does not depend on the order in which files initialise
// their globals. The reference is writable for setMaker and resetMakers.
MakerTable& makers() {
    static MakerTable table = builtInMakers();
    return table;
}

}  // namespace

// The order of the checks matters: 16 is a known type and must be turned away before the lookup.
// Type 35 with power 12 is outside the range and becomes a gold pile of 12.
Item* ItemGenerator::getItemFromType(int type, int power) {
    if (type == Item::CreatureGoal) return nullptr;  // its puzzle builds it
    if (!Item::isKnownType(type)) type = Item::Gold;  // any other number is a gold pile
    Maker make = makers()[size_t(type)];
    if (!make) {
        GF_LOG("ItemGenerator: no maker for an item of type %d", type);
        return nullptr;
    }
    Item* item = make(power);
    if (!item) return nullptr;
    if (!item->init()) {
        GF_LOG("ItemGenerator: the item of type %d failed to initialise", type);
        // The item is still owned here, so a failed init must give up that reference before
        // returning.
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

ItemGenerator::Maker ItemGenerator::getMaker(Item::ItemType type) {
    return Item::isKnownType(type) ? makers()[type] : nullptr;
}

// An unknown type is ignored, which keeps the index inside the table.
void ItemGenerator::setMaker(Item::ItemType type, Maker maker) {
    if (Item::isKnownType(type)) makers()[type] = maker;
}

void ItemGenerator::resetMakers() { makers() = builtInMakers(); }

namespace {
// Makers handed in (a test's stand-ins) go with the single instances.
const bool makersResetRegistered = kit::registerInstanceReset("ItemGenerator", [] { ItemGenerator::resetMakers(); });
}  // namespace

Item::ItemType ItemGenerator::getRewardItem(int tier) {
    if (tier < 0 || tier >= int(ItemTables::REWARD_TIERS.size())) return ItemTables::REWARD_OUTSIDE_TIERS;
    const std::vector<Item::ItemType>& choices = ItemTables::REWARD_TIERS[size_t(tier)];
    // The upper bound is the last index, so a tier with four choices draws from 0 to 3. A tier's
    // list must not be empty.
    return choices[size_t(ZelbarUtilities::safeRandBetween(0, int(choices.size()) - 1))];
}

Item::ItemType ItemGenerator::getRandomItem(int roll) {
    if (roll < ItemTables::FIRST_ROLL || roll > ItemTables::LAST_ROLL) return ItemTables::ROLL_OUTSIDE_TABLE;
    // Roll 6 reads entry 0 and roll 97 reads entry 91.
    return ItemTables::ITEMS_BY_ROLL[size_t(roll - ItemTables::FIRST_ROLL)];
}
