// The toolkit kinds that behave beyond their row: the golem's heart in its two variants, the
// two special rewards with their count, and the ring that switches the drawing option. The
// consumables and the medallions are their rows alone (TableItem).
#pragma once

#include "game/items/KindItem.h"

class GolemHeart : public KindItem<Item> {
public:
    static constexpr int RUSHER_POWER = 1;
    static constexpr int TAG_EIDOLON = 0;
    static constexpr int TAG_RUSHER = 1;

    explicit GolemHeart(int power);
    bool isRusher() const { return getPower() == RUSHER_POWER; }
    std::string toString() const override;
    std::string getDescription() const override;
    std::string getShopkeeperDescription() const override;
    bool use() override;  // "Rusher's Heart Used" or "Golem's Heart Used"
    eng::Node* getNewNodeFromLayout() override;
};

// A special reward the puzzle scene grants when a puzzle is won: its count is the power.
class FreeAttributeItem : public KindItem<Item> {
public:
    explicit FreeAttributeItem(int count);
    int getCount() const { return getPower(); }
    std::string toString() const override;  // singular for one point, plural above
};

class FreeLevel : public KindItem<Item> {
public:
    explicit FreeLevel(int count);
    int getCount() const { return getPower(); }
};

// Togglable and unique, with no shape changes: it mirrors the drawing option "place as the
// finger lifts", and using it flips both.
class RusherRing : public KindItem<Scroll> {
public:
    explicit RusherRing(int power);
    void initToggleSprites() override;  // the mode is the drawing option's, then the sprites
    bool use() override;                // flips its mode, then "Rusher Ring Used"
};
