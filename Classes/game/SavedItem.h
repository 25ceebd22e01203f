// One saved <item value="power">type</item> element, as the inventory and the market's stock
// write it, read back into an item. Save data is outside input: anything that is not a number
// or no kind is refused with a log line under the reader's name.
#pragma once

#include <string>

class Item;
class SaveElement;
class SaveBlockWriter;

namespace SavedItem {

constexpr const char* ELEMENT = "item";
constexpr const char* POWER = "value";

// The item the element names (made and initialised), or null: skipped with a line that starts
// with `reader` ("Inventory", "Shop"). A power that cannot be read, or is below the world
// map's (the lowest any item has), is 0.
Item* read(const SaveElement& element, const char* reader);
// Appends the element of one item.
void write(SaveBlockWriter& writer, const Item& item);

}  // namespace SavedItem
