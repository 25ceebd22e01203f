// The points at which the story tests its triggers.
#pragma once

class StoryTrigger {
public:
    enum Type {
        PLAYER_FINISHED_MOVING = 0,
        MAP_PUZZLE_LAUNCHED = 1,
        PUZZLE_ENDED = 2,
        HAVEN_ENTERED = 3,
        HAVEN_LEFT = 4
    };
};
