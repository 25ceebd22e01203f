// Reading and writing one saved item element.
#include "game/SavedItem.h"

#include "engine/base/Log.h"
#include "game/items/Item.h"
#include "game/items/ItemGenerator.h"
#include "game/save/SaveBlock.h"

namespace SavedItem {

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
    Item* item = ItemGenerator::getItemFromType(type, power);
    if (!item) GF_LOG("%s: skipped an item of type %d that cannot be made", reader, type);
    return item;
}

void write(SaveBlockWriter& writer, const Item& item) {
    writer.element(ELEMENT, POWER, std::to_string(item.getPower()), std::to_string(int(item.getType())));
}

}  // namespace SavedItem
