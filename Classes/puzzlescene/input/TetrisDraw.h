// The board input of the blue toolbox: a tap, or a short stroke across two tiles, also asks to
// move the player there, unless it ends on one of the toolbox's pieces.
#pragma once

#include "puzzlescene/input/Draw.h"

class TetrisToolbox;

class TetrisDraw : public Draw {
public:
    TetrisDraw(TetrisToolbox* toolbox, eng::Node* inputLayer, GameManager* manager, PuzzleLogic* logic);

    void onUpdate(float) override {}
    void onTouchEnded(eng::Touch* touch) override;

private:
    void requestMoveIfTap(eng::Touch* touch);
};
