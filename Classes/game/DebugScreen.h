// The debug menu (reached only with a build switch). So far only the flags the map and the
// puzzle controller read: with flight on, every world tile is walkable; with instant win, the
// board check after every turn solves the puzzle.
#pragma once

class DebugScreen {
public:
    static inline bool flightEnabled = false;
    static inline bool instantlyWinPuzzle = false;
};
