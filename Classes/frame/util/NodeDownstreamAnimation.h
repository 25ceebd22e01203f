// A linear move of a node between two points, driven by a progress value (water currents).
#pragma once

#include "engine/base/Types.h"

namespace eng {
class Node;
}

class NodeDownstreamAnimation {
public:
    NodeDownstreamAnimation(eng::Node* node, const eng::Vec2& start, const eng::Vec2& end)
        : _node(node), _start(start), _end(end) {}
    // Puts the node at start * (1 - t) + end * t. The node is not retained.
    void updatePosition(float t);
    eng::Node* getNode() const { return _node; }

private:
    eng::Node* _node;
    eng::Vec2 _start, _end;
};
