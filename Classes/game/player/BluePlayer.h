// The player of the blue colour power.
#pragma once

#include "game/player/Player.h"

class BluePlayer : public Player {
public:
    BluePlayer(std::string name, bool isMale, int endurance, int knowledge, int level)
        : Player(std::move(name), Element::blue(), isMale, endurance, knowledge, level) {}
};
