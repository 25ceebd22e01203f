// A golem that sprays its element in four directions when hit ("Spawn Splasher Projectile").
// So far its construction.
#pragma once

#include "puzzle/creatures/Golem.h"

class SplasherGolem : public Golem {
public:
    explicit SplasherGolem(GolemColors golemColor) : Golem(golemColor, false) {}
};
