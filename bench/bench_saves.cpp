// Saving and loading a whole game: a blue player with gold, the progress flags and the world
// with three visited regions (each a 50x50 state text of about 150 kB). Saving gathers every
// block in the hub's order and writes "main" and the current region (each file synced to disk);
// loading reads the slot into the image, and the full load builds the player, the flags and the
// world back from it (the current region generated from its saved text).
// Run with: scripts/bench.sh --benchmark_filter=Game
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "frame/bridge/PlatformServices.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/values/Element.h"
#include "frame/values/RegionKey.h"
#include "game/PlayerInventory.h"
#include "game/player/BluePlayer.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "launch/LaunchSettings.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace {

constexpr int SLOT = 0;
const ZelbarGridPosition VISITED_REGIONS[] = {{0, 3}, {1, 2}, {0, 2}};  // the last one is current

struct Game {
    std::unique_ptr<Player> player;
    std::unique_ptr<WorldMap> world;
    ~Game() { StateManager::resetInstance(); }
};

class SaveBench {
public:
    SaveBench() {
        gfbench::resetDirectorWithView();
        eng::FileUtils::getInstance()->setResourceRoot(GF_SOURCE_DIR);
        eng::FileUtils::getInstance()->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(1136));
        SpriteLoader::loadSprites();
        Region::setSeedSource([] { return 4242L; });
        dataDir = std::filesystem::temp_directory_path() / ("gf_bench_saves_" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir);
        PlatformServices::install(PlatformServices::desktop(dataDir.string()));
    }
    ~SaveBench() {
        game.reset();
        GameSaves::clearSaveData();
        PlatformServices::clear();
        Region::setSeedSource(nullptr);
        std::filesystem::remove_all(dataDir);
        eng::Director::reset();
    }

    void newGameWithVisitedRegions() {
        GameSaves::isNewGame = true;
        game = std::make_unique<Game>();
        game->player = std::make_unique<BluePlayer>("Bench", true, 0, 2, 1);
        game->player->getInventory()->increaseGold(250);
        Element blue = Element::blue();
        StateManager::createInstance(&blue);
        game->world = std::make_unique<WorldMap>(&blue);
        GameSaves::isNewGame = false;
        for (const ZelbarGridPosition& key : VISITED_REGIONS) {
            game->world->switchRegion(key);
            game->player->unlockRegionCoordinates(key);
            save();
        }
    }
    bool save() {
        game->world->updateSaveData(ZelbarGridPosition(25, 25));
        game->player->updateSaveData();
        GameSaves::updateInventorySaveData(game->player->getInventory()->updateSaveData());
        StateManager::_instance->updateSaveData();
        return GameSaves::writeToSaveSlot(SLOT, RegionKey::regionKeyText(game->world->getCurrentRegionIndex())) ==
               GameSaves::SaveResult::SAVED;
    }
    void loadGame() {
        game.reset();
        GameSaves::loadFromSaveSlot(SLOT);
        game = std::make_unique<Game>();
        game->player = std::make_unique<BluePlayer>("", false, 0, 2, 1);
        Element blue = Element::blue();
        StateManager::createInstance(&blue);
        game->world = std::make_unique<WorldMap>(&blue);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Game> game;
};

void BM_SaveFullGame(benchmark::State& state) {
    SaveBench bench;
    eng::LogCapture quiet;
    bench.newGameWithVisitedRegions();
    for (auto _ : state) {
        if (!bench.save()) state.SkipWithError("the save failed");
        quiet.clear();
    }
}
BENCHMARK(BM_SaveFullGame)->Unit(benchmark::kMillisecond);

void BM_LoadFullGameImage(benchmark::State& state) {
    SaveBench bench;
    eng::LogCapture quiet;
    bench.newGameWithVisitedRegions();
    for (auto _ : state) {
        GameSaves::loadFromSaveSlot(SLOT);
        benchmark::DoNotOptimize(GameSaves::mapSaveData.size());
        quiet.clear();
    }
    if (GameSaves::mapSaveData.size() != std::size(VISITED_REGIONS)) state.SkipWithError("regions missing");
}
BENCHMARK(BM_LoadFullGameImage)->Unit(benchmark::kMillisecond);

void BM_LoadFullGame(benchmark::State& state) {
    SaveBench bench;
    eng::LogCapture quiet;
    bench.newGameWithVisitedRegions();
    for (auto _ : state) {
        bench.loadGame();
        state.PauseTiming();
        eng::AutoreleasePool::getInstance().clear();
        quiet.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFullGame)->Unit(benchmark::kMillisecond);

}  // namespace
