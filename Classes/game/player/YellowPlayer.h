// The player of the yellow colour power.
#pragma once

#include "game/player/Player.h"

class YellowPlayer : public Player {
public:
    YellowPlayer(std::string name, bool isMale, int endurance, int knowledge, int level)
        : Player(std::move(name), Element::yellow(), isMale, endurance, knowledge, level) {}
};
