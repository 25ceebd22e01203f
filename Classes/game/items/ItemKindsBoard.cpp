// The board table: the goal, the entrance, the creature goal, gold, jewels, the key and the maps.
// The maps' texts and prices depend on their variant and live with MapItem.
#include "frame/values/Notifications.h"
#include "game/items/BoardItems.h"

namespace {

using P = ItemKindRow::Power;

template <class Kind>
Item* makeWithPower(int power) {
    return new Kind(power);
}

}  // namespace

const std::vector<ItemKindRow>& ItemKindTables::boardItems() {
    static const std::vector<ItemKindRow> rows = {
        {.type = Item::Goal, .className = "Goal", .layout = "PuzzleGoal", .power = P::ZERO,
         .name = "goal", .cost = 0, .collectible = false,
         .make = [](int) -> Item* { return new Goal(); }},
        {.type = Item::Entrance, .className = "Entrance", .layout = "PuzzleEntrance", .power = P::ZERO,
         .name = "entrance", .cost = 0, .collectible = false,
         .make = [](int) -> Item* { return new Entrance(true); }},
        // Its puzzle builds it: the factory gives none of this type.
        {.type = Item::CreatureGoal, .className = "CreatureGoal", .layout = "CreatureGoal", .power = P::ZERO,
         .name = "creature goal", .cost = 0, .collectible = false},
        {.type = Item::Gold, .className = "Gold", .layout = "Gold",
         .description = "Buy items with this\n",
         .make = makeWithPower<Gold>},
        {.type = Item::Jewel, .className = "Jewel", .layout = "Jewel", .power = P::AT_LEAST_TWO,
         .name = "Sparkly Jewel",
         .description = "A valuable item that can be sold in a [m]market[/m].",
         .shopkeeper = "This [m]JEWEL[/m] this is a rare find!",
         .usable = false, .shopPriority = 5,
         .make = makeWithPower<Jewel>},
        {.type = Item::Key, .className = "Key", .layout = "Key",
         .name = "Key",
         .description = "An Alvertist's key, to open [m]ruined spires[/m]",
         .shopkeeper = "A [m]KEY[/m] can open many doors. This one looks like it was made by Alvertists.",
         .cost = 5, .usable = false, .mapPriority = 4,
         .posts = {Notifications::KEY_USED}, .useReturns = true,
         .make = makeWithPower<Key>},
        {.type = Item::MapItem, .className = "MapItem", .layout = "MapItem",
         .usable = false, .unique = true, .mapPriority = 5,
         .useReturns = true,
         .make = makeWithPower<MapItem>},
    };
    return rows;
}
