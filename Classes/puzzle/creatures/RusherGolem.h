// A golem that dashes up to three cells in one move, painting each cell it reaches.
#pragma once

#include "puzzle/creatures/Golem.h"

class RusherGolem : public Golem {
public:
    static constexpr int RUSH_CELLS = 3;
    static constexpr int RUSHER_BODY_CHILD = 200;
    static constexpr int RUSHER_TWO_HEALTH_CHILD = 210;
    static constexpr int RUSHER_ONE_HEALTH_CHILD = 211;

    explicit RusherGolem(GolemColors golemColor) : Golem(golemColor, false) {}
    RusherGolem(GolemColors golemColor, int health) : Golem(golemColor, false) { maxHealth = health; }

    void updateMovement(ZelbarGridPosition player) override;
    void moveToPosition(ZelbarGridPosition to, ZelbarGridPosition player) override;
    void die() override;
    eng::Node* loadColorSprite(int golemColor) override;
    void setVisualsForHealth() override;
    eng::Node* getDeathAnimation() override;
    // Dashes from `from` in the step toward `toward`; stops short of a refused cell.
    virtual void rushPosition(ZelbarGridPosition from, ZelbarGridPosition toward, ZelbarGridPosition player);
};

// A Clear rusher that dashes once, toward the row below or above, when the player first comes
// next to it; later it only shakes. It cannot be stunned.
class GuardianGolem : public RusherGolem {
public:
    explicit GuardianGolem(bool rushesDownward) : RusherGolem(Clear), rushesDown(rushesDownward) {}

    void updateMovement(ZelbarGridPosition player) override;
    void stun(int turns) override {}

    bool rushesDown = false;
    int rushCount = 0;
};
