// Fuzzes the <player> block reader: whatever a save file holds, building a loaded game's player
// from it must not crash, and what was read must write a block that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "fuzz/BlockFuzzSupport.h"
#include "game/player/BluePlayer.h"
#include "game/save/GameSaves.h"
#include "launch/LaunchSettings.h"

namespace {

std::string readBack(const std::string& block) {
    GameSaves::isNewGame = false;
    GameSaves::updatePlayerSaveData(block);
    BluePlayer player("", false, 0, 2, 1);
    return player.saveText();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    blockfuzz::useShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    blockfuzz::checkWriterAndReaderAgree(data, size, readBack);
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
