// The toolkit table: the ten consumables, the two medallions, the two special rewards and the
// ring. A consumable's use only posts: the puzzle scene, the toolbox or the sidebar acts on it.
#include "frame/values/Notifications.h"
#include "game/items/ToolkitItems.h"

namespace {

using P = ItemKindRow::Power;
using R = ZelbarEnums::ITEM_USAGE_REQUIREMENTS;
namespace N = Notifications;

// Makes the kinds whose class takes nothing but a power: GolemHeart, FreeAttributeItem, FreeLevel
// and RusherRing. The other rows use makeFromRow, which looks the row up by type and passes it to
// TableItem along with the power. A kind that is pure data belongs with makeFromRow; one that
// needs its own class with a power-only constructor belongs here. Both have the shape Item*(int),
// so the factory can call either through .make without knowing which it got. The unnamed namespace
// keeps this template apart from the one of the same name in the board table.
template <class Kind>
Item* makeWithPower(int power) {
    // Only constructs: init is not called here, nor in makeFromRow, so whoever calls the maker
    // must see to it. The power goes to the class as it was asked for; where a KindItem
    // constructor receives it, the row's powerFrom has the last word on the value the item keeps.
    // The result is a raw pointer from new, and this function keeps no hold on it.
    return new Kind(power);
}

}  // namespace

// Describes each kind so that KindItem can answer for it; for a TableItem, use does no more than
// post the row's names in order, without a payload, and return useReturns. The Celerity Potion
// thus sends ADD_ONE_PLAYER_TURN twice, and the waffle sends ENDURANCE_POTION_USED twice, then
// TELEPORTATION_CRYSTAL_USED. A listener to those names cannot tell the waffle from the potion or
// crystal, so changing its reaction changes the waffle too. That use checks neither usable nor
// requirements and does not remove a consumable: its caller has to do both.
const std::vector<ItemKindRow>& ItemKindTables::toolkitItems() {
    // A TableItem row must give name and shopkeeper, because their getters have no fallback, while
    // a missing description, failResponse or marketValue goes to the base and a missing cost gives
    // the item's power. Numbers in texts are not linked to fields: the 2 shapes in the Potion of
    // Focus's fail response must be kept equal to its MIN_SLOTS_WITH_VISIBLE_PIECE of 2, and the
    // Blizzard Crystal's 3 turns appear in no other field. Layouts need not match class names:
    // EmpoweredPotion loads PowerPotion, and FreeAttributeItem and FreeLevel share
    // EnduranceMedallion, so editing that layout alters three kinds.
    static const std::vector<ItemKindRow> rows = {
        {.type = Item::EndurancePotion, .className = "EndurancePotion", .layout = "EndurancePotion", .power = P::ZERO,
         .name = "Endurance Potion",
         .description = "Gives you an extra, random [m]piece[/m].",
         .shopkeeper = "[m]ENDURANCE POTION[/m] gives you an extra, random piece.",
         .cost = 20, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 5,
         .posts = {N::ENDURANCE_POTION_USED}, .useReturns = true,
         .make = makeFromRow<TableItem, Item::EndurancePotion>},
        {.type = Item::StunCrystal, .className = "StunCrystal", .layout = "StunCrystal", .power = P::ZERO,
         .name = "Stun Crystal",
         .description = "[m]Stuns[/m] all [m]Creatures[/m] in a puzzle for one turn.",
         .shopkeeper = "A [m]STUN CRYSTAL[/m] stuns all Creatures in a puzzle for one turn.",
         .failResponse = "There are no [m]Creatures[/m] in this puzzle!",
         .cost = 30, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 3,
         .requirements = {{R::MIN_CREATURES_ON_BOARD, 1}},
         .posts = {N::STUN_CRYSTAL_USED}, .useReturns = true,
         .make = makeFromRow<TableItem, Item::StunCrystal>},
        {.type = Item::CrystalOfBlizzard, .className = "CrystalOfBlizzard", .layout = "CrystalOfBlizzard",
         .power = P::ZERO,
         .name = "Blizzard Crystal",
         .description = "[m]Freezes[/m] all [m]Creatures[/m] in a puzzle for 3 [m]turns[/m].",
         .shopkeeper = "A [m]BLIZZARD CRYSTAL[/m] freezes all Creatures in a puzzle for 3 turns.",
         .failResponse = "There are no [m]Creatures[/m] in the puzzle!",
         .cost = 85, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 3,
         .requirements = {{R::MIN_CREATURES_ON_BOARD, 1}},
         .posts = {N::CRYSTAL_OF_BLIZZARD_USED}, .useReturns = true,
         .make = makeFromRow<TableItem, Item::CrystalOfBlizzard>},
        {.type = Item::LiquidLuck, .className = "LiquidLuck", .layout = "LiquidLuck", .power = P::ZERO,
         .name = "Liquid Luck",
         .description = "Swaps out your [m]pieces[/m] for new ones.",
         .shopkeeper = "[m]LIQUID LUCK[/m] swaps out your [m]pieces[/m] for new ones.",
         .failResponse = "You don't have any [m]pieces[/m]!",
         .cost = 12, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 3,
         .requirements = {{R::MIN_PIECES_LEFT, 1}},
         .posts = {N::LIQUID_LUCK_USED}, .useReturns = true,
         .make = makeFromRow<TableItem, Item::LiquidLuck>},
        {.type = Item::BalanceCrystal, .className = "BalanceCrystal", .layout = "BalanceCrystal", .power = P::ZERO,
         .name = "Stability Crystal",
         .description = "[m]Stabilizes[/m] any [m]unstable[/m] tiles next to you.",
         .shopkeeper = "A [m]STABILITY CRYSTAL[/m] stabilizes puzzle tiles around you.",
         .failResponse = "You are not standing next to any [m]unstable[/m] tiles!",
         .cost = 35, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 4,
         .requirements = {{R::MIN_INSTABILITIES_AROUND_PLAYER, 1}},
         .posts = {N::BALANCE_CRYSTAL_USED}, .useReturns = true,
         .make = makeFromRow<TableItem, Item::BalanceCrystal>},
        {.type = Item::TeleportationCrystal, .className = "TeleportationCrystal", .layout = "TeleportationCrystal",
         .power = P::ZERO,
         .name = "Teleportation Crystal",
         .description = "Teleports you to a random tile on the puzzle.",
         .shopkeeper = "Use a [m]TELEPORTATION CRYSTAL[/m] to randomly teleport to an empty tile in a puzzle.",
         .failResponse = "There are no walkable tiles to teleport to!",
         .cost = 35, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 3,
         .posts = {N::TELEPORTATION_CRYSTAL_USED}, .useReturns = true,
         .make = makeFromRow<TableItem, Item::TeleportationCrystal>},
        {.type = Item::CelerityPotion, .className = "CelerityPotion", .layout = "CelerityPotion", .power = P::ZERO,
         .name = "Celerity Potion",
         .description = "Your next action will not use up a turn.",
         .shopkeeper = "Use [m]CELERITY POTION[/m] to use an action in a puzzle without using a turn.",
         .cost = 18, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 3,
         .posts = {N::ADD_ONE_PLAYER_TURN, N::ADD_ONE_PLAYER_TURN}, .useReturns = true,
         .make = makeFromRow<TableItem, Item::CelerityPotion>},
        {.type = Item::EmpoweredPotion, .className = "EmpoweredPotion", .layout = "PowerPotion", .power = P::ZERO,
         .name = "Potion of Focus",
         .description = "Gain 1 [m]piece[/m] at the cost of piece diversity.",
         .shopkeeper = "The [m]Potion of Focus[/m] gives you an extra piece at the cost of piece diversity.",
         .failResponse = "This item requires at least 2 different [m]piece[/m] shapes.",
         .cost = 18, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 3,
         .requirements = {{R::MIN_SLOTS_WITH_VISIBLE_PIECE, 2}},
         .posts = {N::EMPOWERED_POTION_USED}, .useReturns = true,
         .make = makeFromRow<TableItem, Item::EmpoweredPotion>},
        {.type = Item::WaffleItem, .className = "WaffleItem", .layout = "Waffle", .power = P::ZERO,
         .name = "Tasty Waffle",
         .description = "Mmmm...delicious griddled goodness!",
         .shopkeeper = "Something called a [m]WAFFLE[/m]. It's weird and square....",
         .cost = 45, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 3,
         .posts = {N::ENDURANCE_POTION_USED, N::ENDURANCE_POTION_USED, N::TELEPORTATION_CRYSTAL_USED},
         .useReturns = true,
         .make = makeFromRow<TableItem, Item::WaffleItem>},
        // Its texts and its notification depend on the variant (GolemHeart).
        {.type = Item::GolemHeart, .className = "GolemHeart", .layout = "GolemHeart",
         .failResponse = "No available tiles to conjure the Eidolon upon!",
         .cost = 75, .usableInPuzzle = true, .consumable = true, .puzzlePriority = 3,
         .requirements = {{R::MIN_OPEN_TILES_AROUND_PLAYER, 1}},
         .useReturns = true,
         .make = makeWithPower<GolemHeart>},
        // Carried, never used: the toolbox reads them when a puzzle starts.
        {.type = Item::EnduranceMedallion, .className = "EnduranceMedallion", .layout = "EnduranceMedallion",
         .name = "Endurance Medallion",
         .description = "Carrying this increases your # [e]endurance[/e] by 1.",
         .shopkeeper = "Carrying an [m]ENDURANCE MEDALLION[/m] increases your # [e]endurance[/e] by 1.",
         .cost = 120, .medallion = true, .usable = false, .mapPriority = 1, .shopPriority = 2,
         .useReturns = true,
         .make = makeFromRow<TableItem, Item::EnduranceMedallion>},
        {.type = Item::KnowledgeMedallion, .className = "KnowledgeMedallion", .layout = "KnowledgeMedallion",
         .name = "Knowledge Medallion",
         .description = "Carrying this increases your @ [k]knowledge[/k] by 1.",
         .shopkeeper = "Carrying a [m]KNOWLEDGE MEDALLION[/m] increases your @ [k]knowledge[/k] by 1.",
         .cost = 120, .medallion = true, .usable = false, .mapPriority = 1, .shopPriority = 2,
         .useReturns = true,
         .make = makeFromRow<TableItem, Item::KnowledgeMedallion>},
        // Granted when a puzzle that offers them is won; their name is their count's (FreeAttributeItem).
        {.type = Item::FreeAttributeItem, .className = "FreeAttributeItem", .layout = "EnduranceMedallion",
         .description = "Gain free points to improve your stats\n",
         .shopkeeper = "This [m]FREE ATTRIBUTE ITEM[/m] gives you an extra * [a]attribute point[/a]",
         .make = makeWithPower<FreeAttributeItem>},
        {.type = Item::FreeLevel, .className = "FreeLevel", .layout = "EnduranceMedallion",
         .name = "Free Level Up",
         .description = "Gain the experience required to level up\n",
         .shopkeeper = "A [m]FREE LEVEL[/m] levels you up instantaneously.",
         .make = makeWithPower<FreeLevel>},
        // Its fail response is the scroll base's shape text, never shown: it has no requirement.
        {.type = Item::RusherRing, .className = "RusherRing", .layout = "RusherRing",
         .name = "Rusher's Ring",
         .description = "Causes [m]pieces[/m] to set the moment you lift your finger.",
         .shopkeeper = "The [m]RUSHER'S RING[/m] causes [m]pieces[/m] to set the moment you lift your finger. "
                       "Perfect for advanced Alvertists!",
         .cost = 42, .marketValue = 40, .usableInPuzzle = true, .unique = true,
         .puzzlePriority = -2, .shopPriority = 3,
         .posts = {N::RUSHER_RING_USED}, .useReturns = true,
         .make = makeWithPower<RusherRing>},
    };
    // The table is built on the first call and stays until the program ends, which the items rely
    // on: name, prices, priorities and posts are read from the row each time they are asked for.
    // The flags for collectible, medallion and use in puzzles, and the requirements, are instead
    // copied when an item is constructed. The vector is const, so its rows never move and a
    // reference to one stays valid.
    return rows;
}
