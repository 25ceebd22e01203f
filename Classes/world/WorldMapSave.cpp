// The world's save texts: the current position and region handed to the save image, the saved
// texts read back, and the regions a loaded game must register before it enters its region.
// Everything read here comes from a save file: keys are checked before they are used.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"
#include "frame/values/RegionKey.h"
#include "game/save/GameSaves.h"
#include "world/Region.h"
#include "world/WorldMap.h"

// For "<t>2_3</t>" the first ">" is at index 2, the rest is "2_3</t>", and cutting at "<" gives
// "2_3". When no "<" follows, everything after the ">" is kept.
std::string WorldMap::untaggedText(const std::string& text) {
    const size_t open = text.find('>');
    if (open == std::string::npos) return text;
    const std::string inside = text.substr(open + 1);
    return inside.substr(0, inside.find('<'));
}

// The form of the text is checked before it is parsed, and the range after. The key is written
// only on success, so a caller's value survives a failed read.
bool WorldMap::readSavedKey(const std::string& text, ZelbarGridPosition& key) {
    const std::string bare = untaggedText(text);
    if (!RegionKey::isRegionKeyText(bare)) return false;
    const ZelbarGridPosition read = RegionKey::regionKeyStringToCoords(bare);
    // Compared without std::abs, which has no value for the lowest int.
    auto outOfBound = [](int coordinate) {
        return coordinate < -MAX_SAVED_KEY_COORDINATE || coordinate > MAX_SAVED_KEY_COORDINATE;
    };
    if (outOfBound(read.x) || outOfBound(read.y)) return false;
    key = read;
    return true;
}

// The position and the region key share one text format, and the region's state is taken as it is
// at this moment, so call this while the region to be saved is still current.
void WorldMap::updateSaveData(const ZelbarGridPosition& playerPos) {
    if (!_currentRegion) {
        eng::log("The world has no current region to save");
        return;
    }
    GameSaves::updateRegionSaveData(RegionKey::regionKeyText(playerPos), RegionKey::regionKeyText(_currentRegionKey),
                                    _currentRegion->regionStateToString());
}

std::string WorldMap::loadSaveData() const {
    if (_currentRegionType == RegionType::NONE) return "";
    return GameSaves::getRegionSaveData(RegionKey::regionKeyText(_currentRegionKey));
}

ZelbarGridPosition WorldMap::getPlayerStartPosition() const {
    const ZelbarGridPosition startCell = _currentRegion ? _currentRegion->getStartCell() : ZelbarGridPosition(0, 0);
    if (GameSaves::isNewGame || _savedRegionDamaged) return startCell;
    const std::string text = GameSaves::getCurrentPosSaveData();
    const std::string bare = untaggedText(text);
    // Text of the wrong form becomes (-1, -1), which lies off the grid, so it ends in the same
    // fallback as a well-formed cell outside the region.
    const ZelbarGridPosition cell = RegionKey::isRegionKeyText(bare) ? RegionKey::regionKeyStringToCoords(bare) : ZelbarGridPosition(-1, -1);
    if (!Region::isPositionOnGrid(cell)) {
        eng::log("The saved position '%s' is damaged; the player starts at the region's start cell", text.c_str());
        return startCell;
    }
    return cell;
}

// A well-formed key that is not registered also fails, but by then the key has been overwritten;
// use it only when this returns true.
bool WorldMap::readSavedCurrentRegionKey(ZelbarGridPosition& key) const {
    const std::string text = GameSaves::getCurrentRegionSaveData();
    if (readSavedKey(text, key) && _regions.count(key.toString())) return true;
    eng::log("The saved current region '%s' is damaged; the game goes on in the start region", text.c_str());
    return false;
}

// Collects the box around the saved keys that lie outside the bounds, then grows whole lines until
// the box is covered. From the start layout, keys (3, 4) and (1, -2) give rows 1 to 3 and columns
// -2 to 4: two columns are added in the west, then one row in the north.
void WorldMap::initSavedBorderRegions() {
    int lowRow = INT_MAX, highRow = INT_MIN, lowCol = INT_MAX, highCol = INT_MIN;
    bool any = false;
    for (const std::string& text : GameSaves::getRegionCoordinatesToLoad(GameSaves::getPlayerSaveData())) {
        ZelbarGridPosition key;
        if (!readSavedKey(text, key)) {
            eng::log("A saved region key '%s' is damaged and is left out", text.c_str());
            continue;
        }
        // Keys within the bounds already have a region, since growth fills whole lines.
        if (isKeyInBounds(key)) continue;
        any = true;
        lowRow = std::min(lowRow, key.x);
        highRow = std::max(highRow, key.x);
        lowCol = std::min(lowCol, key.y);
        highCol = std::max(highCol, key.y);
    }
    if (!any) return;
    while (_minCol > lowCol) addRegionColWest();
    while (_maxCol < highCol) addRegionColEast();
    while (_minRow > lowRow) addRegionRowSouth();
    while (_maxRow < highRow) addRegionRowNorth();
}
