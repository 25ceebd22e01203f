// The in-puzzle messages (portraits, hints, pointers). The puzzle owns one and runs it every
// frame; its parent node goes under the scene's puzzle root. So far only what the puzzle calls;
// the pop-ins themselves grow with the puzzle scene's work.
#pragma once

#include "engine/base/Ref.h"

namespace eng {
class Node;
}

class PuzzlePopInManager : public eng::Ref {
public:
    void update(float dt) {}
    eng::Node* getParentNode() const { return parentNode; }

    eng::Node* parentNode = nullptr;
};
