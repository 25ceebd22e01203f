// Making the toolbox of a colour.
#include "puzzle/toolbox/PuzzleToolbox.h"

PuzzleToolbox* PuzzleToolbox::createForElement(const Element&, Puzzle*, PlayerAbilities*, Element*, PlayerInventory*) {
    return nullptr;
}
