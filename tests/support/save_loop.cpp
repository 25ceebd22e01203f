// A game that saves without end, for the kill tests: it loads the games stored in slots 1 and 2
// in turn into the save image and saves each into slot 0, through the game's own save image and
// save-slot files, starting with the one slot 0 does not hold, so every save changes the slot.
// Usage: gf_save_loop DATA_DIR READY_FILE (the file is made once the first load is done).
#include <fstream>
#include <string>

#include "frame/bridge/PlatformServices.h"
#include "game/save/FileOperation.h"
#include "game/save/GameSaves.h"

namespace {
constexpr const char* REGION_KEY = "0_2";
constexpr int SLOT = 0;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    PlatformServices::install(PlatformServices::desktop(argv[1]));
    const bool holdsTheFirst =
        FileOperation::readSaveSlot(SLOT, FileOperation::MAIN_CATEGORY) == FileOperation::readSaveSlot(1, "main");
    int from = holdsTheFirst ? 2 : 1;
    if (!GameSaves::loadFromSaveSlot(from)) return 3;
    std::ofstream(argv[2]) << "ready\n";
    for (;;) {
        if (GameSaves::writeToSaveSlot(SLOT, REGION_KEY) == GameSaves::SaveResult::NOT_SAVED) return 4;
        from = 3 - from;
        if (!GameSaves::loadFromSaveSlot(from)) return 3;
    }
}
