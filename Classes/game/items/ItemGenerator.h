// The one way items are made, and the two random reward tables.
//
// The factory reads a table of makers by type, made from the kinds' rows (ItemKinds.cpp). Type
// 16 (the creature goal, which its puzzle builds itself) gives null; every caller handles it.
#pragma once

#include "game/items/Item.h"

class ItemGenerator {
public:
    // Builds an item of a kind from its power (not yet initialised).
    using Maker = Item* (*)(int power);

    // A new item of that kind, initialised and autoreleased: the holder that keeps it retains
    // it (kit::RefHolder). A number outside 0..34 gives a gold pile of that power; 16 gives null.
    static Item* getItemFromType(Item::ItemType type, int power) { return getItemFromType(int(type), power); }
    // The same for a number read from outside (a save, a table): checked before it is a type.
    static Item* getItemFromType(int type, int power);

    // The type of a random reward of a tier (one draw on the reproducible chain; a tier outside
    // 0..5 gives the Tasty Waffle without drawing). Make it with power 1.
    static Item::ItemType getRewardItem(int tier);
    // The type for a scavenge roll: 6..97 read the table, anything else is a Jewel.
    static Item::ItemType getRandomItem(int roll);

    // The table's maker of a type (null for the creature goal).
    static Maker getMaker(Item::ItemType type);
    // Replaces one maker (tests stand in their own kinds); resetMakers() restores the table.
    static void setMaker(Item::ItemType type, Maker maker);
    static void resetMakers();
};
