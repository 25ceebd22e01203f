// The joint rule.
#include "puzzle/PuzzleTileJoints.h"

#include "puzzle/PuzzleTile.h"

namespace {

bool joins(PuzzleTileJoints::Type self, std::optional<PuzzleTileJoints::Type> neighbour) {
    return !neighbour || *neighbour == self;
}

}  // namespace

PuzzleTileJoints::Slots PuzzleTileJoints::visibleJoints(Type self, int column, int row, std::optional<Type> right,
                                                        std::optional<Type> up, std::optional<Type> upRight) {
    Slots shown;
    if (!PuzzleTile::isTypeAnElement(self)) return shown;
    shown[RIGHT] = joins(self, right);
    shown[UP] = joins(self, up);
    // The corner is filled only when right and up both join: with Water here, Water to the right
    // and Earth above, it stays hidden whatever upRight holds.
    if (shown[RIGHT] && shown[UP]) shown[UP_RIGHT] = joins(self, upRight);
    if (column == 0) {
        shown[LEFT] = true;
        shown[UP_LEFT] = shown[UP];
    }
    if (row == 0) {
        shown[BELOW] = true;
        shown[BELOW_RIGHT] = shown[RIGHT];
        // Of the whole bottom row only the cell at column 0 has a joint into the board's
        // lower-left corner.
        shown[BELOW_LEFT] = column == 0;
    }
    return shown;
}
