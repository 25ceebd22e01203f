// The red board input's steps around the base.
#include "puzzlescene/input/BeamDraw.h"

#include "hub/GameManager.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/toolbox/BeamToolbox.h"

BeamDraw::BeamDraw(BeamToolbox* toolbox, eng::Node* inputLayer, GameManager* manager, PuzzleLogic* logic)
    : Draw(inputLayer, manager, logic, toolbox), _beam(toolbox) {}

void BeamDraw::onTouchBegan(eng::Touch* touch) {
    if (_mode == ZelbarEnums::DRAW) updateDrawAssistWidgets(touch);
    else Draw::onTouchBegan(touch);
}

void BeamDraw::onTouchEnded(eng::Touch* touch) {
    if (_beam && _drawing && _drawing->getMatchability() != Drawing::VALID && !_beam->getValidatedTiles().empty() &&
        !isTouchWithinTapZone(touch)) {
        _beam->makeDrawingReadyToSet(_drawing);
    }
    Draw::onTouchEnded(touch);
    if (_mode == ZelbarEnums::DRAW) {
        if (_drawing && _manager) _manager->validateDrawing(_drawing);
        // The beam's request carries the screen point: it and the layer's point agree while the
        // puzzle root sits unmoved on the screen.
        if (!_pieceSet && (!_beam || _beam->getValidatedTiles().empty())) requestPlayerMove(screenPoint(touch));
    }
    _pieceSet = false;
}
