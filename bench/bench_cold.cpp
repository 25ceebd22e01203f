// Benchmarks of what happens once per process or per screen, each figure from a fresh process
// (this program started again with --gf-cold=WHAT): launch to the first map frame drawn, a region
// of each kind generated for the first time in a process, and the first frame of the map and of
// each kind of puzzle. The child times its own work and writes the microseconds (on the
// wall clock and of processor time) to the pipe on descriptor 3, so process start and exit are
// not counted.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/render/LabelText.h"
#include "engine/render/Renderer.h"
#include "frame/bridge/PlatformServices.h"
#include "game/save/SaveWriter.h"
#include "hub/GameManager.h"
#include "host/MapView.h"
#include "host/PuzzleView.h"
#include "launch/LaunchSettings.h"
#include "launch/NativeEntries.h"
#include "mapscene/MapScreen.h"
#include "world/RegionFromTables.h"
#include "world/WorldMap.h"
#include "world/camera/Camera.h"
#include "world/regions/RegionKindTables.h"

extern char** environ;

namespace {

constexpr int FIGURE_FD = 3;
constexpr const char* COLD_FLAG = "--gf-cold=";

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The child's processor time, which a loaded machine disturbs less than the clock on the wall.
double cpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

struct ColdFigure {
    double wallMicros = -1, cpuMicros = -1;
};

// Runs this program again for one cold figure; negative when the child failed.
ColdFigure runColdChild(const std::string& what) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], FIGURE_FD);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string flag = COLD_FLAG + what;
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), const_cast<char*>(flag.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string text;
    char buffer[64];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
    close(pipeFds[0]);
    if (spawned != 0) return {};
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return {};
    ColdFigure figure;
    char* end = nullptr;
    figure.wallMicros = std::strtod(text.c_str(), &end);
    figure.cpuMicros = std::strtod(end, nullptr);
    return figure;
}

void reportChildFigure(benchmark::State& state, const std::string& what) {
    double cpuMicros = 0;
    for (auto _ : state) {
        const ColdFigure figure = runColdChild(what);
        if (figure.wallMicros < 0) {
            state.SkipWithError(("the cold child " + what + " failed").c_str());
            return;
        }
        state.SetIterationTime(figure.wallMicros / 1e6);
        cpuMicros += figure.cpuMicros;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMicros / 1e3 / double(state.iterations()));
}

void BM_ColdLaunchToFirstMapFrame(benchmark::State& state) { reportChildFigure(state, "launch"); }
BENCHMARK(BM_ColdLaunchToFirstMapFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ColdRegion(benchmark::State& state) {
    const auto kind = RegionType::Type(state.range(0));
    state.SetLabel(RegionKindTables::kind(kind).className);
    reportChildFigure(state, "region:" + std::to_string(state.range(0)));
}
BENCHMARK(BM_ColdRegion)
    ->DenseRange(RegionType::Fraust, RegionType::LAST)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The first frame of a screen, in a launched game (scene built, entered, updated and drawn):
// the map entered again as after a puzzle, and a puzzle of each kind opened.
void BM_FirstFrameOfMap(benchmark::State& state) { reportChildFigure(state, "map-entry"); }
BENCHMARK(BM_FirstFrameOfMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstFrameOfPuzzle(benchmark::State& state) {
    static const char* const KINDS[] = {"pathfinding", "vortex", "village", "stormy"};
    state.SetLabel(KINDS[state.range(0)]);
    reportChildFigure(state, std::string("puzzle-entry:") + KINDS[state.range(0)]);
}
BENCHMARK(BM_FirstFrameOfPuzzle)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of a new game's map drawn into the 1136x640 frame, at zoom 1 and fully zoomed
// out (the camera settled there first).
void BM_DrawMapFrame(benchmark::State& state) {
    state.SetLabel(state.range(0) ? "fully zoomed out" : "zoom 1");
    reportChildFigure(state, state.range(0) ? "map-frame:far" : "map-frame:near");
}
BENCHMARK(BM_DrawMapFrame)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A key where the kind has its authored map, when it has one (as the host's --region picks).
ZelbarGridPosition keyFor(RegionType::Type type) {
    for (const auto& map : RegionKindTables::kind(type).tileMaps) {
        if (map.keyRow != RegionKindTables::ANY_KEY) return ZelbarGridPosition(map.keyRow, map.keyCol);
    }
    return ZelbarGridPosition(0, 0);
}

ColdFigure coldRegion(RegionType::Type kind) {
    gfbench::resetDirectorWithView();
    eng::installLabelTextMeasurer();
    auto* files = eng::FileUtils::getInstance();
    files->setResourceRoot(GF_SOURCE_DIR);
    files->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(1136));
    Region::setSeedSource([] { return 2024L; });
    const Clock::time_point start = Clock::now();
    const double cpuStart = cpuMicroseconds();
    RegionFromTables region(kind, keyFor(kind));
    region.generateRegion("");
    return {microsecondsSince(start), cpuMicroseconds() - cpuStart};
}

constexpr float FRAME = 1.f / 60;

bool mapRuns() {
    const eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (!running) return false;
    for (eng::Node* child : running->getChildren())
        if (dynamic_cast<MapScreen*>(child)) return true;
    return false;
}

// The renderer of the launch, which lives as long as the child does (the child leaves without
// tearing down).
eng::Renderer& launchedRenderer() {
    static eng::Renderer renderer;
    return renderer;
}

// The launch as the host runs it, with every frame drawn.
void launch(const std::string& dataDir) {
    std::filesystem::create_directories(dataDir);
    PlatformServices::install(PlatformServices::desktop(dataDir));
    auto* files = eng::FileUtils::getInstance();
    files->setWritablePath(dataDir);
    files->setResourceRoot(GF_SOURCE_DIR);
    NativeEntries::rendererInit(1136, 640);
    launchedRenderer().attachToDirector([](const eng::Canvas&) {});
}

std::string childDataDir() { return "/tmp/gf_bench_cold_" + std::to_string(getpid()); }

// Launch, a new game's map shown, frames until the map is the running scene, that frame drawn.
ColdFigure coldLaunch() {
    const std::string dataDir = childDataDir();
    const Clock::time_point start = Clock::now();
    const double cpuStart = cpuMicroseconds();
    launch(dataDir);
    showNewGameMap();
    for (int frame = 0; frame < 10 && !mapRuns(); ++frame) NativeEntries::render(FRAME);
    const ColdFigure figure{microsecondsSince(start), cpuMicroseconds() - cpuStart};
    SaveWriter::waitUntilIdle();
    std::filesystem::remove_all(dataDir);
    return mapRuns() ? figure : ColdFigure();
}

void nextFrame() { NativeEntries::render(FRAME); }

// The mean of several timed runs of `timed` then `frame` (a frame of the director by default),
// each after `before`.
template <class Before, class Timed, class Frame = void (*)()>
ColdFigure meanFirstFrame(int times, Before&& before, Timed&& timed, Frame&& frame = nextFrame) {
    ColdFigure total{0, 0};
    for (int i = 0; i < times; ++i) {
        before();
        const Clock::time_point start = Clock::now();
        const double cpuStart = cpuMicroseconds();
        timed();
        frame();
        total.wallMicros += microsecondsSince(start) / times;
        total.cpuMicros += (cpuMicroseconds() - cpuStart) / times;
    }
    return total;
}

constexpr int TIMED_ENTRIES = 5;

// A new game's map, left for an empty scene and entered again: the frame it comes back in.
ColdFigure mapEntry() {
    const std::string dataDir = childDataDir();
    launch(dataDir);
    showNewGameMap();
    for (int frame = 0; frame < 60; ++frame) NativeEntries::render(FRAME);
    GameManager* hub = MapScreen::_manager;
    if (!mapRuns() || !hub) return {};
    const ColdFigure figure = meanFirstFrame(
        TIMED_ENTRIES,
        [] {
            eng::Director::getInstance()->replaceScene(eng::Scene::create());
            for (int frame = 0; frame < 3; ++frame) NativeEntries::render(FRAME);
        },
        [hub] { eng::Director::getInstance()->replaceScene(MapScreen::scene(hub)); });
    SaveWriter::waitUntilIdle();
    std::filesystem::remove_all(dataDir);
    return mapRuns() ? figure : ColdFigure();
}

// The mean time of drawing the map's frame, the camera settled at zoom 1 or fully out.
ColdFigure mapFrame(bool far) {
    const std::string dataDir = childDataDir();
    launch(dataDir);
    showNewGameMap();
    for (int frame = 0; frame < 60; ++frame) NativeEntries::render(FRAME);
    GameManager* hub = MapScreen::_manager;
    Camera* camera = hub && hub->getWorldMap() ? hub->getWorldMap()->getCamera() : nullptr;
    if (!mapRuns() || !camera) return {};
    if (far) {
        camera->targetZoom = MapScreen::FAR_ZOOM;
        camera->zooming = true;
    }
    for (int frame = 0; frame < 240; ++frame) NativeEntries::render(FRAME);
    if (far && camera->zoom > MapScreen::FAR_ZOOM + 0.001f) return {};
    eng::Director* director = eng::Director::getInstance();
    eng::Renderer renderer;
    renderer.renderFrame(director->getRunningScene(), *director->getOpenGLView());  // its caches filled
    constexpr int DRAWS = 40;
    const ColdFigure figure = meanFirstFrame(
        DRAWS, [] {}, [] {}, [&] { renderer.renderFrame(director->getRunningScene(), *director->getOpenGLView()); });
    std::filesystem::remove_all(dataDir);
    return figure;
}

// What the launch gave the director and releasing a shown puzzle takes away (the director is
// reset): its view, the content scale, the frame interval and the renderer. Without them every
// entry after the first would be laid out on a view of no size and never drawn.
class LaunchedDirector {
public:
    LaunchedDirector()
        : _view(eng::Director::getInstance()->getOpenGLView()),
          _contentScale(eng::Director::getInstance()->getContentScaleFactor()),
          _interval(eng::Director::getInstance()->getAnimationInterval()) {
        if (_view) _view->retain();
    }
    ~LaunchedDirector() {
        if (_view) _view->release();
    }
    LaunchedDirector(const LaunchedDirector&) = delete;
    LaunchedDirector& operator=(const LaunchedDirector&) = delete;
    void restore() const {
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(_view);
        director->setContentScaleFactor(_contentScale);
        director->setAnimationInterval(_interval);
        launchedRenderer().attachToDirector([](const eng::Canvas&) {});
    }

private:
    eng::GLView* _view;
    float _contentScale;
    double _interval;
};

// A puzzle opened on a fresh hub (as the host's --puzzle does): its launch, its scene and the
// frame it comes in.
ColdFigure puzzleEntry(const std::string& kind) {
    const std::string dataDir = childDataDir();
    launch(dataDir);
    for (int frame = 0; frame < 3; ++frame) NativeEntries::render(FRAME);
    PuzzleRequest request;
    std::string error;
    if (!parsePuzzleRequest(kind + ":42", request, error)) return {};
    const LaunchedDirector launched;
    const ColdFigure figure = meanFirstFrame(
        TIMED_ENTRIES,
        [&launched] {
            releaseShownPuzzle();
            launched.restore();
            eng::Director::getInstance()->replaceScene(eng::Scene::create());
            for (int frame = 0; frame < 3; ++frame) NativeEntries::render(FRAME);
        },
        [&request] { showPuzzle(request); });
    std::filesystem::remove_all(dataDir);
    return figure;
}

}  // namespace

namespace gfbench {

bool isColdChild(int argc, char** argv) { return argc >= 2 && std::string(argv[1]).rfind(COLD_FLAG, 0) == 0; }

// The child's whole run: one figure to the pipe, then out without tearing anything down (the
// parent only wants the figure).
void runColdChildWork(char** argv) {
    const std::string what = std::string(argv[1]).substr(std::string(COLD_FLAG).size());
    ColdFigure figure;
    if (what == "launch") figure = coldLaunch();
    else if (what == "map-entry") figure = mapEntry();
    else if (what == "map-frame:near" || what == "map-frame:far") figure = mapFrame(what == "map-frame:far");
    else if (what.rfind("puzzle-entry:", 0) == 0) figure = puzzleEntry(what.substr(13));
    else if (what.rfind("region:", 0) == 0) figure = coldRegion(RegionType::Type(std::atoi(what.c_str() + 7)));
    if (figure.wallMicros < 0) _exit(1);
    const std::string text = std::to_string(figure.wallMicros) + " " + std::to_string(figure.cpuMicros);
    if (write(FIGURE_FD, text.data(), text.size()) != ssize_t(text.size())) _exit(1);
    _exit(0);
}

}  // namespace gfbench
