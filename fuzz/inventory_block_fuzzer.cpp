// Fuzzes the <inventory> block reader: whatever a save file holds, reading it must not crash,
// what was read must write a block that reads back to the same text, and every item made
// must be freed once the inventory is gone. Each item read is then traded at the market, bought
// at its cost and sold at its value: the gold stays a count of coins (never below 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "frame/values/Debug.h"
#include "fuzz/BlockFuzzSupport.h"
#include "game/PlayerInventory.h"
#include "launch/LaunchSettings.h"

namespace {

std::string readBack(const std::string& block) {
    PlayerInventory inventory;
    inventory.loadSaveData(block);
    return inventory.updateSaveData();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    blockfuzz::useShippedAssets();  // the real kinds, with their layouts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    blockfuzz::checkWriterAndReaderAgree(data, size, readBack);
    {
        eng::LogCapture quiet;
        PlayerInventory inventory;
        inventory.loadSaveData(std::string(reinterpret_cast<const char*>(data), size));
        blockfuzz::tradeEachItem(inventory, inventory.getItems());
    }
    eng::AutoreleasePool::getInstance().clear();
    if (Debug::NB_GAME_OBJECTS != 0) std::abort();  // an item outlived every holder
    return 0;
}
