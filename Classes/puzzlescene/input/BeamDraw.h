// The board input of the red toolbox: sketching starts with the first move of a touch; at its
// end a drawing with beam cells becomes ready to place, and a touch that leaves no beam cells
// asks to move the player.
#pragma once

#include "puzzlescene/input/Draw.h"

class BeamToolbox;

class BeamDraw : public Draw {
public:
    BeamDraw(BeamToolbox* toolbox, eng::Node* inputLayer, GameManager* manager, PuzzleLogic* logic);

    void onUpdate(float) override {}
    void onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

private:
    BeamToolbox* _beam;
};
