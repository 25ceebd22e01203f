// --board SEED[:DIFFICULTY]: one generated puzzle board shown alone, so a board can be looked at
// (and screenshot) before the puzzle scene exists.
#pragma once

#include <string>

struct BoardRequest {
    // A mid difficulty: a bit of everything, some danger and rocks. The text form is the one
    // map tiles save: (red,yellow,blue,green,purple,orange,void,rocks,danger).
    static constexpr const char* DEFAULT_DIFFICULTY = "(0.35,0.25,0.4,0,0,0,0,0.15,0.5)";

    int seed = 0;
    std::string difficulty = DEFAULT_DIFFICULTY;
};

// "SEED" or "SEED:DIFFICULTY"; false with a message when either part is not readable.
bool parseBoardRequest(const std::string& text, BoardRequest& out, std::string& error);

// Generates a path-finding board from the request and shows it as the running scene: each cell
// a square of its type's colour under the board's own looks, items as dots, volcanic cells
// outlined, the start marked, with the seed, difficulty and components beside it.
void showBoard(const BoardRequest& request);
// Lets the shown board go (before the engine is torn down).
void releaseShownBoard();
