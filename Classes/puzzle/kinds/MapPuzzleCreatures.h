// What the map puzzle kinds share about their creatures: how many Eidolons a board of that
// difficulty gets (the cells kept free round the player are Puzzle::getPlayerTileAndAdjacent).
#pragma once

class Puzzle;

namespace MapPuzzleCreatures {

// int((total + danger) x r), r drawn from [DRAW_MIN, DRAW_MAX) on the board's chain.
inline constexpr float DRAW_MIN = 0.5f;
inline constexpr float DRAW_MAX = 4.0f;
int randomGolemCount(Puzzle& puzzle);

}  // namespace MapPuzzleCreatures
