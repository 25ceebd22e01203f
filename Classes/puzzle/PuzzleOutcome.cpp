// The outcome record and its three default endings.
#include "puzzle/PuzzleOutcome.h"

// The base is built afresh instead of copied, so the new record starts with its own reference
// count.
PuzzleOutcome::PuzzleOutcome(const PuzzleOutcome& other) : eng::Ref() { *this = other; }

// Fields are copied by hand and the base is left out; a new field has to be added here or copies
// will lose it.
PuzzleOutcome& PuzzleOutcome::operator=(const PuzzleOutcome& other) {
    result = other.result;
    returnMode = other.returnMode;
    causeOfDefeat = other.causeOfDefeat;
    tileTypeUnderPlayer = other.tileTypeUnderPlayer;
    endSting = other.endSting;
    changesMapTile = other.changesMapTile;
    newMapTileType = other.newMapTileType;
    return *this;
}

// Switches off the map tile change, which a fresh record has on. The cause of defeat and both tile
// types keep their earlier values.
void PuzzleOutcome::set(Result newResult, ReturnMode mode, int sting) {
    result = newResult;
    returnMode = mode;
    endSting = sting;
    changesMapTile = false;
}

void PuzzleOutcome::setDefaultSolved() { set(SOLVED, STAY_ON_TILE, VICTORY_STING); }

void PuzzleOutcome::setDefaultRetreated() { set(RETREATED, PUT_BACK_IF_UNWALKABLE, NO_STING); }

void PuzzleOutcome::setRetreated(ReturnMode mode) { set(RETREATED, mode, NO_STING); }

void PuzzleOutcome::setDefaultDefeated() { set(DEFEATED, PUT_BACK_IF_UNWALKABLE, DEFEAT_STING); }
