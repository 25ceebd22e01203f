// Region keys read from a save: parsed to two integers, written again, each once.
#include "game/save/SavedRegionKeys.h"

#include <set>

#include "engine/base/Log.h"
#include "frame/values/RegionKey.h"
#include "game/save/SaveBlock.h"

namespace {
// Turns the region keys listed in a saved player block into a clean, ordered list. listedIn walks
// the listed elements and passes each text through normalise, which rebuilds the key from its two
// integers. Repeats are judged on the rebuilt key, so two spellings of one region count once, at
// the place of the first.
constexpr const char* PLAYER_KEY = "player";
constexpr const char* REGIONS_KEY = "unlockedRegions";
constexpr const char* REGION_KEY = "r";
// A damaged key is logged only up to this many characters.
constexpr int LOGGED_KEY_CHARS = 64;
constexpr size_t KEYS_THE_WORLD_HOLDS = RegionKey::MOST_KEYS;
}  // namespace

bool SavedRegionKeys::normalise(const std::string& text, std::string& key) {
    const size_t underscore = text.find('_');
    if (underscore == std::string::npos) return false;
    // Both halves are parsed into locals, so a text that fails leaves the caller's key as it was.
    int row = 0, col = 0;
    if (!SaveBlockReader::parseInt(text.substr(0, underscore), row) ||
        !SaveBlockReader::parseInt(text.substr(underscore + 1), col)) {
        return false;
    }
    key = RegionKey::regionKeyText(ZelbarGridPosition(row, col));
    return true;
}

std::vector<std::string> SavedRegionKeys::listedIn(const std::string& playerText) {
    std::vector<std::string> keys;
    if (playerText.empty()) return keys;
    const SaveBlockReader reader(playerText, PLAYER_KEY);
    std::set<std::string> seen;
    for (const SaveElement& listed : reader.block().child(REGIONS_KEY).children(REGION_KEY)) {
        const std::string text = listed.text();
        std::string key;
        if (!normalise(text, key)) {
            eng::log("Saved region key \"%.*s\" is not a region key: left out", LOGGED_KEY_CHARS, text.c_str());
            continue;
        }
        if (!seen.insert(key).second) continue;
        // Tested after the repeat check: a repeated key takes no place, and a list that exactly
        // fills the limit is not reported.
        if (keys.size() == KEYS_THE_WORLD_HOLDS) {
            eng::log("The saved player lists more regions than the world can hold: the first %zu are read",
                     KEYS_THE_WORLD_HOLDS);
            break;
        }
        keys.push_back(key);
    }
    return keys;
}
