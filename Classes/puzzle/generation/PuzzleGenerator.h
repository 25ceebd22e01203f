// Fills a freshly made board of 63 Empty tiles, at random from the difficulty or from an
// authored layout, and adds the random board components the difficulty calls for. Every draw
// is on the reproducible chain the puzzle seeded, so a seed and a difficulty always give the
// same board.
#pragma once

#include "frame/vocabulary/AuthoredPuzzle.h"
#include "puzzle/generation/AuthoredPs.h"

class Puzzle;
class PuzzleDifficulty;

class PuzzleGenerator {
public:
    // Random boards: volcanic tiles need more red than this, and a danger above a draw.
    static constexpr float VOLCANIC_RED_ABOVE = 0.2f;
    static constexpr float VOLCANIC_DRAW_MIN = 0.2f, VOLCANIC_DRAW_MAX = 2.0f;
    // Currents: water-heavy, dangerous boards.
    static constexpr float CURRENTS_BLUE_ABOVE = 0.5f;
    static constexpr float CURRENTS_DANGER_ABOVE = 0.3f;
    static constexpr float CURRENT_COUNT_SCALE = 3.0f;
    static constexpr float ROW_CURRENTS_DRAW_MIN = 0.4f, ROW_CURRENTS_DRAW_MAX = 1.1f;
    // Solar flare: light-heavy path-finding boards.
    static constexpr float FLARE_YELLOW_ABOVE = 0.4f;
    static constexpr float FLARE_DRAW_MIN = 0.7f, FLARE_DRAW_MAX = 1.5f;
    // Authored currents: a row current flows right from columns 0..3, a column current up from
    // rows 0..2.
    static constexpr int LAST_RIGHTWARD_COLUMN = 3;
    static constexpr int LAST_UPWARD_ROW = 2;

    static void generateRandomPuzzle(PuzzleDifficulty* difficulty, Puzzle* puzzle);
    // A type without a grid leaves the board as it was made (all Empty).
    static void generateAuthoredPuzzle(AuthoredPuzzle::Type type, Puzzle* puzzle);
    static void generateAuthoredTiles(const AuthoredPs::Grid& grid, Puzzle* puzzle);
    static void generateRandomComponents(PuzzleDifficulty* difficulty, Puzzle* puzzle);

private:
    static void placeColours(PuzzleDifficulty* difficulty, Puzzle* puzzle);
    static void placeRocksAndItems(PuzzleDifficulty* difficulty, Puzzle* puzzle);
    static void addRandomCurrents(PuzzleDifficulty* difficulty, Puzzle* puzzle);
    static void addRandomSolarFlare(PuzzleDifficulty* difficulty, Puzzle* puzzle);
};
