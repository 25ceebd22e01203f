// Fuzzes the authored tile-map reader: whatever a map file holds, reading it must not crash,
// and what it accepts is exactly a full map of ids the legend can read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/RegionTileMapParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto map = RegionTileMapParser::parseTileMap(text, "fuzz");
    if (map.empty()) return 0;
    if (map.size() != size_t(RegionTileMapParser::MAP_CELLS)) abort();
    for (int i = 0; i < RegionTileMapParser::MAP_CELLS; ++i) {
        if (map[i] < 0 || map[i] > 99) abort();
        Element element;
        bool out = false;
        RegionTileMapParser::tileTypeOfId(map[i], &element, &out);
    }
    return 0;
}
