// The togglable item base of the shape scrolls and the ring: while on, the toolbox swaps the
// shapes of its pieces by the scroll's shape changes (pairs of before and after).
#pragma once

#include <utility>
#include <vector>

#include "game/items/Item.h"

class Scroll : public Item {
public:
    using ShapeChange = std::pair<ZelbarEnums::TETRIS_SHAPES, ZelbarEnums::TETRIS_SHAPES>;

    static constexpr int PRIORITY_IN_PUZZLE = -1;
    static constexpr int PRIORITY_IN_SHOP = 3;

    std::vector<ShapeChange> getShapeChanges() const { return _shapeChanges; }

    // The base initialisation, then usable in puzzle, togglable, not reachable, and the
    // toggle sprites showing the mode.
    bool init() override;
    // Flips the mode and posts "Scroll On" or "Scroll Off" with this scroll in a capsule.
    bool use() override;
    std::string getUsageFailResponse() const override { return _shapeFailText; }
    int getPriorityInPuzzle() const override { return PRIORITY_IN_PUZZLE; }
    int getPriorityInShop() const override { return PRIORITY_IN_SHOP; }
    // The diagram pair is the first shape change (no shape when there is none).
    ZelbarEnums::TETRIS_SHAPES getScrollShapeBefore() const override;
    ZelbarEnums::TETRIS_SHAPES getScrollShapeAfter() const override;

protected:
    Scroll(ItemType type, int power) : Item(type, power) {}
    // The kind's layout with the current mode shown on its on and off sprites, so every copy
    // tells whether the scroll is on.
    eng::Node* readToggledLayoutNode(const std::string& name) const;

    std::vector<ShapeChange> _shapeChanges;
};
