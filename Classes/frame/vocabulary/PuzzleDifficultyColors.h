// The colours of a difficulty. Earlier code names them through this header; `PuzzleDifficulty`
// inherits them, so they keep the owner's spelling (PuzzleDifficulty::...).
#pragma once

struct PuzzleDifficultyColors {
    enum Color { NO_COLOR = 0, RED = 1, YELLOW = 2, BLUE = 3, GREEN = 4, PURPLE = 5, ORANGE = 6, VOID_COLOR = 7 };
};
