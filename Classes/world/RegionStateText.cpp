// The region's state text: the kind number, ":", the 2,500 tile strings (rows 0..49 outer,
// columns inner) and a line feed. It is saved data: a text that does not hold exactly one
// tile string per cell is refused (the region is then generated anew).
#include <algorithm>

#include "engine/base/Log.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/Region.h"

namespace {
constexpr const char* KIND_SEPARATOR = ":";
constexpr const char* TEXT_END = "\n";
constexpr const char* TILE_OPEN = "[";
constexpr const char* TILE_CLOSE = "]";
}  // namespace

static_assert(Region::MAX_SAVED_TEXT_BYTES < 1024 * 1024, "a region's text stays well under the save files' bound");

std::string Region::regionStateToString() const {
    eng::log("SAVING REGION DATA");
    std::string text = std::to_string(int(_type)) + KIND_SEPARATOR;
    // Sized first: the text of a region is some 150 kB, and growing it copies it again and again.
    size_t length = text.size() + std::char_traits<char>::length(TEXT_END);
    for (const auto& row : _tiles) {
        for (const WorldTile* tile : row) length += tile->getStateString().size();
    }
    text.reserve(length);
    for (const auto& row : _tiles) {
        for (const WorldTile* tile : row) text += tile->getStateString();
    }
    text += TEXT_END;
    return text;
}

std::vector<std::string> Region::parseRegionStateIntoTiles(const std::string& tilePart) {
    std::vector<std::string> tiles;
    const std::vector<std::string> opened = ZelbarUtilities::parseStringWithDelimiter(tilePart, TILE_OPEN);
    for (size_t i = 1; i < opened.size(); ++i) {
        std::vector<std::string> closed = ZelbarUtilities::parseStringWithDelimiter(opened[i], TILE_CLOSE);
        closed.pop_back();  // what follows the "]"
        for (std::string& tile : closed) tiles.push_back(std::move(tile));
    }
    return tiles;
}

std::vector<std::string> Region::readSavedTileStrings(const std::string& savedText) {
    // Checked before anything is split, so a damaged text costs no more than one pass over it.
    if (savedText.size() > MAX_SAVED_TEXT_BYTES) {
        eng::log("Region state text of %zu bytes is longer than a region's can be (%zu)", savedText.size(),
                 MAX_SAVED_TEXT_BYTES);
        return {};
    }
    const size_t colon = savedText.find(KIND_SEPARATOR);
    if (colon == std::string::npos) {
        eng::log("Region state text without its kind separator");
        return {};
    }
    std::string tilePart = savedText.substr(colon + 1);
    tilePart = tilePart.substr(0, tilePart.find(TEXT_END));
    const size_t opened = size_t(std::count(tilePart.begin(), tilePart.end(), TILE_OPEN[0]));
    if (opened > size_t(CELLS)) {
        eng::log("Region state text opens %zu tile strings, more than its %d cells", opened, CELLS);
        return {};
    }
    std::vector<std::string> tiles = parseRegionStateIntoTiles(tilePart);
    if (tiles.size() != size_t(CELLS)) {
        eng::log("Region state text holds %zu tile strings instead of %d", tiles.size(), CELLS);
        return {};
    }
    return tiles;
}
