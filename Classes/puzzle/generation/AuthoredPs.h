// The authored board layouts, converted into the board's column-major grid. Built on the stack
// for one authored generation.
//
// A layout is a picture of 7 rows of 9 characters, the top row (row 6) first and column 0 first
// in each row, one character per cell symbol (CHARACTER_SYMBOLS in AuthoredPs.cpp; the pictures
// themselves are in AuthoredLayouts.cpp). Layouts exported from the level editor number their
// cells 1..23 instead; getTileSymboleFromID reads those.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "frame/vocabulary/AuthoredPuzzle.h"
#include "puzzle/AuthoredTileSymbols.h"
#include "puzzle/PuzzleTileGrid.h"

class AuthoredPs : public AuthoredTileSymbols {
public:
    // [column][row], row 0 at the bottom.
    using Grid = std::array<std::array<AuthoredTileSymbol, PuzzleBoard::ROWS>, PuzzleBoard::COLUMNS>;
    // Top row first, as the layouts are written.
    using Picture = std::array<const char*, PuzzleBoard::ROWS>;
    using EditorIds = std::array<std::array<int, PuzzleBoard::COLUMNS>, PuzzleBoard::ROWS>;

    static constexpr int LAYOUT_COUNT = 26;
    // The empty layout is stored three times (its grids 25, 26 and 27).
    static constexpr int GRID_COUNT = 28;
    static constexpr int EMPTY_LAYOUT = 25;

    struct Layout {
        const char* name;
        Picture picture;
    };
    // The 26 layouts, by layout number.
    static const Layout LAYOUTS[LAYOUT_COUNT];

    AuthoredPs();

    // The grid of a layout type; null for types without one (0 and anything outside 1..30).
    const Grid* getGrid(AuthoredPuzzle::Type type) const;
    const Grid& getGridAt(int index) const { return _grids[index]; }
    // The grid number a type reads, or -1.
    static int gridIndexForType(AuthoredPuzzle::Type type);

    // Level-editor cell numbers 1..23 to symbols; any other number is Empty.
    static AuthoredTileSymbol getTileSymboleFromID(int id);
    // The symbol a layout character stands for; none for a character no layout uses.
    static std::optional<AuthoredTileSymbol> symbolForCharacter(char character);
    static Grid convertToZelbarGrid(const Picture& picture);
    static Grid convertToZelbarGrid(const EditorIds& ids);

private:
    std::array<Grid, GRID_COUNT> _grids;
};
