// One cell of the 9 x 7 puzzle board: its type (an element colour, empty ground, rocks, a house,
// a gate ...), the item lying on it, its per-turn states (volcanic, melting ice, a water current)
// and its display.
//
// The board rules (mixing, per-turn states, gates, items) are plain operations a test drives
// without a screen; the node work sits in the "Looks" operations and in PuzzleTileLooks.cpp.
// The mixing rule itself is the table in PuzzleTileMixing, the joint rule PuzzleTileJoints; the
// per-type facts (names, colours, walking, depth, sounds, the colour words of the balance
// timelines and joints) are the table in PuzzleTileKinds; the items are in PuzzleTileItems.cpp.
#pragma once

#include <array>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "frame/grid/TypedTile.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/Element.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/PuzzleDifficulty.h"
#include "frame/vocabulary/PuzzleTileTypes.h"
#include "game/items/Item.h"
#include "puzzle/AuthoredTileSymbols.h"

class PuzzleDifficulty;

class PuzzleTile : public ZelbarTile, public TypedTile {
public:
    static constexpr float TILE_SIZE = 40;
    // Joint slots: 0..2 on every tile, 3..7 only on the board's left column and bottom row.
    static constexpr int JOINT_SLOTS = 8;
    static constexpr int INNER_JOINT_SLOTS = 3;
    // Children of the looks, by tag.
    static constexpr int FADE_PLACEHOLDER_CHILD = 90;  // hidden by a new look at the end of its fade
    static constexpr int GATE_OPEN_CHILD = 0, GATE_CLOSED_CHILD = 1;
    static constexpr int LOCK_LIT_CHILD = 0, LOCK_UNLIT_CHILD = 1;
    static constexpr int HOUSE_RUIN_OFFSET = 10;  // house variant v lies in ruins as child v + 10
    static constexpr int CURRENT_ARROW_CHILD = 1;
    // Depths on the board node, above the row's depth base.
    static constexpr int ITEM_DEPTH_RAISE = 22;
    static constexpr int ITEM_LOW_DEPTH = 1;
    static constexpr int OVERLAY_DEPTH_RAISE = 6;  // the current and the volcanic effect

    // A tile of the board at (column, row), its node 40 x 40 at `point`. The difficulty is the
    // puzzle's (not owned). Rocks show as walls in the tower, vault, ruin and shrine kinds.
    PuzzleTile(int column, int row, const eng::Vec2& point, PuzzleDifficulty* difficulty, Type type,
               bool rocksAsWall);
    ~PuzzleTile() override;

    // --- the tile base ---
    bool isWalkable() override;
    void onReachable() override;    // sets the flag, shows the dot, tells the item
    void onUnreachable() override;  // clears the flag, hides the dot, tells the item
    // Sets the reached flag and tells the item. The puzzle calls collectReachedItem instead,
    // which does the same and hands over a collectible item.
    void onReached() override;
    eng::Node* getNode() override { return node; }
    virtual void pause() {}
    virtual void onPassed();  // the player walked over the tile
    void unpause();
    // The per-frame step: the item's update, and removal of a faded-out previous look.
    void update(float dt);

    // --- type ---
    Type getType() const override { return _type; }
    // The initial type, before the looks exist. A type other than Empty removes the item,
    // except the goal and the entrance.
    void setType(Type type);
    void setType(AuthoredTileSymbols::AuthoredTileSymbol symbol);
    Type getJointType() const;  // the type, or Water for a tile in a current
    bool isSameType(const PuzzleTile* other) const;
    bool isElement() const { return isTypeAnElement(_type); }
    bool isImmutable() const;

    // --- mixing and change ---
    void useElementalPower(Type power);
    void changeElementWithPower(Type newType, bool silent);
    void changeElement(Type newType, bool openGate);
    void changeRandomWeights(float first, float second, float third);

    // --- per-turn states ---
    static constexpr int VOLCANIC_TURNS_PER_ERUPTION = 2;
    void makeVolcanic();
    void removeVolcanic();
    bool isVolcanic() const { return _volcanic; }
    void melt(int turns);
    bool isMelting() const { return _melting; }
    void onPlayerTurnCompleted();

    // --- gates and locks ---
    void activateTileSpecial(bool playSound, bool instant);
    bool isGateClosed() const { return _gateClosed; }

    // --- items ---
    // Places the item (retained) in place of any other; null only clears.
    void setItem(Item* item);
    void setItem(Item::ItemType type, int power);  // made through the item factory
    // Puts the item's node on the board node at the tile's point, above the tiles (the goal and
    // the entrance low, at ITEM_LOW_DEPTH). setItem does it once the tile is on the board.
    void placeItemNode();
    Item* getItem() const { return _item.get(); }
    Item::ItemType getItemType() const;  // NoItem when none
    eng::Node* getItemNode() const;
    Item* removeItem();  // detaches the item (autoreleased: a caller that keeps it retains it)
    void clearItem();    // removes the item and lets it go
    void destroyItem();  // the item's destruction, then clearItem; the goal and the entrance stay
    void chooseRandomItem();
    void shrinkAndGrowItem();
    // onReached, then a collectible item leaves the tile for the caller (as removeItem); else null.
    Item* collectReachedItem();
    bool wasReached() const { return _reached; }

    // --- currents ---
    void setCurrentDirection(ZelbarEnums::directions direction);
    ZelbarEnums::directions getCurrentDirection() const { return _currentDirection; }
    bool hasCurrent() const { return _currentDirection != ZelbarEnums::NO_DIRECTION; }

    // --- looks ---
    void createElementNode();
    // The joint holders on the board node (slots 3..7 too with edgeJoints), and the volcanic
    // effect and current look, which also stand on the board node.
    void createJoints(bool edgeJoints);
    void hideJoints(bool rememberVisibility);
    void showJoint(int slot);
    bool isJointVisible(int slot) const;
    void reloadJointSprites();
    // The joint rule for this tile, given its right, upper and upper-right neighbours (null off
    // the board). The puzzle calls it for every tile after each board change.
    void updateJoints(const PuzzleTile* right, const PuzzleTile* up, const PuzzleTile* upRight);
    void setDepthBase(int depth) { _depthBase = depth; }
    int getDepthBase() const { return _depthBase; }
    void updateTileNodeZOrder();
    void updateFlowingCurrentVisuals();
    void resetFlowingCurrentNodePosition();
    void updateFlowingCurrentAnimation(bool fadeIn, bool fadeOut);
    void wiggle();
    eng::Node* getElementLayerNode() const { return _elementLayerNode.get(); }
    eng::Node* getFlowingCurrentNode() const { return _currentNode.get(); }
    eng::Node* getReachabilityDot() const { return _dot.get(); }
    eng::Node* getVolcanicEffectNode() const { return _volcanicEffectNode.get(); }
    eng::Node* getJointNode(int slot) const;
    const eng::Vec2& getPoint() const { return _point; }

    // --- names and conversions ---
    static std::string typeToString(Type type);
    static Element TypeToElement(Type type);
    static Type ElementToType(const Element& element);
    static Type colorToType(PuzzleDifficulty::Color color);
    static bool isTypeAnElement(Type type);

protected:
    // A bare tile without display or difficulty, for stand-ins in the grid searches' tests.
    PuzzleTile();

    Type _type = UNDEFINED;

private:
    struct Joint {
        kit::RefHolder<eng::Node> holder;  // in the board node
        bool wasVisible = false;
    };

    // node work (PuzzleTileLooks.cpp)
    void createTileNode();
    eng::Node* buildLook(Type type) const;
    eng::Node* buildJointSprite(int slot) const;
    void replaceElementLook();
    void removePreviousLook();
    void checkPreviousLookFaded();
    void playOnLook(const std::string& timeline);
    void playHouseDestruction();
    void showLookChild(int tag, bool shown);
    void showGateState();
    void showVolcanicEffect(bool shown);
    void showMeltingIce(bool shown);
    void setDotShown(bool shown);
    void buildDot();
    void removeBoardNodes();
    eng::Node* boardNode() const;
    // item work (PuzzleTileItems.cpp)
    void removeItemUnlessKept();  // every type but Empty loses its item, except the goal and the entrance

    void balanceAway(Type oldType, bool silent);
    void bringInColour(Type newType, bool silent);
    void countVolcanicTurn();
    void countMeltingTurn();

    PuzzleDifficulty* _difficulty = nullptr;  // the puzzle's
    kit::RefHolder<Item> _item;
    ZelbarEnums::directions _currentDirection = ZelbarEnums::NO_DIRECTION;
    bool _gateClosed = true;
    bool _volcanic = false;
    int _volcanicTurns = 0;
    bool _melting = false;
    int _meltingTurns = 0;
    bool _reached = false;
    bool _rocksAsWall = false;
    std::array<float, 3> _randomWeights{};  // stored only

    kit::RefHolder<eng::Node> _tileNode;  // what `node` points to, for a tile that made it
    eng::Vec2 _point;
    int _depthBase = 0;
    kit::RefHolder<eng::Node> _elementLayerNode;    // in the tile node
    kit::RefHolder<eng::Node> _previousLookNode;    // fading out under the new look
    kit::RefHolder<eng::Node> _dot;                 // in the tile node
    kit::RefHolder<eng::Node> _currentNode;         // in the board node
    kit::RefHolder<eng::Node> _volcanicEffectNode;  // in the board node
    std::array<Joint, JOINT_SLOTS> _joints{};
};
