// A region's key in the world, (row, column), as the saves write it: its text form and its one
// parser, shared by the world map and the save files.
#pragma once

#include <string>

#include "frame/values/ZelbarGridPosition.h"

class Element;

struct RegionKey {
    // A saved key farther than this from the start layout on either axis is damaged data: the
    // world would grow without end to reach it. So a world holds at most (2 * 64 + 1)^2 keys.
    static constexpr int MAX_SAVED_COORDINATE = 64;
    static constexpr int MOST_KEYS = (2 * MAX_SAVED_COORDINATE + 1) * (2 * MAX_SAVED_COORDINATE + 1);
    // The start region of a colour: (0, 2) for pure blue, (1, 1) for pure red, else (1, 3).
    static ZelbarGridPosition getKeyForElement(const Element* element);
    // "r_c", bare or inside one tag ("<currentRegion>0_2</currentRegion>"). Fewer than two pieces
    // log "ERROR: Failed to load region coordinates" and give (0, 0); a piece that is not a
    // number reads as 0.
    static ZelbarGridPosition regionKeyStringToCoords(const std::string& text);
    // A key as its save text, "%d_%d" of row and column.
    static std::string regionKeyText(const ZelbarGridPosition& key);
    // Exactly what regionKeyText writes: two decimal ints, no blanks, signs only as "-".
    static bool isRegionKeyText(const std::string& text);
};
