// Fuzzes the <shop> block reader: whatever a save file holds for a market, reading it must not
// crash, the stock read must write a block that reads back to the same text, and every item
// made must be freed once the stock is gone.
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

std::string readBack(const std::string& block) { return ShopStock::writeBlock(HAVEN, ShopStock::readBlock(block)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    blockfuzz::useShippedAssets();  // the real kinds, with their layouts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    blockfuzz::checkWriterAndReaderAgree(data, size, readBack);
    eng::AutoreleasePool::getInstance().clear();
    if (Debug::NB_GAME_OBJECTS != 0) std::abort();  // an item outlived every holder
    return 0;
}
