// The authored-map legend and the map file reader.
#include "world/RegionTileMapParser.h"


#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace {

// A map id the legend knows; every other id is an Empty cell.
struct LegendEntry {
    // The number as written in the map file. Each id appears once in the legend, because the
    // look-up stops at the first match.
    int id;
    WorldTile::TileType type;
    Element element;
    // Handed to callers as outFlag. It separates ids that share a type and element, such as 7 and
    // 28, which are both red elemental cells.
    bool out;
};

// The list is built on the first call and then shared, so the Element values are not needed before
// the legend is first used.
const std::vector<LegendEntry>& legend() {
    static const std::vector<LegendEntry> entries = {
        {2, WorldTile::UNPASSABLE, Element(), false},
        {3, WorldTile::VILLAGE, Element(), false},
        {4, WorldTile::RUIN, Element(), false},
        {27, WorldTile::RUIN, Element(), false},
        {6, WorldTile::TOWER, Element(), false},
        {7, WorldTile::ELEMENTAL, Element::red(), false},
        {28, WorldTile::ELEMENTAL, Element::red(), true},
        {8, WorldTile::ELEMENTAL, Element::yellow(), false},
        {29, WorldTile::ELEMENTAL, Element::yellow(), true},
        {9, WorldTile::ELEMENTAL, Element::blue(), false},
        {30, WorldTile::ELEMENTAL, Element::blue(), true},
        {10, WorldTile::ELEMENTAL, Element::green(), false},
        {31, WorldTile::ELEMENTAL, Element::green(), true},
        {11, WorldTile::ELEMENTAL, Element::purple(), false},
        {32, WorldTile::ELEMENTAL, Element::purple(), true},
        {12, WorldTile::ELEMENTAL, Element::orange(), false},
        {33, WorldTile::ELEMENTAL, Element::orange(), true},
        {34, WorldTile::EMPTY, Element(), true},
        {13, WorldTile::FENCE_TOP_LEFT_OUT, Element(), false},
        {14, WorldTile::FENCE_TOP_MID, Element(), false},
        {15, WorldTile::FENCE_TOP_RIGHT_OUT, Element(), false},
        {16, WorldTile::FENCE_MID_LEFT, Element(), false},
        {17, WorldTile::FENCE_MID, Element(), false},
        {18, WorldTile::FENCE_MID_RIGHT, Element(), false},
        {19, WorldTile::FENCE_BOT_LEFT_OUT, Element(), false},
        {20, WorldTile::FENCE_BOT_MID, Element(), false},
        {21, WorldTile::FENCE_BOT_RIGHT_OUT, Element(), false},
        {22, WorldTile::FENCE_TOP_LEFT_IN, Element(), false},
        {23, WorldTile::FENCE_TOP_RIGHT_IN, Element(), false},
        {25, WorldTile::FENCE_BOT_LEFT_IN, Element(), false},
        {26, WorldTile::FENCE_BOT_RIGHT_IN, Element(), false},
        {35, WorldTile::FENCE_FEATURE, Element(), false},
        {36, WorldTile::FENCE_FEATURE_SHIP, Element(), false},
    };
    return entries;
}

// The ids the fence helpers count as fence (as they always have, elemental ids included).
constexpr int FENCE_IDS[] = {9, 10, 11, 13, 14, 15, 17, 18, 19, 21, 22, 25, 26};

// Upper bound for ids in a map file, not for the legend: an id such as 50 is accepted by the
// parser and then reads as an Empty cell.
constexpr int LARGEST_MAP_ID = 99;

// Row and column must be checked separately, before the index is worked out. Column 50 of row 10
// would give index 39 * 50 + 50 = 2000, which is inside the array but belongs to row 9, column 0.
bool onMap(int row, int col) {
    return row >= 0 && row < RegionTileMapParser::MAP_SIZE && col >= 0 && col < RegionTileMapParser::MAP_SIZE;
}

}  // namespace

// Rows count upwards from the bottom while the file starts at the top, hence the flip. Cell (49,
// 0) is index 0, and cell (10, 7) is (49 - 10) * 50 + 7 = 1957.
int RegionTileMapParser::gridPositionToIndex(int row, int col) { return (MAP_SIZE - 1 - row) * MAP_SIZE + col; }

ZelbarGridPosition RegionTileMapParser::indexToGridPosition(int index) {
    // Undoes gridPositionToIndex: 1957 / 50 = 39 gives row 49 - 39 = 10, and the remainder 7 is
    // the column.
    return ZelbarGridPosition(MAP_SIZE - 1 - index / MAP_SIZE, index % MAP_SIZE);
}

WorldTile::TileType RegionTileMapParser::tileTypeOfId(int id, Element* outElement, bool* outFlag) {
    // Both outputs are reset before the search, so an id missing from the legend does not leave a
    // caller's old values in place. Either pointer may be null when the caller only wants the
    // type.
    if (outElement) *outElement = Element();
    if (outFlag) *outFlag = false;
    for (const auto& entry : legend()) {
        if (entry.id != id) continue;
        if (outElement) *outElement = entry.element;
        if (outFlag) *outFlag = entry.out;
        return entry.type;
    }
    return WorldTile::EMPTY;
}

WorldTile::TileType RegionTileMapParser::getTileType(int row, int col, Element* outElement, const int* map,
                                                     bool* outFlag) {
    if (!map || !onMap(row, col)) {
        GF_ASSERT(false, "tile map cell outside the map");
        // Id 0 is not in the legend, so this gives EMPTY and still resets the outputs if execution
        // goes on past the assertion.
        return tileTypeOfId(0, outElement, outFlag);
    }
    return tileTypeOfId(map[gridPositionToIndex(row, col)], outElement, outFlag);
}

bool RegionTileMapParser::isQuestRuinAtPosition(int row, int col, const int* map) {
    // The order of the tests matters: the null and range checks must pass before the array is
    // read.
    return map && onMap(row, col) && map[gridPositionToIndex(row, col)] == QUEST_RUIN_ID;
}

bool RegionTileMapParser::isFenceTile(int id) {
    for (int fence : FENCE_IDS) {
        if (fence == id) return true;
    }
    return false;
}

bool RegionTileMapParser::fenceAtPosition(int row, int col, const int* map) {
    // A cell off the map, or any cell of a null map, counts as not fence. Fence on the border of
    // the map therefore has an open side there.
    return map && onMap(row, col) && isFenceTile(map[gridPositionToIndex(row, col)]);
}

// Picks the piece from the neighbours alone and does not look at the cell itself. A cell with
// fence to the south and east but not to the north or west becomes FENCE_TOP_LEFT_OUT.
WorldTile::TileType RegionTileMapParser::calculateFenceType(int row, int col, const int* map) {
    // Open sides are the neighbours that are not fence; north is the row above.
    bool n = !fenceAtPosition(row + 1, col, map), s = !fenceAtPosition(row - 1, col, map);
    bool e = !fenceAtPosition(row, col + 1, map), w = !fenceAtPosition(row, col - 1, map);
    if (n && w && !s && !e) return WorldTile::FENCE_TOP_LEFT_OUT;
    if (n && e && !s && !w) return WorldTile::FENCE_TOP_RIGHT_OUT;
    if (s && w && !n && !e) return WorldTile::FENCE_BOT_LEFT_OUT;
    if (s && e && !n && !w) return WorldTile::FENCE_BOT_RIGHT_OUT;
    if (n && !s && !e && !w) return WorldTile::FENCE_TOP_MID;
    if (s && !n && !e && !w) return WorldTile::FENCE_BOT_MID;
    if (e && !n && !s && !w) return WorldTile::FENCE_MID_RIGHT;
    if (w && !n && !s && !e) return WorldTile::FENCE_MID_LEFT;
    // With fence on all four sides, a gap on a diagonal makes an inner corner. The diagonals are
    // tried in a fixed order, so with several gaps the first one found decides.
    if (!n && !s && !e && !w) {
        if (!fenceAtPosition(row + 1, col - 1, map)) return WorldTile::FENCE_TOP_LEFT_IN;
        if (!fenceAtPosition(row + 1, col + 1, map)) return WorldTile::FENCE_TOP_RIGHT_IN;
        if (!fenceAtPosition(row - 1, col - 1, map)) return WorldTile::FENCE_BOT_LEFT_IN;
        if (!fenceAtPosition(row - 1, col + 1, map)) return WorldTile::FENCE_BOT_RIGHT_IN;
    }
    // Reached when all eight neighbours are fence, and also for shapes without a piece of their
    // own, such as a strip open on two opposite sides or a cell with three or four open sides.
    return WorldTile::FENCE_MID;
}

std::vector<ZelbarGridPosition> RegionTileMapParser::findPositionsWithID(int id, const int* map) {
    std::vector<ZelbarGridPosition> found;
    if (!map) return found;
    for (int i = 0; i < MAP_CELLS; ++i) {
        // Walks in storage order, so the results run from row 49 down and from left to right
        // within a row.
        if (map[i] == id) found.push_back(indexToGridPosition(i));
    }
    return found;
}

// All or nothing: the result holds exactly MAP_CELLS ids or is empty, which lets other code index
// a map without checking its length. Line breaks only serve the line number in the log; rows need
// not match lines.
std::vector<int> RegionTileMapParser::parseTileMap(const std::string& text, const std::string& source) {
    std::vector<int> ids;
    ids.reserve(MAP_CELLS);
    size_t pos = 0;
    int line = 1;
    while (pos < text.size()) {
        char ch = text[pos];
        if (ch == '\n') {
            ++line;
            ++pos;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++pos;
        } else if (ch == '#') {
            while (pos < text.size() && text[pos] != '\n') ++pos;
        } else if (ch >= '0' && ch <= '9') {
            size_t end = pos;
            long value = 0;
            // Stops as soon as the value passes the limit, so a long run of digits cannot
            // overflow. For 12345 it reads 1, 12, 123 and then leaves with 123, which is refused
            // below.
            while (end < text.size() && text[end] >= '0' && text[end] <= '9' && value <= LARGEST_MAP_ID) {
                value = value * 10 + (text[end] - '0');
                ++end;
            }
            if (value > LARGEST_MAP_ID) {
                eng::log("Tile map %s: map id out of range on line %d", source.c_str(), line);
                return {};
            }
            // Checked before the push, so exactly MAP_CELLS ids pass and the next one is refused.
            if (ids.size() == static_cast<size_t>(MAP_CELLS)) {
                eng::log("Tile map %s: more than %d map ids", source.c_str(), MAP_CELLS);
                return {};
            }
            ids.push_back(static_cast<int>(value));
            pos = end;
        } else {
            eng::log("Tile map %s: unexpected character on line %d", source.c_str(), line);
            return {};
        }
    }
    // Catches maps that are too short, including an empty text, which never enters the loop.
    if (ids.size() != static_cast<size_t>(MAP_CELLS)) {
        eng::log("Tile map %s: %zu map ids instead of %d", source.c_str(), ids.size(), MAP_CELLS);
        return {};
    }
    return ids;
}

std::vector<int> RegionTileMapParser::loadTileMap(const std::string& fileName) {
    auto* files = eng::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fileName);
    if (path.empty() || !files->isFileExist(path)) {
        eng::log("Tile map %s not found", fileName.c_str());
        return {};
    }
    // The log gets the name that was asked for, not the full path it was found under.
    return parseTileMap(files->getStringFromFile(path), fileName);
}
