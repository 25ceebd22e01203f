// The element mix of a puzzle. So far only the colour names other subsystems already use.
#pragma once

class PuzzleDifficulty {
public:
    // One colour of a difficulty.
    enum Color { NO_COLOR = 0, RED = 1, YELLOW = 2, BLUE = 3, GREEN = 4, PURPLE = 5, ORANGE = 6, VOID_COLOR = 7 };
};
