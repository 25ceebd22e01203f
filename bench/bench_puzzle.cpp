// Puzzle boards: generating one from a mid difficulty (rules, looks and joints), and one whole
// turn cycle (the player's end of turn through the creature and component turns back to the
// player) on a board with every cell an element tile.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "frame/layout/SpriteLoader.h"
#include "launch/LaunchSettings.h"
#include "puzzle/components/Current.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTurnManager.h"

namespace {

void setUpEngine() {
    gfbench::resetDirectorWithView();
    eng::FileUtils::getInstance()->setResourceRoot(GF_SOURCE_DIR);
    eng::FileUtils::getInstance()->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(1136));
    SpriteLoader::loadSprites();
}

Puzzle* generatedBoard(int seed, PuzzleDifficulty* difficulty) {
    auto* puzzle = new Puzzle();
    puzzle->setPuzzleType(PuzzleTypes::PATHFINDING);
    puzzle->createRandomPuzzle(seed, difficulty);
    puzzle->generate();
    return puzzle;
}

void BM_GenerateBoardMidDifficulty(benchmark::State& state) {
    setUpEngine();
    eng::LogCapture quiet;  // item kinds not built yet say so for every gold pile
    PuzzleDifficulty mid(0.35f, 0.25f, 0.4f, 0.5f, 0, 0, 0, 0.15f, 0);
    int seed = 1;
    for (auto _ : state) {
        Puzzle* puzzle = generatedBoard(seed++, &mid);
        state.PauseTiming();
        puzzle->release();
        eng::AutoreleasePool::getInstance().clear();
        quiet.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    eng::Director::reset();
}
BENCHMARK(BM_GenerateBoardMidDifficulty)->Unit(benchmark::kMicrosecond);

void BM_FullTurnCycleOnFullBoard(benchmark::State& state) {
    setUpEngine();
    eng::LogCapture quiet;
    // Colours only, so all 63 cells are element tiles; two currents take part in their turn.
    PuzzleDifficulty full(0.4f, 0.3f, 0.3f, 0.9f, 0, 0, 0, 0, 0);
    Puzzle* puzzle = generatedBoard(5, &full);
    for (int line : {2, 4}) {
        auto* current = new Current(ZelbarEnums::RIGHT, line, &puzzle->getTiles());
        puzzle->addComponent(current);
        current->release();
    }
    puzzle->setPlayerPosition({0, 0});
    puzzle->getTurnManager()->beginFirstTurn();
    for (auto _ : state) {
        puzzle->endPlayerTurn();  // five turns, back to the player
        benchmark::DoNotOptimize(PuzzleTurnManager::_currentPhase);
    }
    quiet.clear();
    puzzle->release();
    eng::AutoreleasePool::getInstance().clear();
    eng::Director::reset();
}
BENCHMARK(BM_FullTurnCycleOnFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
