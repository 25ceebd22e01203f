// Everything that lies on a board, sits in the inventory or stands on a market shelf: a kind
// (ItemType) and one integer, its power, whose meaning depends on the kind. Items are
// reference-counted game objects, not nodes: each owns a root node that its holder places on
// the board, in the sidebar or on a shelf. Every holder keeps its items in kit::RefHolder, so an
// item lives as long as some list still holds it and is freed exactly once.
//
// The kinds themselves derive from Item (or Scroll); they are made only through
// ItemGenerator::getItemFromType, which runs init().
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "frame/values/ZelbarEnums.h"

namespace eng {
class Node;
}

class Item : public eng::Ref {
public:
    // The value names are the class names of the kinds. NoItem is what an empty tile reports.
    enum ItemType {
        Goal = 0,
        Gold = 1,
        Jewel = 2,
        EndurancePotion = 3,
        StunCrystal = 4,
        CrystalOfBlizzard = 5,
        LiquidLuck = 6,
        BalanceCrystal = 7,
        BeamScroll = 8,
        CrossScroll = 9,
        WallScroll = 10,
        SnakeScroll = 11,
        ArrowheadScroll = 12,
        AxeScroll = 13,
        HalberdScroll = 14,
        Entrance = 15,
        CreatureGoal = 16,
        MoonScroll = 17,
        CobraScroll = 18,
        PinnacleScroll = 19,
        WhirlwindScroll = 20,
        FlagScroll = 21,
        BowScroll = 22,
        TeleportationCrystal = 23,
        Key = 24,
        EnduranceMedallion = 25,
        KnowledgeMedallion = 26,
        CelerityPotion = 27,
        EmpoweredPotion = 28,
        WaffleItem = 29,
        FreeAttributeItem = 30,
        FreeLevel = 31,
        MapItem = 32,
        GolemHeart = 33,
        RusherRing = 34,
        NoItem = 35
    };
    static constexpr int FIRST_TYPE = Goal;
    static constexpr int LAST_TYPE = RusherRing;
    static bool isKnownType(int type) { return type >= FIRST_TYPE && type <= LAST_TYPE; }

    using UsageRequirement = std::pair<ZelbarEnums::ITEM_USAGE_REQUIREMENTS, int>;

    // Children of the display node by tag.
    static constexpr int TAG_TOGGLE_OFF = 1;
    static constexpr int TAG_TOGGLE_ON = 2;
    static constexpr int TAG_PUZZLE_ONLY = 100;

    // The pulse: scale up to PULSE_SCALE and back to 1 in PULSE_HALF_SECONDS each way.
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_HALF_SECONDS = 0.3f;
    static constexpr int PULSE_ACTION_TAG = 0x17E;
    // The default market value: cost times this, in single precision, truncated.
    static constexpr float MARKET_VALUE_RATE = 0.7f;

    ~Item() override;

    // --- the board's and the holders' operations (virtual, with the base behaviour) ---
    virtual void update(float dt) {}
    virtual bool init();  // root node, display node, decoration hidden
    virtual void unpause() {}
    virtual void pause() {}
    // Shows the puzzle-only decoration (child tag 100) of `node`, or of the display node when
    // none is given, while on a board.
    virtual void setOnPuzzle(bool onPuzzle, eng::Node* node);
    virtual void onDeselect() {}
    virtual bool isUnique() const { return false; }
    virtual bool isEqual(const Item* other) const;  // same type and power
    virtual bool usesPlayerAction() const { return true; }
    virtual std::string toString() const { return "UNDEFINED ITEM"; }
    virtual void onReached();  // collected: hidden, pick-up voice and sound
    virtual void onReachable() { _reachable = true; }
    virtual void onDestroyed();  // hides the root node
    virtual void onUnreachable() { _reachable = false; }
    virtual void onPassed() {}
    virtual bool use() = 0;  // true when the item was used
    virtual bool isTogglable() const { return _togglable; }
    virtual bool hasScrollDiagram() const { return _togglable && _type != RusherRing; }
    virtual bool isConsumable() const { return false; }
    virtual bool getToggleMode() const { return _toggleMode; }
    virtual bool isUsable() const { return true; }
    virtual std::string getDescription() const { return "ERROR"; }
    virtual std::string getUsageFailResponse() const { return "N/A"; }
    virtual std::string getShopkeeperDescription() const = 0;
    virtual int getPriorityInPuzzle() const { return 0; }
    virtual int getPriorityInMap() const { return 0; }
    virtual int getPriorityInShop() const { return 0; }
    virtual int getCost() const { return _power; }
    virtual int getMarketValue() const;
    virtual bool hasFullScreenDescription() const { return false; }
    virtual void setUpFullScreenDescription(eng::Node* infoBox, int slotIndex) {}
    virtual ZelbarEnums::TETRIS_SHAPES getScrollShapeBefore() const { return ZelbarEnums::NO_SHAPE; }
    virtual ZelbarEnums::TETRIS_SHAPES getScrollShapeAfter() const { return ZelbarEnums::NO_SHAPE; }
    // A new display node read from the kind's layout file (readLayoutNode below).
    virtual eng::Node* getNewNodeFromLayout() = 0;
    // Finds the on (tag 2) and off (tag 1) sprites of the display node and shows the mode.
    virtual void initToggleSprites();

    // --- plain operations ---
    eng::Node* getNode() const { return _rootNode; }
    // A fresh display node for a second place on screen; the item does not keep it.
    eng::Node* getNewNode();
    ItemType getType() const { return _type; }
    int getPower() const { return _power; }
    void removeNodeFromParent();  // detaches the root node from its parent, if any
    void shrinkAndGrowNode();     // starts pulsing (once: a second call changes nothing)
    // Ends the pulse after the running step, so the node comes to rest at scale 1.
    void stopShrinkingAndGrowingNode() { _pulsing = false; }
    bool isPulsing() const { return _pulsing; }
    bool getCanBeUsedInPuzzle() const { return _usableInPuzzle; }
    bool isCollectible() const { return _collectible; }
    bool isMedallion() const { return _medallion; }
    bool isReachable() const { return _reachable; }
    bool switchToggle();  // flips the mode and the sprites; returns the new mode
    void refreshToggleSprites();
    void invertToggleGraphically();  // shows the opposite mode without changing it
    // Shows the current mode on another node's tag 2 and tag 1 children.
    void setSpecificNodeWithToggleGraphics(eng::Node* node) const;
    const std::vector<UsageRequirement>& getUsageRequirements() const { return _usageRequirements; }
    eng::Node* getDisplayNode() const { return _displayNode; }

    static const char* const SHAPE_FAIL_TEXT;

protected:
    Item(ItemType type, int power);

    // A display node from the layout file `name` (without extension). A missing file logs a
    // line and gives an empty node, so the item still exists and can be saved.
    static eng::Node* readLayoutNode(const std::string& name);
    static void showToggle(eng::Node* onSprite, eng::Node* offSprite, bool on);

    bool _reachable = false;
    ItemType _type = NoItem;
    int _power = 0;
    eng::Node* _rootNode = nullptr;  // retained
    eng::Node* _toggleOnSprite = nullptr;
    eng::Node* _toggleOffSprite = nullptr;
    eng::Node* _displayNode = nullptr;  // a child of the root node
    bool _medallion = false;
    bool _collectible = true;
    bool _pulsing = false;
    bool _usableInPuzzle = false;
    bool _togglable = false;
    bool _toggleMode = false;
    std::vector<UsageRequirement> _usageRequirements;
    std::string _shapeFailText = SHAPE_FAIL_TEXT;

private:
    void grow();
    void shrink();
    void runPulseStep(float scale, void (Item::*next)());
    bool _pulseStepRunning = false;  // a grow or shrink is under way: restarting joins it
};
