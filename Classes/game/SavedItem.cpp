// Reading and writing one saved item element.
#include "game/SavedItem.h"

#include "engine/base/Log.h"
#include "game/items/BoardItems.h"
#include "game/items/Item.h"
#include "game/items/ItemGenerator.h"
#include "game/save/SaveBlock.h"

namespace SavedItem {

namespace {
constexpr int LOWEST_POWER = MapItem::WORLD_MAP;
}  // namespace

Item* read(const SaveElement& element, const char* reader) {
    int type = 0;
    if (!element.textAsInt(type)) {
        GF_LOG("%s: skipped an item whose type is not a number (\"%s\")", reader, element.text().c_str());
        return nullptr;
    }
    if (!Item::isKnownType(type)) {
        GF_LOG("%s: skipped an item of unknown type %d", reader, type);
        return nullptr;
    }
    int power = 0;
    if (!element.attributeAsInt(POWER, power)) {
        GF_LOG("%s: the item of type %d has no readable power, read as 0", reader, type);
        power = 0;
    }
    // No item the game makes has less power than the world map; the kinds priced by their power
    // would sell at a negative price, whose negation at the market leaves an int.
    if (power < LOWEST_POWER) {
        GF_LOG("%s: the item of type %d has power %d, below any item's (%d), read as 0", reader, type, power,
               LOWEST_POWER);
        power = 0;
    }
    Item* item = ItemGenerator::getItemFromType(type, power);
    if (!item) GF_LOG("%s: skipped an item of type %d that cannot be made", reader, type);
    return item;
}

void write(SaveBlockWriter& writer, const Item& item) {
    writer.element(ELEMENT, POWER, std::to_string(item.getPower()), std::to_string(int(item.getType())));
}

}  // namespace SavedItem
