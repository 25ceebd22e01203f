// The yellow board input.
#include "puzzlescene/input/ShadowDraw.h"

#include "puzzle/toolbox/ShadowToolbox.h"

// Passes the toolbox to the base input and keeps no copy here.
ShadowDraw::ShadowDraw(ShadowToolbox* toolbox, eng::Node* inputLayer, GameManager* manager, PuzzleLogic* logic)
    : Draw(inputLayer, manager, logic, toolbox) {}
