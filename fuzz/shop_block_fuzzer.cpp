// Fuzzes the <shop> block reader: whatever a save file holds for a market, reading it must not
// crash, the stock read must write a block that reads back to the same text, and every item
// made must be freed once the stock is gone. Each item read is then bought at its cost and sold
// at its value: the gold stays a count of coins (never below 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "fuzz/BlockFuzzSupport.h"
#include "game/ShopStock.h"

namespace {

constexpr int HAVEN = 1;
constexpr int BUYERS_GOLD = 1000;

std::string readBack(const std::string& block) { return ShopStock::writeBlock(HAVEN, ShopStock::readBlock(block)); }

void tradeTheStock(const std::string& block) {
    PlayerInventory buyer;
    buyer.increaseGold(BUYERS_GOLD);
    blockfuzz::tradeEachItem(buyer, ShopStock::readBlock(block));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    blockfuzz::useShippedAssets();  // the real kinds, with their layouts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return blockfuzz::runInput(data, size, readBack, tradeTheStock, blockfuzz::AfterUse::ITEMS_FREED);
}
