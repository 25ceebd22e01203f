// A board creature: moves in the creatures' turn, paints its cell, defeats the player by
// stepping onto the player's cell. So far only what the turn cycle and the board generation
// call; the moves, attacks and looks grow with the creatures' own work.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/PuzzleTile.h"
#include "frame/vocabulary/PuzzleType.h"
#include "puzzle/PuzzleTileGrid.h"

namespace eng {
class Node;
}
class PuzzleDifficulty;

class PuzzleCreature : public eng::Ref {
public:
    enum CreatureType { EIDOLON = 0, GHOST = 1 };
    // One animated move of a creature lasts this long.
    static constexpr float MOVE_SECONDS = 0.5f;

    // Joins the puzzle at `position`; called by Puzzle::addCreatureToPuzzle.
    virtual void init(PuzzleDifficulty* difficulty, ZelbarGridPosition position, int columnCount, int rowCount,
                      float boardOriginX, float boardOriginY, PuzzleTileGrid* boardTiles,
                      std::vector<PuzzleCreature*>* creatureList, int index, PuzzleType::Type puzzleKind) {
        _difficulty = difficulty;
        this->position = position;
        columns = columnCount;
        rows = rowCount;
        originX = boardOriginX;
        originY = boardOriginY;
        tiles = boardTiles;
        creatures = creatureList;
        indexInArray = index;
        _kind = puzzleKind;
    }
    virtual int getType() const = 0;
    // At the start of each player turn: freeze and stun count down.
    virtual void updateStatusEffects() {}
    virtual void acceptBalancing() {}
    virtual void freeze(int turns) {
        isFrozen = true;
        frozenTurns += turns;
    }
    virtual void stun(int turns) {
        isStunned = true;
        stunnedTurns += turns;
    }
    virtual void updateMovement(ZelbarGridPosition player) {}
    // A placed piece's power hits the creature on its cell.
    virtual void acceptElementalAttack(PuzzleTile::Type power, int damage, int freezeTurns, int stunTurns) {}

    // The creature's move of the creatures' turn toward the player's cell.
    void turnUpdate(ZelbarGridPosition player) {
        if (isDead || isFrozen || isStunned || isStationary) return;
        updateMovement(player);
    }

    eng::Node* getNode() const { return node; }
    ZelbarGridPosition getGridPosition() const { return position; }
    void setIndexInArray(int index) { indexInArray = index; }

    eng::Node* node = nullptr;
    ZelbarGridPosition position{-1, -1};
    int columns = 0, rows = 0;
    float originX = -1, originY = -1;
    PuzzleTileGrid* tiles = nullptr;
    std::vector<PuzzleCreature*>* creatures = nullptr;
    int indexInArray = -1;
    ZelbarGridPosition previousPosition{-1, -1};
    bool isStationary = false;
    bool isDead = false;
    bool isFrozen = false;
    bool isStunned = false;
    int frozenTurns = 0;
    int stunnedTurns = 0;

protected:
    PuzzleDifficulty* _difficulty = nullptr;
    PuzzleType::Type _kind = PuzzleType::NO_PUZZLE;
};
