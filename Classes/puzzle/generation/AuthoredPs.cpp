// Reading the authored layouts: characters and editor numbers to symbols, pictures to grids, and
// which grid each layout type plays.
#include "puzzle/generation/AuthoredPs.h"

#include <cstring>

#include "engine/base/Log.h"

namespace {

struct CharacterSymbol {
    char character;
    AuthoredPs::AuthoredTileSymbol symbol;
};

constexpr CharacterSymbol CHARACTER_SYMBOLS[] = {
    {'B', AuthoredPs::WATER_SYMBOL},          {'E', AuthoredPs::EARTH_SYMBOL},
    {'L', AuthoredPs::LIGHT_SYMBOL},          {'F', AuthoredPs::FIRE_SYMBOL},
    {'G', AuthoredPs::LIFE_SYMBOL},           {'P', AuthoredPs::FOG_SYMBOL},
    {'R', AuthoredPs::ROCKS_SYMBOL},          {'.', AuthoredPs::EMPTY_SYMBOL},
    {'H', AuthoredPs::HOUSE_SYMBOL},          {'$', AuthoredPs::GOLD_SYMBOL},
    {'+', AuthoredPs::BALANCE_CRYSTAL_SYMBOL}, {'=', AuthoredPs::GATE_SYMBOL},
    {'K', AuthoredPs::LOCK_SYMBOL},           {'S', AuthoredPs::START_SYMBOL},
    {'X', AuthoredPs::GOAL_SYMBOL},           {'A', AuthoredPs::STAIRS_UP_SYMBOL},
    {'V', AuthoredPs::STAIRS_DOWN_SYMBOL},    {'%', AuthoredPs::VOLCANIC_EMPTY_SYMBOL},
    {'~', AuthoredPs::ROW_CURRENT_SYMBOL},    {':', AuthoredPs::COLUMN_CURRENT_SYMBOL},
    {'e', AuthoredPs::VOLCANIC_EARTH_SYMBOL}, {'O', AuthoredPs::GOLEM_PORTAL_SYMBOL},
};

// Level-editor numbers 1..23 in order.
constexpr AuthoredPs::AuthoredTileSymbol EDITOR_ID_SYMBOLS[] = {
    AuthoredPs::WATER_SYMBOL,          AuthoredPs::EARTH_SYMBOL,        AuthoredPs::LIGHT_SYMBOL,
    AuthoredPs::VOLCANIC_EMPTY_SYMBOL, AuthoredPs::ROW_CURRENT_SYMBOL,  AuthoredPs::COLUMN_CURRENT_SYMBOL,
    AuthoredPs::FIRE_SYMBOL,           AuthoredPs::LIFE_SYMBOL,         AuthoredPs::FOG_SYMBOL,
    AuthoredPs::VOLCANIC_EARTH_SYMBOL, AuthoredPs::EMPTY_SYMBOL,        AuthoredPs::EMPTY_SYMBOL,
    AuthoredPs::ROCKS_SYMBOL,          AuthoredPs::HOUSE_SYMBOL,        AuthoredPs::START_SYMBOL,
    AuthoredPs::GOAL_SYMBOL,           AuthoredPs::STAIRS_DOWN_SYMBOL,  AuthoredPs::STAIRS_UP_SYMBOL,
    AuthoredPs::LOCK_SYMBOL,           AuthoredPs::GATE_SYMBOL,         AuthoredPs::GOLD_SYMBOL,
    AuthoredPs::BALANCE_CRYSTAL_SYMBOL, AuthoredPs::GOLEM_PORTAL_SYMBOL,
};
constexpr int FIRST_EDITOR_ID = 1;
constexpr int EDITOR_ID_COUNT = int(sizeof(EDITOR_ID_SYMBOLS) / sizeof(EDITOR_ID_SYMBOLS[0]));

// The grid each layout type 1..30 plays; -1 for none. Type 30 (a summit no puzzle reaches) has
// none of its own and plays the empty layout.
constexpr int GRID_OF_TYPE[] = {
    -1,                                  // 0: a random board
    0,  1,  2,  3,  4,  5,               // blue tutorial track
    9,  10, 11, 12,                      // yellow tutorial track
    0,  6,  7,  8,                       // red tutorial track (its first board is the blue one's)
    13, 14,                              // the villages
    15, 16,                              // the story boards
    17, 18, 19, 20,                      // first sanctuary
    21, 22, 23, 24,                      // second sanctuary
    25, 26, 27, AuthoredPs::EMPTY_LAYOUT  // third sanctuary
};
constexpr int TYPE_COUNT = int(sizeof(GRID_OF_TYPE) / sizeof(GRID_OF_TYPE[0]));

}  // namespace

AuthoredPs::AuthoredPs() {
    for (int layout = 0; layout < LAYOUT_COUNT; ++layout) _grids[layout] = convertToZelbarGrid(LAYOUTS[layout].picture);
    for (int extra = LAYOUT_COUNT; extra < GRID_COUNT; ++extra) _grids[extra] = _grids[EMPTY_LAYOUT];
}

int AuthoredPs::gridIndexForType(AuthoredPuzzle::Type type) {
    const int number = int(type);
    return number >= 0 && number < TYPE_COUNT ? GRID_OF_TYPE[number] : -1;
}

const AuthoredPs::Grid* AuthoredPs::getGrid(AuthoredPuzzle::Type type) const {
    const int index = gridIndexForType(type);
    return index < 0 ? nullptr : &_grids[index];
}

AuthoredPs::AuthoredTileSymbol AuthoredPs::getTileSymboleFromID(int id) {
    const int index = id - FIRST_EDITOR_ID;
    return index >= 0 && index < EDITOR_ID_COUNT ? EDITOR_ID_SYMBOLS[index] : EMPTY_SYMBOL;
}

std::optional<AuthoredPs::AuthoredTileSymbol> AuthoredPs::symbolForCharacter(char character) {
    for (const CharacterSymbol& entry : CHARACTER_SYMBOLS)
        if (entry.character == character) return entry.symbol;
    return std::nullopt;
}

// A character no layout should hold (a slip in the table) reads as Empty, with a log line.
AuthoredPs::Grid AuthoredPs::convertToZelbarGrid(const Picture& picture) {
    Grid grid;
    for (int line = 0; line < PuzzleBoard::ROWS; ++line) {
        const int row = PuzzleBoard::ROWS - 1 - line;
        const char* text = picture[line];
        const size_t length = text ? std::strlen(text) : 0;
        for (int column = 0; column < PuzzleBoard::COLUMNS; ++column) {
            const char character = size_t(column) < length ? text[column] : '?';
            const std::optional<AuthoredTileSymbol> symbol = symbolForCharacter(character);
            if (!symbol) eng::log("Authored layout: no cell for '%c' at (%d, %d); left Empty", character, column, row);
            grid[column][row] = symbol.value_or(EMPTY_SYMBOL);
        }
    }
    return grid;
}

AuthoredPs::Grid AuthoredPs::convertToZelbarGrid(const EditorIds& ids) {
    Grid grid;
    for (int line = 0; line < PuzzleBoard::ROWS; ++line)
        for (int column = 0; column < PuzzleBoard::COLUMNS; ++column)
            grid[column][PuzzleBoard::ROWS - 1 - line] = getTileSymboleFromID(ids[line][column]);
    return grid;
}
