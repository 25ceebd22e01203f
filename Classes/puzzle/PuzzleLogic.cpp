// The controller's placement of a held piece.
#include "puzzle/PuzzleLogic.h"

#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

void PuzzleLogic::setPieceWithoutDrawing(TetrisPiece* piece, const std::vector<PuzzleCreature*>& creatures) {
    eng::printOut("is it being called??\n");
    GameManager* hub = GameManager::_instance;
    // Without a game manager or a toolbox nothing is placed; otherwise the toolbox works with the
    // board that copyOfBoard supplies.
    if (!hub || !hub->getToolbox()) return;
    hub->getToolbox()->setPieceWithoutDrawing(piece, hub->copyOfBoard(), creatures);
}
