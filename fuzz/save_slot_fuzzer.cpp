// Fuzzes loading a slot: the input is a slot's category texts, the "main" text first and then,
// after each NUL byte, the text of the next region file (0_2, -1_3, 1_1, 2_4). Whatever the files
// hold, loading must not crash, every region read must sit under a key of two integers, and the
// main text the image writes back must read back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/Log.h"
#include "frame/bridge/PlatformServices.h"
#include "frame/values/RegionKey.h"
#include "game/save/GameSaves.h"
#include "game/save/SavedImage.h"
#include "world/WorldMap.h"

namespace {

const char* const REGION_KEYS[] = {"0_2", "-1_3", "1_1", "2_4"};
std::filesystem::path dataDir;

void writeSlot(const std::string& input) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    size_t at = 0;
    for (int piece = -1; piece < int(std::size(REGION_KEYS)) && at <= input.size(); ++piece) {
        const size_t end = std::min(input.find('\0', at), input.size());
        const std::string name = piece < 0 ? "main" : REGION_KEYS[piece];
        std::ofstream(dataDir / ("slot_0_" + name + ".xml"), std::ios::binary) << input.substr(at, end - at);
        at = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dataDir = std::filesystem::temp_directory_path() / ("gf_fuzz_save_slot_" + std::to_string(getpid()));
    PlatformServices::install(PlatformServices::desktop(dataDir.string()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::LogCapture quiet;
    writeSlot(std::string(reinterpret_cast<const char*>(data), size));
    GameSaves::clearSaveData();
    if (!GameSaves::loadFromSaveSlot(0)) std::abort();
    for (const auto& [key, text] : GameSaves::mapSaveData) {
        if (!RegionKey::isRegionKeyText(key)) std::abort();  // a key as it was read
    }
    GameSaves::getSaveSlotSummaries();
    GameSaves::getLastLoadedSaveSlot();

    // The image's main text, read again and written again, is the same text.
    const std::string written = GameSaves::mainSaveData;
    SavedImage again = SavedImage::fromMainText(written);
    GameSaves::clearSaveData();
    GameSaves::updatePlayerSaveData(again.playerSaveData);
    GameSaves::updateInventorySaveData(again.inventorySaveData);
    GameSaves::updateStateSaveData(again.stateSaveData);
    GameSaves::updateStorySaveData(again.storySaveData);
    for (const auto& [havenType, shop] : again.shopSaveData) GameSaves::updateShopSaveData(havenType, shop);
    GameSaves::currentRegionSaveData = again.currentRegionSaveData;
    GameSaves::currentPosSaveData = again.currentPosSaveData;
    GameSaves::updateMainSaveData();
    if (GameSaves::mainSaveData != written) std::abort();
    return 0;
}
