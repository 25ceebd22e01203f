// A board feature that acts in one of the three component turns. The puzzle calls turnUpdate
// then postTurnUpdate on every component of the turn, in the order they were added, and ends
// the turn once all of them report finishedUpdating.
#pragma once

#include "engine/base/Ref.h"

namespace eng {
class Node;
}

class PuzzleComponent : public eng::Ref {
public:
    static constexpr int NO_TURN = 5;

    // Once, when the tiles are on the board node: the component's own display nodes.
    virtual void generateNodes(eng::Node* parent) {}
    virtual void turnUpdate() = 0;
    virtual void postTurnUpdate() {}
    virtual bool finishedUpdating() { return true; }
    virtual int getTurn() { return NO_TURN; }
    // Every frame, whatever the turn.
    virtual void update(float dt) {}
};
