// Stand-in item kinds for the tests of the base, the inventory and the puzzle: plain items with a
// small layout of their own and a use counter, put in the factory's table in place of the real
// kinds (tests/game/test_item_kinds.cpp tests those). Their facts per type (unique, medallion,
// priorities, cost) mirror the kinds they stand for where a test relies on them.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "frame/values/Debug.h"
#include "game/items/ItemGenerator.h"
#include "game/items/Scroll.h"
#include "support/GameTest.h"

namespace gftest {

class TestItem : public Item {
public:
    TestItem(ItemType type, int power) : Item(type, power) {
        _collectible = type != Goal && type != Entrance && type != CreatureGoal;
        _medallion = type == EnduranceMedallion || type == KnowledgeMedallion;
    }
    bool use() override {
        ++uses;
        return true;
    }
    bool isUnique() const override { return _type == MapItem || _type == RusherRing; }
    std::string getShopkeeperDescription() const override { return ""; }
    std::string toString() const override { return "Test Item " + std::to_string(int(_type)); }
    int getPriorityInMap() const override { return _type == MapItem ? 5 : _type == Key ? 4 : _medallion ? 1 : 0; }
    int getPriorityInPuzzle() const override { return _type == EndurancePotion ? 5 : _type == BalanceCrystal ? 4 : 0; }
    int getPriorityInShop() const override { return _type == Jewel ? 5 : _medallion ? 2 : 0; }
    int getCost() const override { return _type == MapItem ? 100 : _power; }
    eng::Node* getNewNodeFromLayout() override { return readLayoutNode("TestItem"); }

    int uses = 0;
};

class TestScroll : public Scroll {
public:
    explicit TestScroll(int power) : Scroll(BeamScroll, power) {
        _shapeChanges = {{ZelbarEnums::SHAPE_6, ZelbarEnums::SHAPE_10}, {ZelbarEnums::SHAPE_1, ZelbarEnums::SHAPE_30}};
    }
    std::string getShopkeeperDescription() const override { return ""; }
    eng::Node* getNewNodeFromLayout() override { return readToggledLayoutNode("TestItem"); }
};

template <Item::ItemType T>
Item* makeTestItem(int power) {
    return new TestItem(T, power);
}
inline Item* makeTestScroll(int power) { return new TestScroll(power); }

// A game test whose factory makes the stand-in kinds, with the test layouts on the search path.
// Every item made in a test must be freed by its end: the live-object count comes back.
class ItemTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({sourcePath("tests/fixtures/layouts")});
        ItemGenerator::setMaker(Item::Gold, makeTestItem<Item::Gold>);
        ItemGenerator::setMaker(Item::Jewel, makeTestItem<Item::Jewel>);
        ItemGenerator::setMaker(Item::EndurancePotion, makeTestItem<Item::EndurancePotion>);
        ItemGenerator::setMaker(Item::BalanceCrystal, makeTestItem<Item::BalanceCrystal>);
        ItemGenerator::setMaker(Item::BeamScroll, makeTestScroll);
        ItemGenerator::setMaker(Item::Key, makeTestItem<Item::Key>);
        ItemGenerator::setMaker(Item::EnduranceMedallion, makeTestItem<Item::EnduranceMedallion>);
        ItemGenerator::setMaker(Item::FreeLevel, makeTestItem<Item::FreeLevel>);
        ItemGenerator::setMaker(Item::MapItem, makeTestItem<Item::MapItem>);
        _liveObjectsAtStart = Debug::NB_GAME_OBJECTS;
    }
    void TearDown() override {
        // The game the test built goes first (the shared reset), so the count sees what it held freed.
        kit::resetAllInstances();
        eng::AutoreleasePool::getInstance().clear();
        EXPECT_EQ(Debug::NB_GAME_OBJECTS, _liveObjectsAtStart) << "an item or inventory was not freed";
        GameTest::TearDown();
    }

    // A new item held by the test alone until the pool drains.
    static Item* make(Item::ItemType type, int power = 0) { return ItemGenerator::getItemFromType(type, power); }
    static void drainPool() { eng::AutoreleasePool::getInstance().clear(); }

    int _liveObjectsAtStart = 0;
};

}  // namespace gftest
