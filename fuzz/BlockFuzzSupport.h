// What the save-block fuzzers share: the shipped assets on the search path, the check that
// whatever a reader made of an input, writing it out and reading that back gives the same text,
// the market's trades of the items read, and the run of one input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frame/values/Debug.h"
#include "game/PlayerInventory.h"
#include "game/items/Item.h"
#include "launch/LaunchSettings.h"

namespace blockfuzz {

inline void useShippedAssets() {
    std::vector<std::string> paths;
    for (const std::string& path : LaunchSettings::searchPathsForFrameWidth(1136))
        paths.push_back(std::string(GF_SOURCE_DIR) + "/" + path);
    eng::FileUtils::getInstance()->setSearchPaths(paths);
}

// The market's trades of each item, with the inventory's gold: bought at its cost when the gold
// reaches it, sold at its value. The gold stays a count of coins.
inline void tradeEachItem(PlayerInventory& holder, const PlayerInventory::ItemList& items) {
    for (const auto& item : items) {
        if (holder.getGold() >= item->getCost()) holder.decreaseGold(item->getCost());
        holder.increaseGold(item->getMarketValue());
        if (holder.getGold() < 0) std::abort();
    }
}

// readBack(text) reads a block and returns what the reader's state writes.
template <class ReadBack>
void checkWriterAndReaderAgree(const uint8_t* data, size_t size, ReadBack readBack) {
    eng::LogCapture quiet;
    const std::string written = readBack(std::string(reinterpret_cast<const char*>(data), size));
    if (readBack(written) != written) std::abort();  // the writer and the reader disagree
}

// What one input's run checks once the reader's own use of it is over.
enum class AfterUse {
    NOTHING,       // the use holds what it made itself
    POOL_DRAINED,  // what the use left to the autorelease pool is freed
    ITEMS_FREED,   // that, and then no item (no game object) is left alive: a leak aborts
};

// One input of a block fuzzer: the writer and the reader agree on it, then use(text) runs
// with the log quiet, then the check `after` asks for.
template <class ReadBack, class Use>
int runInput(const uint8_t* data, size_t size, ReadBack readBack, Use use, AfterUse after) {
    checkWriterAndReaderAgree(data, size, readBack);
    {
        eng::LogCapture quiet;
        use(std::string(reinterpret_cast<const char*>(data), size));
    }
    if (after == AfterUse::NOTHING) return 0;
    eng::AutoreleasePool::getInstance().clear();
    if (after == AfterUse::ITEMS_FREED && Debug::NB_GAME_OBJECTS != 0) std::abort();  // an item outlived every holder
    return 0;
}

}  // namespace blockfuzz
