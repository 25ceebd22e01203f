// Fuzzes the <inventory> block reader: whatever a save file holds, reading it must not crash,
// what was read must write a block that reads back to the same text, and every item made
// must be freed once the inventory is gone. Each item read is then traded at the market, bought
// at its cost and sold at its value: the gold stays a count of coins (never below 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "fuzz/BlockFuzzSupport.h"
#include "game/PlayerInventory.h"
#include "launch/LaunchSettings.h"

namespace {

std::string readBack(const std::string& block) {
    PlayerInventory inventory;
    inventory.loadSaveData(block);
    return inventory.updateSaveData();
}

void tradeWhatWasRead(const std::string& block) {
    PlayerInventory inventory;
    inventory.loadSaveData(block);
    blockfuzz::tradeEachItem(inventory, inventory.getItems());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    blockfuzz::useShippedAssets();  // the real kinds, with their layouts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return blockfuzz::runInput(data, size, readBack, tradeWhatWasRead, blockfuzz::AfterUse::ITEMS_FREED);
}
