// The beam: its direction from the cells next to the player, its reach, and its placement.
#include "puzzle/toolbox/BeamToolbox.h"

#include <algorithm>

#include "puzzle/Puzzle.h"
#include "puzzle/pieces/Drawing.h"

namespace {

// The cells next to the player, each with the beam's step from it: right, left, above, below.
const ZelbarGridPosition NEIGHBOUR_STEPS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

BeamToolbox::BeamToolbox(Puzzle* puzzle, PlayerAbilities* abilities, const Element& unlockedPowers,
                         const Element& playerElement, PlayerInventory* inventory)
    : PuzzleToolbox(BEAM, puzzle, abilities, unlockedPowers, playerElement, inventory) {}

bool BeamToolbox::isDrawingTileValidated(TetrisTile* cell) const {
    return std::find(_validated.begin(), _validated.end(), cell) != _validated.end();
}

void BeamToolbox::validate(TetrisTile* cell) {
    if (cell && !isDrawingTileValidated(cell)) _validated.push_back(cell);
}

void BeamToolbox::validateDrawing(Drawing* drawing, const ZelbarTileGrid&, ZelbarGridPosition player) {
    const int reach = getEndurance();
    if (!drawing || reach == 0) return;
    if (_validated.empty()) {
        for (int x = 0; x < Drawing::GRID_COLUMNS; ++x) {
            for (int y = 0; y < Drawing::GRID_ROWS; ++y) {
                TetrisTile* cell = drawing->getTileAt(x, y);
                if (!cell) continue;
                for (const ZelbarGridPosition& step : NEIGHBOUR_STEPS) {
                    if (x == player.x + step.x && y == player.y + step.y) {
                        _direction = step;  // with several, the last one scanned wins
                        validate(cell);
                    }
                }
            }
        }
    }
    // The beam runs from distance 1 to reach - 2: a short beam of endurance L covers L - 2 cells
    // (always at least the one next to the player).
    if (reach != 1) {
        for (int i = 1; i <= reach - 2; ++i) {
            ZelbarGridPosition cell{player.x + i * _direction.x, player.y + i * _direction.y};
            TetrisTile* drawn = Puzzle::isPositionOnGrid(cell) ? drawing->getTileAt(cell.x, cell.y) : nullptr;
            if (!drawn) break;
            validate(drawn);
        }
    }
    updateDrawingTiles(drawing);
}

void BeamToolbox::updateDrawingTiles(Drawing* drawing) {
    if (!drawing) return;
    for (int x = 0; x < Drawing::GRID_COLUMNS; ++x) {
        for (int y = 0; y < Drawing::GRID_ROWS; ++y) {
            TetrisTile* cell = drawing->getTileAt(x, y);
            if (cell && !isDrawingTileValidated(cell)) drawing->removeTile(x, y);
        }
    }
}

void BeamToolbox::makeDrawingReadyToSet(Drawing* drawing) {
    if (!drawing) return;
    drawing->setMatchability(Drawing::VALID);
    _completedDrawing = drawing;
}

void BeamToolbox::setPieceFromDrawing(const ZelbarTileGrid& board, const std::vector<PuzzleCreature*>& creatures) {
    PuzzleToolbox::setPieceFromDrawing(board, creatures);
    _validated.clear();
}
