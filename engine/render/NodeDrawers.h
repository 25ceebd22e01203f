// The table of drawers by node type. Widgets are drawn here rather than by their own draw(),
// so the widget classes stay free of drawing code; a node kind without an entry falls back
// to its virtual Node::draw.
#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace eng {

class Canvas;

// What a drawer gets for one node: where it lands in the frame and the colour and opacity it
// inherits (its own multiplied in).
struct DrawContext {
    Canvas& canvas;
    AffineTransform nodeToFrame;
    Color4B tint;
};

class NodeDrawerTable {
public:
    using Drawer = std::function<void(const Node&, const DrawContext&)>;

    // A drawer for T and the classes derived from it that have no entry of their own.
    // When two entries match a derived class, the one added first wins: add derived kinds first.
    template <class T>
    void add(void (*draw)(const T&, const DrawContext&)) {
        addEntry(typeid(T), [](const Node& n) { return dynamic_cast<const T*>(&n) != nullptr; },
                 [draw](const Node& n, const DrawContext& c) { draw(static_cast<const T&>(n), c); });
    }
    // The drawer for this node's dynamic type, or null (use Node::draw).
    const Drawer* find(const Node& node) const;
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::type_index type;
        std::function<bool(const Node&)> matches;
        Drawer draw;
    };
    void addEntry(std::type_index type, std::function<bool(const Node&)> matches, Drawer draw);
    const Drawer* resolve(const Node& node) const;
    std::vector<Entry> _entries;
    mutable std::unordered_map<std::type_index, const Drawer*> _resolved;  // per dynamic type
    // The last type asked for: runs of siblings of one kind skip the hashing of its name.
    mutable const std::type_info* _lastType = nullptr;
    mutable const Drawer* _lastDrawer = nullptr;
};

// The engine's widget drawers (sprites, labels, colour layers ...).
void addWidgetDrawers(NodeDrawerTable& table);

}  // namespace eng
