// An element-coloured creature (an Eidolon) of one or two hit points: it paints the cell it
// stands on, is hurt by its own and the opposite element, stunned by a contained one, and a
// Clear golem takes the colour of the power that hits it.
#pragma once

#include "puzzle/PuzzleTile.h"
#include "puzzle/creatures/PuzzleCreature.h"

class Golem : public PuzzleCreature {
public:
    enum GolemColors {
        UNDEFINED_COLOR = -1, Red = 0, Yellow = 1, Blue = 2, Green = 3, Purple = 4, Orange = 5, Clear = 6
    };
    static constexpr int COLOR_COUNT = 7;
    // Layout children: the plain body and its health marks (two, one hit point).
    static constexpr int BODY_CHILD = 100;
    static constexpr int TWO_HEALTH_CHILD = 110;
    static constexpr int ONE_HEALTH_CHILD = 111;

    explicit Golem(bool stationary) { isStationary = stationary; }
    Golem(GolemColors golemColor, bool stationary) : color(golemColor) { isStationary = stationary; }
    ~Golem() override;
    int getType() const override { return EIDOLON; }

    void init(PuzzleDifficulty* difficulty, ZelbarGridPosition position, int columnCount, int rowCount,
              float boardOriginX, float boardOriginY, PuzzleTileGrid* boardTiles,
              std::vector<PuzzleCreature*>* creatureList, int index, PuzzleType::Type puzzleKind) override;
    eng::Node* initializeVisuals(PuzzleDifficulty* difficulty) override;
    void updateStatusEffects() override;
    void acceptElementalAttack(PuzzleTile::Type power, int damage, int freezeTurns, int stunTurns) override;
    void acceptBalancing() override;
    void freeze(int turns) override;
    void updateMovement(ZelbarGridPosition player) override;
    void moveToPosition(ZelbarGridPosition to, ZelbarGridPosition player) override;
    bool canEnterThisTileType(PuzzleTile* tile, bool isPlayerCell) override;
    void die() override;

    virtual void takeDamage(int amount);
    virtual eng::Node* getDeathAnimation();
    virtual eng::Node* loadColorSprite(int golemColor);
    virtual void setVisualsForHealth();

    void changeElementAtPosition(ZelbarGridPosition cell, bool silent);
    void switchColor(PuzzleTile::Type type);
    static GolemColors getGolemColorFromTileColor(PuzzleTile::Type type);
    static PuzzleTile::Type tileTypeOfColor(int golemColor);

    int color = UNDEFINED_COLOR;
    PuzzleTile::Type tileType = PuzzleTile::UNDEFINED;  // the type it paints
    int maxHealth = -1;
    int health = 1;

protected:
    // The layout of a colour, its tile type set; an empty node for an undefined colour.
    eng::Node* loadColorLayout(int golemColor);
    // Shows `shown` and hides `hidden` among the visuals' children.
    void showHealthMarks(int twoTag, int oneTag);
    void chooseColorAndHealth(PuzzleDifficulty* difficulty);

private:
    void changeElementAtItsPosition(eng::Ref*);
};
