// Fuzzes loading a slot: the input is a slot's files, the "main" text first and then, after
// each NUL byte, the text of the next file: the region files (0_2, -1_3, 1_1, 2_4), then the new
// main file and the new region files an interrupted save may leave. Whatever the files hold,
// loading must not crash; a refused load leaves the image as it was; a load settles the slot
// (no new file is left); every region read must sit under a key of two integers; and the main
// text the image writes back must read back to itself. A slot that loads is then played as a
// loaded game starts: the game is built from the image, the puzzle of the player's map tile is
// started (the toolbox filled from the saved endurance and knowledge) and won, its experience
// counted and its end resolved into the progress. A value no game writes must neither crash,
// overflow nor hang that start (libFuzzer's -timeout catches the hang).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "frame/bridge/PlatformServices.h"
#include "frame/values/RegionKey.h"
#include "game/save/GameSaves.h"
#include "game/save/SavedImage.h"
#include "fuzz/BlockFuzzSupport.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "puzzle/Puzzle.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "puzzlescene/PuzzleLogic.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace {

const char* const FILE_NAMES[] = {"main",     "0_2",     "-1_3",     "1_1",     "2_4",
                                  "main_new", "0_2_new", "-1_3_new", "1_1_new", "2_4_new"};
std::filesystem::path dataDir;

void writeSlot(const std::string& input) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    size_t at = 0;
    for (size_t piece = 0; piece < std::size(FILE_NAMES) && at <= input.size(); ++piece) {
        const size_t end = std::min(input.find('\0', at), input.size());
        const std::string name = FILE_NAMES[piece];
        std::ofstream(dataDir / ("slot_0_" + name + ".xml"), std::ios::binary) << input.substr(at, end - at);
        at = end + 1;
    }
}

void playTheLoadedGame() {
    GameSaves::isNewGame = false;
    auto* game = new GameManager("", nullptr, false);
    game->launchPuzzleFromMap();
    if (game->getCurrentPuzzle()) {
        game->generatePuzzle();
        auto* logic = new PuzzleLogic();
        logic->initForPuzzle(game);
        game->getCurrentPuzzle()->getOutcome().setDefaultSolved();
        logic->onEndPuzzleOverlay();
        Player* player = game->getPlayer();
        EndPuzzleOverlay::buildClimbs(player->getXp(), player->getLevel(), player->lastPuzzleXp);
        logic->resolveEndOfPuzzle();
        logic->release();
    }
    game->release();
    StateManager::resetInstance();
    eng::AutoreleasePool::getInstance().clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dataDir = std::filesystem::temp_directory_path() / ("gf_fuzz_save_slot_" + std::to_string(getpid()));
    PlatformServices::install(PlatformServices::desktop(dataDir.string()));
    blockfuzz::useShippedAssets();
    Region::setSeedSource([] { return 4242L; });  // the same regions for the same input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::LogCapture quiet;
    writeSlot(std::string(reinterpret_cast<const char*>(data), size));
    GameSaves::clearSaveData();
    GameSaves::updateStorySaveData("<story>before</story>");
    const std::string before = GameSaves::mainSaveData;
    const bool loaded = GameSaves::loadFromSaveSlot(0);
    if (!loaded && GameSaves::mainSaveData != before) std::abort();
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        if (entry.path().filename().string().find("_new") != std::string::npos) std::abort();
    }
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
    if (loaded) playTheLoadedGame();
    return 0;
}
