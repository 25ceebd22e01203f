// The companion as the boss of her fight: every third component turn she warns where she will
// come in, walks onto the board beside the player's line, sweeps four cells with her Earth power,
// and next turn either takes a hit (she stands in Water the player put on her) or walks off.
#pragma once

#include "frame/values/ZelbarEnums.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/CompanionComponent.h"

class Puzzle;

class HannaComponent : public CompanionComponent {
public:
    static constexpr int MAX_HITPOINTS = 3;
    static constexpr int ATTACK_CELLS = 4;
    static constexpr int CELLS_OUTSIDE = 2;  // where she waits, and how far she walks on and off
    static constexpr float DAMAGE_SECONDS = 1.0f;
    static constexpr const char* WARNING_IMAGE = "map-bubble_down-red.png";
    static constexpr int WARNING_DEPTH = 100;
    static inline const ZelbarGridPosition START_CELL{8, 8};  // above the board's top-right corner

    // On the puzzle's tiles and board node; she reads the player's cell from the puzzle.
    explicit HannaComponent(Puzzle* owner);
    ~HannaComponent() override;

    void turnUpdate() override;
    bool finishedUpdating() override { return !icon->getIsMoving() && !isTakingDamage; }
    int getTurn() override { return PuzzleTurnManager::Component_P1; }
    void onReachEndOfMovement() override;

    bool isHannaOnscreen() const { return isOnBoard(); }
    PuzzleTile* getHannaTile() const { return tileUnder(); }
    int getHitPoints() const { return hitPoints; }
    eng::Node* getWarningMarker() const { return warningMarker.get(); }

    void chooseAttackLocation();
    void showWarningIndicator();
    void animateOntoPuzzle();
    void animateOffPuzzle();
    void updateHitPointsAndRetreat();
    void onFinishTakingDamage(float);

    Puzzle* puzzle;
    ZelbarEnums::directions side = ZelbarEnums::DOWN;
    int hitPoints = MAX_HITPOINTS;
    int turnsUntilAttack = 1;
    bool isFirstTurn = true;
    bool isTakingDamage = false;

private:
    ZelbarGridPosition sideStep() const;

    kit::RefHolder<eng::Node> warningMarker;
};
