// A golem that dashes up to three cells. So far its construction.
#pragma once

#include "puzzle/creatures/Golem.h"

class RusherGolem : public Golem {
public:
    explicit RusherGolem(GolemColors golemColor) : Golem(golemColor, false) {}
};
