// Fuzzes the <state> block reader: whatever a save file holds, building a loaded game's progress
// state from it must not crash, and what was read must write a block that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "frame/values/Element.h"
#include "fuzz/BlockFuzzSupport.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"

namespace {

std::string readBack(const std::string& block) {
    GameSaves::isNewGame = false;
    GameSaves::updateStateSaveData(block);
    Element blue = Element::blue();
    StateManager state(&blue);
    return state.saveText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    blockfuzz::checkWriterAndReaderAgree(data, size, readBack);
    return 0;
}
