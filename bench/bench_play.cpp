// Playing, against the frame budget: the sketch rule (one drawing matched against every shape in
// every rotation), one sketch-to-placement cycle, and one frame (update and draw) of the running
// puzzle scene on a full board and of the map scene on a 50x50 region, near and fully zoomed out.
// The game is launched as the desktop host launches it; "budget" is a frame's share of 16.7 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "host/GameStart.h"
#include "host/HostOptions.h"
#include "host/HostSetup.h"
#include "hub/GameManager.h"
#include "launch/NativeEntries.h"
#include "puzzle/Puzzle.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/pieces/DrawingMatch.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "puzzle/toolbox/TetrisToolbox.h"
#include "puzzlescene/PuzzleScreen.h"
#include "world/WorldMap.h"
#include "world/camera/Camera.h"

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr int SHAPES = ZelbarEnums::NO_SHAPE;
// A full board: each colour takes its share of the cells still free (25 red, 11 yellow, 8 blue)
// and void, not normalised with them, fills the other 19, so no cell is empty ground.
constexpr const char* FULL_BOARD = "(0.4,0.3,0.3,0,0,0,2.5,0,0.9)";
// A square of four cells over the board, bottom left at (2, 2).
const std::vector<std::pair<int, int>> SQUARE = {{2, 2}, {2, 3}, {3, 2}, {3, 3}};
// Four cells no piece holds in its base shape but a turned one does: the rule tries rotations.
const std::vector<std::pair<int, int>> TURNED_S = {{2, 3}, {3, 3}, {3, 2}, {4, 2}};

// A frame's time as a share of the 16.7 ms budget: the counter inverts iterations x 1/60 s
// over the time measured.
void reportBudgetShare(benchmark::State& state) {
    state.counters["budget"] = benchmark::Counter(double(state.iterations()) * FRAME,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The game launched as `glimmerfold --headless` with the given view option launches it, each
// frame drawn by the software renderer.
class LaunchedGame {
public:
    explicit LaunchedGame(HostOptions options) {
        options.headless = true;
        options.assetsDir = GF_SOURCE_DIR;
        options.dataDir = (std::filesystem::temp_directory_path() / "gf_bench_play").string();
        std::filesystem::remove_all(options.dataDir);
        prepareHost(options);
        _failure = startGame(options);
        _renderer.attachToDirector([](const eng::Canvas&) {});
        frames(2);  // the shown scene replaces the launch's
    }
    ~LaunchedGame() {
        eng::Renderer::detachFromDirector();
        stopGame();
        eng::Director::reset();
        eng::NotificationCenter::getInstance()->reset();
        eng::AutoreleasePool::getInstance().clear();
        NativeEntries::shutdownForTests();
    }
    LaunchedGame(const LaunchedGame&) = delete;
    LaunchedGame& operator=(const LaunchedGame&) = delete;

    const std::string& failure() const { return _failure; }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) NativeEntries::render(FRAME);
    }

private:
    eng::Renderer _renderer;
    std::string _failure;
};

HostOptions puzzleOptions(const char* kind) {
    HostOptions options;
    options.puzzle = std::string(kind) + ":42:" + FULL_BOARD;
    return options;
}

// Past the start overlay, on the board.
void beginPuzzle() {
    eng::NotificationCenter::getInstance()->postNotification(Notifications::BEGIN_PUZZLE);
    LaunchedGame::frames(int((PuzzleScreen::BEGIN_STEP_DELAY + 1) / FRAME));
}

// A drawing of the cells, sketched and validated after each cell as the board input does.
std::unique_ptr<Drawing> sketch(GameManager& hub, PuzzleToolbox& toolbox, eng::Node* parent,
                                const std::vector<std::pair<int, int>>& cells) {
    auto drawing = std::make_unique<Drawing>(toolbox.getPieceColor());
    parent->addChild(drawing->getNode());
    for (auto [column, row] : cells) {
        hub.sketchTile(drawing.get(), column, row, ZelbarUtilities::puzzlePositionToPoint({column, row}), 1.0f);
        hub.validateDrawing(drawing.get());
    }
    return drawing;
}

void BM_MatchDrawingAgainstEveryShape(benchmark::State& state) {
    eng::LogCapture quiet;
    LaunchedGame game(puzzleOptions("pathfinding"));
    if (!game.failure().empty()) return state.SkipWithError(game.failure().c_str());
    GameManager& hub = *GameManager::_instance;
    std::vector<std::unique_ptr<TetrisPiece>> pieces;
    for (int shape = 0; shape < SHAPES; ++shape)
        pieces.push_back(std::make_unique<TetrisPiece>(ZelbarEnums::TETRIS_SHAPES(shape), PuzzleTile::WATER));
    auto drawing = std::make_unique<Drawing>(PuzzleTile::WATER);
    for (auto [column, row] : TURNED_S)
        drawing->sketchTile(hub.copyOfBoard(), column, row, ZelbarUtilities::puzzlePositionToPoint({column, row}), 1);
    int accepted = 0;
    for (auto _ : state) {
        accepted = 0;
        for (const auto& piece : pieces) accepted += DrawingMatch::of(*drawing, *piece).accepted;
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["shapes"] = SHAPES;
    state.counters["accepting"] = accepted;
}
BENCHMARK(BM_MatchDrawingAgainstEveryShape)->Unit(benchmark::kMicrosecond);

// Four cells sketched one by one (each validated against the toolbox's pieces), then placed: the
// colour goes onto the board and the turn passes. The toolbox is filled with squares again
// outside the timing.
void BM_SketchToPlacementCycle(benchmark::State& state) {
    eng::LogCapture quiet;
    LaunchedGame game(puzzleOptions("pathfinding"));
    if (!game.failure().empty()) return state.SkipWithError(game.failure().c_str());
    beginPuzzle();
    GameManager& hub = *GameManager::_instance;
    auto* toolbox = dynamic_cast<TetrisToolbox*>(hub.getToolbox());
    if (!toolbox) return state.SkipWithError("the puzzle has no tetris toolbox");
    eng::Node* parent = hub.getCurrentPuzzle()->getBoardNode();
    auto refill = [&] {
        toolbox->createAvailableTetrisPieces(0, ZelbarEnums::NO_SHAPE);
        toolbox->createNewAvailableTetrisPiece(true, ZelbarEnums::SHAPE_2, false);
        toolbox->displayAllPieces();
    };
    refill();
    int placed = 0;  // cycles whose piece left the toolbox: each one, or the figure means nothing
    for (auto _ : state) {
        const int before = toolbox->getPiecesLeft();
        std::unique_ptr<Drawing> drawing = sketch(hub, *toolbox, parent, SQUARE);
        toolbox->setPieceFromDrawing(hub.copyOfBoard(), hub.getCurrentPuzzle()->getCreatures());
        state.PauseTiming();
        placed += toolbox->getPiecesLeft() < before;
        drawing.reset();
        refill();
        LaunchedGame::frames(1);
        quiet.clear();
        state.ResumeTiming();
    }
    state.counters["placed"] = benchmark::Counter(placed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SketchToPlacementCycle)->Unit(benchmark::kMicrosecond);

void BM_PuzzleSceneFrameOnFullBoard(benchmark::State& state) {
    eng::LogCapture quiet;
    LaunchedGame game(puzzleOptions("pathfinding"));
    if (!game.failure().empty()) return state.SkipWithError(game.failure().c_str());
    beginPuzzle();
    for (auto _ : state) {
        NativeEntries::render(FRAME);
        quiet.clear();
    }
    reportBudgetShare(state);
}
BENCHMARK(BM_PuzzleSceneFrameOnFullBoard)->Unit(benchmark::kMillisecond);

// A new game's map (Fraust, 50x50), at the near zoom (range 0) or eased fully out (range 1).
void BM_MapSceneFrame(benchmark::State& state) {
    eng::LogCapture quiet;
    HostOptions options;
    options.map = true;
    LaunchedGame game(options);
    if (!game.failure().empty()) return state.SkipWithError(game.failure().c_str());
    LaunchedGame::frames(120);  // the region and its welcome are up
    Camera* camera = GameManager::_instance && GameManager::_instance->getWorldMap()
                         ? GameManager::_instance->getWorldMap()->getCamera()
                         : nullptr;
    if (!camera) return state.SkipWithError("the map has no camera");
    if (state.range(0) == 1) {
        camera->targetZoom = Camera::MIN_ZOOM;
        camera->zooming = true;
        for (int frame = 0; frame < 600 && camera->zoom != Camera::MIN_ZOOM; ++frame) LaunchedGame::frames(1);
    }
    for (auto _ : state) {
        NativeEntries::render(FRAME);
        quiet.clear();
    }
    state.counters["zoom"] = camera->zoom;
    reportBudgetShare(state);
}
BENCHMARK(BM_MapSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
