// The red toolbox: a straight beam from the player's token. The drawing's cells next to the
// player fix the beam's direction; the beam reaches as far as the endurance allows along the
// drawn cells, and every other drawn cell is dropped. Placing it is the base placement with each
// cell's own colour.
#pragma once

#include <vector>

#include "puzzle/toolbox/PuzzleToolbox.h"

class BeamToolbox : public PuzzleToolbox {
public:
    BeamToolbox(Puzzle* puzzle, PlayerAbilities* abilities, const Element& unlockedPowers,
                const Element& playerElement, PlayerInventory* inventory);

    void setPieceFromDrawing(const ZelbarTileGrid& board, const std::vector<PuzzleCreature*>& creatures) override;
    void validateDrawing(Drawing* drawing, const ZelbarTileGrid& board, ZelbarGridPosition player) override;
    void onEndurancePotionUsed() override {}
    void cancelValidatingTiles() override { _validated.clear(); }

    bool isDrawingTileValidated(TetrisTile* cell) const;
    // Drops every drawn cell that is not part of the beam.
    void updateDrawingTiles(Drawing* drawing);
    // The drawing becomes the completed, valid drawing.
    void makeDrawingReadyToSet(Drawing* drawing);
    const std::vector<TetrisTile*>& getValidatedTiles() const { return _validated; }
    ZelbarGridPosition getBeamDirection() const { return _direction; }

private:
    void validate(TetrisTile* cell);

    std::vector<TetrisTile*> _validated;  // cells of the drawing being made
    ZelbarGridPosition _direction{0, 0};
};
