// Fuzzes the <shop> block reader: whatever a save file holds for a market, reading it must not
// crash, the stock read must write a block that reads back to the same text, and every item
// made must be freed once the stock is gone. Each item read is then bought at its cost and sold
// at its value: the gold stays a count of coins (never below 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "frame/values/Debug.h"
#include "fuzz/BlockFuzzSupport.h"
#include "game/ShopStock.h"

namespace {

constexpr int HAVEN = 1;
constexpr int BUYERS_GOLD = 1000;

std::string readBack(const std::string& block) { return ShopStock::writeBlock(HAVEN, ShopStock::readBlock(block)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    blockfuzz::useShippedAssets();  // the real kinds, with their layouts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    blockfuzz::checkWriterAndReaderAgree(data, size, readBack);
    {
        eng::LogCapture quiet;
        PlayerInventory buyer;
        buyer.increaseGold(BUYERS_GOLD);
        blockfuzz::tradeEachItem(buyer, ShopStock::readBlock(std::string(reinterpret_cast<const char*>(data), size)));
    }
    eng::AutoreleasePool::getInstance().clear();
    if (Debug::NB_GAME_OBJECTS != 0) std::abort();  // an item outlived every holder
    return 0;
}
