// The in-puzzle tutorial. So far only its count of moves on the current tutorial board, which
// the board input raises; the flows and their messages grow here with the tutorial's own work.
#pragma once

class TutorialManager {
public:
    // Reset by the puzzle scene when a tutorial starts.
    static inline int numMoves = 0;
};
