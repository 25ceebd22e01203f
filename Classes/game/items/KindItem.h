// An item whose facts come from its kind's row: texts, prices, flags, priorities, requirements,
// the layout and what its use posts. Base is Item, or Scroll for the togglable kinds. The kinds
// without behaviour of their own are TableItem (the consumables, the medallions, FreeLevel's
// facts) and ShapeScroll (the thirteen scrolls); the rest derive from KindItem and override
// only what they do differently.
#pragma once

#include "engine/notify/NotificationCenter.h"
#include "game/items/ItemKindRow.h"

template <class Base>
class KindItem : public Base {
public:
    std::string toString() const override { return _row.name; }
    std::string getDescription() const override { return _row.description ? _row.description : Base::getDescription(); }
    std::string getShopkeeperDescription() const override { return _row.shopkeeper; }
    std::string getUsageFailResponse() const override {
        return _row.failResponse ? _row.failResponse : Base::getUsageFailResponse();
    }
    bool isConsumable() const override { return _row.consumable; }
    bool isUsable() const override { return _row.usable; }
    bool isUnique() const override { return _row.unique; }
    int getPriorityInPuzzle() const override { return _row.puzzlePriority; }
    int getPriorityInMap() const override { return _row.mapPriority; }
    int getPriorityInShop() const override { return _row.shopPriority; }
    int getCost() const override { return _row.cost ? *_row.cost : this->getPower(); }
    int getMarketValue() const override { return _row.marketValue ? *_row.marketValue : Base::getMarketValue(); }
    // Posts the row's notifications in order and answers the row's result.
    bool use() override {
        for (const char* name : _row.posts) eng::NotificationCenter::getInstance()->postNotification(name);
        return _row.useReturns;
    }
    eng::Node* getNewNodeFromLayout() override { return readKindLayout(); }

    const ItemKindRow& row() const { return _row; }

protected:
    KindItem(const ItemKindRow& row, int power) : Base(row.type, row.powerFrom(power)), _row(row) {
        this->_collectible = row.collectible;
        this->_medallion = row.medallion;
        this->_usableInPuzzle = row.usableInPuzzle;
        this->_usageRequirements = row.requirements;
    }
    // The kind's layout; a scroll's shows its current mode on its on and off sprites.
    eng::Node* readKindLayout() const {
        if constexpr (std::is_base_of_v<Scroll, Base>)
            return this->readToggledLayoutNode(_row.layout);
        else
            return Item::readLayoutNode(_row.layout);
    }

    const ItemKindRow& _row;
};

// A kind that is its row and nothing more.
class TableItem : public KindItem<Item> {
public:
    TableItem(const ItemKindRow& row, int power) : KindItem(row, power) {}
};

// A shape scroll: its row's shape changes, switched by the Scroll base's use.
class ShapeScroll : public KindItem<Scroll> {
public:
    ShapeScroll(const ItemKindRow& row, int power) : KindItem(row, power) { _shapeChanges = row.shapeChanges; }
    bool use() override { return Scroll::use(); }
};

// The factory's maker of a kind that is its row (the row is found by type when an item is made).
template <class Kind, Item::ItemType TYPE>
Item* makeFromRow(int power) {
    return new Kind(*itemKindRow(TYPE), power);
}
