// The player of the red colour power.
#pragma once

#include "game/player/Player.h"

class RedPlayer : public Player {
public:
    RedPlayer(std::string name, bool isMale, int endurance, int knowledge, int level)
        : Player(std::move(name), Element::red(), isMale, endurance, knowledge, level) {}
};
