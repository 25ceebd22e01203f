// The points at which the story tests its triggers.
#pragma once

class StoryTrigger {
public:
    enum Type {
        AT_MAP_LOCATION = 0,       // the player finished a walk on the map
        ON_LAUNCH_MAP_PUZZLE = 1,  // a puzzle or scavenge is being launched from the map
        ON_PUZZLE_ENDED = 2,       // a puzzle ended; its outcome is still in the puzzle
        ON_ENTER_HAVEN = 3,
        ON_EXIT_HAVEN = 4
    };
};
