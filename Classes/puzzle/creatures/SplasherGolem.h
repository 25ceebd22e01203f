// A golem that sprays its element in four directions when hit ("Spawn Splasher Projectile").
#pragma once

#include "puzzle/creatures/Golem.h"

class SplasherGolem : public Golem {
public:
    static constexpr int SPLASHER_BODY_CHILD = 300;

    explicit SplasherGolem(GolemColors golemColor) : Golem(golemColor, false) {}

    void takeDamage(int amount) override;
    eng::Node* loadColorSprite(int golemColor) override;
    eng::Node* getDeathAnimation() override;
};

class TetrisPiece;

// A golem that prepares a piece of its own every fourth move ("Caster Casting").
class CasterGolem : public Golem {
public:
    static constexpr int CAST_COUNTDOWN = 3;

    CasterGolem() : Golem(false) {}
    ~CasterGolem() override;

    void updateMovement(ZelbarGridPosition player) override;
    eng::Node* loadColorSprite(int golemColor) override;
    eng::Node* getDeathAnimation() override;
    void generateCasterPiece();
    TetrisPiece* getCasterPiece() const { return casterPiece; }

    bool isCasting = false;
    TetrisPiece* casterPiece = nullptr;
    int castCountdown = CAST_COUNTDOWN;
};

// The layout's plain body swapped for the splasher's (the splasher and the caster share it).
eng::Node* showSplasherBody(eng::Node* look);
