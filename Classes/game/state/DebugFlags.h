// The debug menu's flags (the menu is reached only with a build switch), read by the map and the
// puzzle controller: with flight on, every world tile is walkable; with instant win, the board
// check after every turn solves the puzzle.
#pragma once

struct DebugFlags {
    static bool flightEnabled;
    static bool instantlyWinPuzzle;
};
