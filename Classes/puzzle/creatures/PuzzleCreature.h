// A board creature: moves in the creatures' turn, paints its cell, is hit by the placed powers
// and defeats the player by stepping onto the player's cell.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleType.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTileGrid.h"

namespace eng {
class Node;
class AnimationManager;
}  // namespace eng
class PuzzleDifficulty;

class PuzzleCreature : public eng::Ref {
public:
    enum CreatureType { EIDOLON = 0, GHOST = 1 };
    // One animated move of a creature lasts this long.
    static constexpr float MOVE_SECONDS = 0.5f;
    static constexpr int FREEZE_LAYER_Z = 3;
    // A creature in row 0 draws at this depth, 3 less for each row up.
    static constexpr int BOTTOM_ROW_DEPTH = 44;
    static constexpr int DEPTH_PER_ROW = 3;

    ~PuzzleCreature() override;

    // Joins the puzzle at `position`; called by Puzzle::addCreatureToPuzzle.
    virtual void init(PuzzleDifficulty* difficulty, ZelbarGridPosition position, int columnCount, int rowCount,
                      float boardOriginX, float boardOriginY, PuzzleTileGrid* boardTiles,
                      std::vector<PuzzleCreature*>* creatureList, int index, PuzzleType::Type puzzleKind);
    virtual int getType() const = 0;
    // At the start of each player turn: freeze and stun count down (frozen first).
    virtual void updateStatusEffects();
    // A placed piece's power hits the creature on its cell; nothing in the base.
    virtual void acceptElementalAttack(PuzzleTile::Type power, int damage, int freezeTurns, int stunTurns) {}
    virtual void acceptBalancing() {}
    virtual void freeze(int turns);
    virtual void stun(int turns);
    virtual eng::Node* initializeVisuals(PuzzleDifficulty* difficulty) = 0;
    virtual void updateMovement(ZelbarGridPosition player);
    virtual void moveToPosition(ZelbarGridPosition to, ZelbarGridPosition player);
    virtual bool canEnterThisTileType(PuzzleTile* tile, bool isPlayerCell);
    virtual std::vector<ZelbarGridPosition> getOpenNeighborsPositions(ZelbarGridPosition player);
    virtual void die();

    // The creature's move of the creatures' turn.
    void turnUpdate(ZelbarGridPosition player);
    void updateNodePosition(bool animate);
    // The on-board neighbours: right, left, up, down.
    std::vector<ZelbarGridPosition> getNeighboringPositions() const;
    bool isCreatureOnPuzzleAtPosition(ZelbarGridPosition cell) const;
    void moveInRandomDirection(ZelbarGridPosition player);
    void thaw();

    eng::Node* getNode() const { return node; }
    ZelbarGridPosition getGridPosition() const { return position; }
    void setIndexInArray(int index) { indexInArray = index; }
    PuzzleTile* tileAt(ZelbarGridPosition cell) const;
    bool isOnBoard(ZelbarGridPosition cell) const;

    eng::Node* node = nullptr;
    eng::Node* visuals = nullptr;
    eng::AnimationManager* animationManager = nullptr;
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
    eng::Node* freezeLayer = nullptr;

protected:
    void initStatusEffectGraphics();
    // Puts new visuals in place of the old ones (a golem changing colour).
    void replaceVisuals(eng::Node* fresh);
    void playTimeline(const char* name);
    std::string runningTimeline() const;
    // Leaves the shared list; the later creatures move up and every index is renumbered.
    void removeFromArray();

    PuzzleDifficulty* _difficulty = nullptr;
    PuzzleType::Type _kind = PuzzleType::NO_PUZZLE;
    kit::RefHolder<eng::Node> _nodeHeld;
};
