// The blue board input's move request.
#include "puzzlescene/input/TetrisDraw.h"

#include "engine/input/Touch.h"
#include "frame/util/ZelbarUtilities.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/toolbox/TetrisToolbox.h"

// Adds to the base input a move request for taps made in draw mode. The request is weighed as the
// finger lifts, before the base class handles the same touch, and a cancelled touch or one ending
// on a piece asks for nothing.
TetrisDraw::TetrisDraw(TetrisToolbox* toolbox, eng::Node* inputLayer, GameManager* manager, PuzzleLogic* logic)
    : Draw(inputLayer, manager, logic, toolbox) {}

void TetrisDraw::onTouchEnded(eng::Touch* touch) {
    if (_mode == ZelbarEnums::DRAW) requestMoveIfTap(touch);
    Draw::onTouchEnded(touch);
}

void TetrisDraw::requestMoveIfTap(eng::Touch* touch) {
    const eng::Vec2 p = inputLayerPoint(touch);
    if (_forceCancel || (_toolbox && _toolbox->hitTetrisPiece(p, false))) return;
    const int cells = _drawing ? _drawing->getNumTilesSketched() : 0;
    const eng::Vec2 stroke = screenPoint(touch) - touch->getStartLocation();
    const bool shortStroke = stroke.x * stroke.x + stroke.y * stroke.y < SHORT_STROKE * SHORT_STROKE;
    // Without a drawing, or with one cell, length is ignored; three cells never count as a tap.
    if (!_drawing || cells == 1 || (cells == 2 && shortStroke)) requestPlayerMove(p);
}
