// The items of boards and maps: the goal and the entrance, which tell the puzzle through
// notifications when the path to them opens or closes and when the player reaches them; the
// fish puzzle's creature goal; gold piles that sparkle; jewels; the key of the ruined spires;
// and the maps with their full-screen pictures. Their facts are rows of the board table.
#pragma once

#include <cstdint>
#include <string>

#include "game/items/KindItem.h"

namespace eng {
class AnimationManager;
}

class Goal : public KindItem<Item> {
public:
    Goal();
    // Posts "Path Cleared" and pulses only when the path was closed.
    void onReachable() override;
    // Posts "Path Closed" and rests only when the path was open.
    void onUnreachable() override;
    void onReached() override;  // "Path Cleared" if it was not reachable yet, then "Goal Reached"
    void pause() override {}
    void unpause() override {}
    void setOnPuzzle(bool, eng::Node*) override {}
    void onDestroyed() override {}  // the goal belongs to the board
};

class Entrance : public KindItem<Item> {
public:
    explicit Entrance(bool pulseWhenReachable);
    bool init() override;  // hidden until the player stands on it or walks through it
    void onReachable() override;    // "Path Cleared" on every call
    void onUnreachable() override;  // "Path Closed" on every call
    void onReached() override;      // "Entrance Reached", and shows itself
    void onPassed() override;
    void pause() override {}
    void unpause() override {}
    void setOnPuzzle(bool, eng::Node*) override {}
    void onDestroyed() override {}
    void shrinkAndGrowOnReachable() { _pulseWhenReachable = true; }
    bool pulsesWhenReachable() const { return _pulseWhenReachable; }

private:
    bool _pulseWhenReachable;
};

// The fish puzzle moves and tests it itself: no board event does anything.
class CreatureGoal : public KindItem<Item> {
public:
    CreatureGoal();
    void onReached() override {}
    void onReachable() override {}
    void onUnreachable() override {}
    void onDestroyed() override {}
    void pause() override {}
    void unpause() override {}
    void setOnPuzzle(bool, eng::Node*) override {}
};

class Gold : public KindItem<Item> {
public:
    static constexpr float SPARKLE_MIN_SECONDS = 1;
    static constexpr float SPARKLE_MAX_SECONDS = 5;
    static constexpr const char* SPARKLE_TIMELINE = "Sparkle";
    static constexpr const char* COLLECT_TIMELINE = "Collect";
    static constexpr const char* DESTROY_TIMELINE = "Destroy";

    explicit Gold(int amount);
    bool init() override;  // keeps the display node's timelines, starts a sparkle interval
    std::string toString() const override;
    // Sparkles when the interval since the last reset has passed (the tile calls it each frame).
    void update(float dt) override;
    void pause() override {}
    // The time spent paused does not count: the reset moves forward by it.
    void unpause() override;
    void onReached() override;  // the gold voice, sound and "Collect"; the pile stays shown
    void onDestroyed() override;
    void onReachable() override {}
    void onUnreachable() override {}
    void setOnPuzzle(bool, eng::Node*) override {}
    void resetSparkleTimer();

    double getSparkleInterval() const { return _sparkleInterval; }
    double getSecondsElapsed() const { return _secondsElapsed; }

private:
    void playTimeline(const char* name);

    double _sparkleInterval = 0;
    int64_t _lastResetMs = 0;
    int64_t _lastUpdateMs = 0;
    double _secondsElapsed = 0;
    eng::AnimationManager* _timelines = nullptr;  // the display node's; it lives as long as the node
};

class Jewel : public KindItem<Item> {
public:
    // The picture's tag by value: up to 5, 6 to 10 (one of five drawn), 11 to 20, 21 to 30
    // (one of two drawn), above 30.
    static constexpr int TAG_SMALL = 40;
    static constexpr int TAG_FIRST_MID = 30;
    static constexpr int MID_PICTURES = 5;
    static constexpr int TAG_LARGE = 2;
    static constexpr int TAG_FIRST_RICH = 10;
    static constexpr int RICH_PICTURES = 2;
    static constexpr int TAG_PRIZE = 0;

    explicit Jewel(int value);
    eng::Node* getNewNodeFromLayout() override;
    // Shows the child chosen by the value (a new draw for each node).
    void setCorrectNodeBasedOnJewelAttributes(eng::Node* node) const;
    // The tag a value shows, with the draw it may take.
    static int pictureTagFor(int value);
};

class Key : public KindItem<Item> {
public:
    explicit Key(int power);
    void onReached() override;  // its own sound, no pick-up voice
};

class MapItem : public KindItem<Item> {
public:
    static constexpr int WORLD_MAP = -1;
    static constexpr int REGION_MAP = 0;
    static constexpr int LAST_TREASURE_MAP = 8;
    static constexpr int TAG_PICTURE = 0;    // in the info box, and the place of the picture in "TreasureMap"
    static constexpr int PICTURE_Z = 3;
    static constexpr float MAX_SLOT_SHIFT = 1.5f;  // slots of lift at most

    explicit MapItem(int variant);
    std::string toString() const override;
    std::string getDescription() const override { return toString(); }
    std::string getShopkeeperDescription() const override;
    int getCost() const override;
    int getMarketValue() const override;
    bool hasFullScreenDescription() const override { return true; }
    // Puts the map's picture into the sidebar's info box, lifted by the slot it was chosen in.
    void setUpFullScreenDescription(eng::Node* infoBox, int slotIndex) override;
    void onDeselect() override;

    // A treasure map's image ("" above 8: such a map shows no picture).
    static std::string treasureMapImage(int variant);
};
