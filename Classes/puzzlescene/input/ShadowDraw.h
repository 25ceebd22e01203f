// The board input of the yellow toolbox: the base behaviour only; it never asks for a move.
#pragma once

#include "puzzlescene/input/Draw.h"

class ShadowToolbox;

class ShadowDraw : public Draw {
public:
    ShadowDraw(ShadowToolbox* toolbox, eng::Node* inputLayer, GameManager* manager, PuzzleLogic* logic);

    void onUpdate(float) override {}
    // Handlers of its own that nothing calls.
    void onShadowTouchBegan(eng::Touch*) {}
    void onShadowTouchMoved(eng::Touch*) {}
    void onShadowTouchEnded(eng::Touch*) {}
};
