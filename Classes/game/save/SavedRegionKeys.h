// Region keys read from a save. A key names a file of its slot, so it is never used as it was
// read: it is parsed to two integers and written again as "%d_%d".
#pragma once

#include <string>
#include <vector>

namespace SavedRegionKeys {

// "r_c" of the two integers of a key text (blanks around each allowed); false for anything else.
bool normalise(const std::string& text, std::string& key);
// The keys under <unlockedRegions> of a player block, normalised, in order, each once; a damaged
// one is left out with a log line; past as many keys as the world can hold, the rest are not
// read (logged).
std::vector<std::string> listedIn(const std::string& playerText);

}  // namespace SavedRegionKeys
