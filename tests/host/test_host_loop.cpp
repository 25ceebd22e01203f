// The host loop: script steps reach the touch dispatcher and the back key in design points,
// frames are counted, "quit" and --frames stop the run, and a whole run prepares the engine.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/NineSliceSprite.h"
#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "frame/kit/RefHolder.h"
#include "frame/util/ZelbarTime.h"
#include "host/TouchPixels.h"
#include "launch/AppDelegate.h"
#include "launch/NativeEntries.h"
#include "support/GameTest.h"

using namespace eng;

namespace {

// A full-screen layer that records touches and the back key with the frame they came in.
class ProbeLayer : public Layer {
public:
    static ProbeLayer* make() {
        auto* layer = new ProbeLayer;
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool handleTouchBegan(Touch* t, Event*) override { return record("down", t), true; }
    void handleTouchMoved(Touch* t, Event*) override { record("move", t); }
    void handleTouchEnded(Touch* t, Event*) override { record("up", t); }
    void onBackKey() override { events.push_back("back@" + frame()); }
    std::vector<std::string> events;

private:
    static std::string frame() { return std::to_string(Director::getInstance()->getTotalFrames()); }
    void record(const char* what, Touch* t) {
        events.push_back(std::string(what) + " " + std::to_string(int(t->getLocation().x)) + "," +
                         std::to_string(int(t->getLocation().y)) + "@" + frame());
    }
};

class HostLoop : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* scene = Scene::create();
        probe = ProbeLayer::make();
        scene->addChild(probe);
        Director::getInstance()->runWithScene(scene);
        gftest::stepFrames(1);
    }
    HostLoopResult play(const std::string& script, int limit = HostOptions::NO_FRAME_LIMIT) {
        return runHostLoop(expandScript(parseInputScript(script).commands), limit);
    }
    ProbeLayer* probe = nullptr;
};

}  // namespace

TEST_F(HostLoop, StepsArriveInOrderOneFrameApart) {
    HostLoopResult result = play("tap 10 20\nstroke 0 0 5 0 5 5\nback\nwait 3");
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down 10,20@1", "up 10,20@1", "down 0,0@2", "move 5,0@3",
                                                       "move 5,5@4", "up 5,5@5", "back@6"}));
    EXPECT_EQ(result.frames, 1 + 4 + 1 + 3);
    EXPECT_FALSE(result.quitByScript);
}

// The run plays a script's commands expanded one at a time: the same events on the same
// frames as the whole expansion, for a limit that cuts a wait short and for a quit.
TEST_F(HostLoop, CommandsExpandedAsTheyComeUpPlayAsTheWholeExpansion) {
    const std::string script = "tap 10 20\nstroke 0 0 5 0 5 5\nwait 2\nback\nwait 3\nquit\ntap 1 1";
    // The events with their frames counted from where the run began.
    auto playedFrom = [&](auto&& run) {
        probe->events.clear();
        const int start = int(Director::getInstance()->getTotalFrames());
        const HostLoopResult result = run();
        std::vector<std::string> events;
        for (const std::string& event : probe->events) {
            const size_t at = event.rfind('@');
            events.push_back(event.substr(0, at + 1) + std::to_string(std::stoi(event.substr(at + 1)) - start));
        }
        return std::make_pair(result, events);
    };
    for (int limit : {HostOptions::NO_FRAME_LIMIT, 7}) {
        SCOPED_TRACE(limit);
        const auto whole = playedFrom([&] { return play(script, limit); });
        const auto lazy = playedFrom([&] { return runHostLoop(parseInputScript(script).commands, limit); });
        EXPECT_EQ(lazy.second, whole.second);
        EXPECT_FALSE(lazy.second.empty());
        EXPECT_EQ(lazy.first.frames, whole.first.frames);
        EXPECT_EQ(lazy.first.quitByScript, whole.first.quitByScript);
    }
}

TEST_F(HostLoop, QuitStopsAtOnce) {
    HostLoopResult result = play("wait 2\nquit\ntap 1 1");
    EXPECT_TRUE(result.quitByScript);
    EXPECT_EQ(result.frames, 2);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(HostLoop, FrameLimitCutsTheScriptShortOrRunsOnAfterIt) {
    EXPECT_EQ(play("wait 100", 5).frames, 5);
    EXPECT_EQ(play("tap 1 1", 4).frames, 4);
    EXPECT_EQ(play("", HostOptions::NO_FRAME_LIMIT).frames, 0);
}

TEST_F(HostLoop, EndedDirectorStopsTheLoop) {
    Director::getInstance()->end();
    EXPECT_EQ(play("", 10).frames, 0);
}

// Whole runs: GameTest drops the application object and whatever else a run leaves.
class HostRun : public gftest::GameTest {};

// A process launches the game once; each run here is a launch of its own.
static int runHostOnce(const HostOptions& options) {
    int code = runHost(options);
    NativeEntries::shutdownForTests();
    return code;
}

TEST_F(HostRun, PreparesTheEngineRunsAndTearsDown) {
    const auto base = std::filesystem::temp_directory_path() / ("gf_host_run_" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    const auto script = base / "script.txt";
    std::filesystem::create_directories(base);
    std::ofstream(script) << "wait 2\ntree\nnot a command\n";
    HostOptions options;
    options.frameWidth = 1024;
    options.frameHeight = 600;
    options.scriptPath = script.string();
    options.dataDir = (base / "data" / "glimmerfold").string();
    options.assetsDir = gftest::sourcePath("");
    options.printTree = true;

    LogCapture capture;
    EXPECT_EQ(runHostOnce(options), 0);
    EXPECT_TRUE(std::filesystem::is_directory(options.dataDir));
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), options.dataDir);
    // The script's tree and the final one, each from its root at the origin (by then the title
    // has routed, so the root may be the fade into the next screen).
    EXPECT_GE(capture.count("pos=(0, 0)"), 2u);
    EXPECT_TRUE(capture.contains("Script line 3: "));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);  // torn down

    options.scriptPath = (base / "missing.txt").string();
    EXPECT_EQ(runHostOnce(options), 1);
    EXPECT_TRUE(capture.contains("Cannot read the script"));
    std::filesystem::remove_all(base);
}

// The host starts the game as the Java side does: the renderer's first initialisation makes
// the one view, of the frame size, and the one application object; the clock is the frames'.
TEST_F(HostRun, TheGameMakesTheOneViewAtItsRendererInitialisation) {
    HostOptions options;
    options.frameWidth = 1334;
    options.frameHeight = 750;
    options.frames = 60;
    options.dataDir = (std::filesystem::temp_directory_path() / ("gf_host_view_" + std::to_string(getpid()))).string();
    float secondsAtTheEnd = -1;
    options.assetsDir = gftest::sourcePath("");
    std::string viewName;
    Size frame;
    bool application = false;
    runHost(options, [&](const HostOptions&) {
        GLView* view = Director::getInstance()->getOpenGLView();
        if (view) {
            viewName = view->getViewName();
            frame = view->getFrameSize();
        }
        application = AppDelegate::_instance != nullptr;
        HostLoopHooks hooks;
        hooks.afterRun = [&] { secondsAtTheEnd = ZelbarTime::getSeconds(); };
        return hooks;
    });
    std::filesystem::remove_all(options.dataDir);
    EXPECT_EQ(viewName, "Glimmerfold");
    EXPECT_EQ(frame, Size(1334, 750));
    EXPECT_TRUE(application);
    // A fixed-step run times itself by its frames: 60 of them are one second, on any machine.
    EXPECT_EQ(secondsAtTheEnd, 1.0f);
}

struct PixelCase {
    Vec2 design;
    Vec2 pixels;  // origin top left, as a finger's
};

// Script points become the frame pixels a finger would touch (a 1136x640 frame over 568x320).
TEST(TouchPixels, DesignPointsBecomeFramePixelsFromTheTop) {
    kit::RefHolder<GLView> holder(GLView::create("pixels"));
    AutoreleasePool::getInstance().clear();
    GLView* view = holder.get();
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(568, 320, ResolutionPolicy::NO_BORDER);
    for (PixelCase c : {PixelCase{{0, 0}, {0, 640}}, PixelCase{{100, 50}, {200, 540}}, PixelCase{{568, 320}, {1136, 0}}}) {
        EXPECT_EQ(designToTouchPixels(*view, c.design), c.pixels);
        EXPECT_EQ(view->frameToDesign(designToTouchPixels(*view, c.design)), c.design);
    }
    // A window shown at half the frame size: its pixels count double.
    EXPECT_EQ(windowToTouchPixels(Size(1136, 640), Size(568, 320), Vec2(100, 25)), Vec2(200, 50));
    EXPECT_EQ(windowToTouchPixels(Size(1136, 640), Size(0, 0), Vec2(7, 9)), Vec2(7, 9));
}

TEST_F(HostRun, LayoutOptionShowsTheLayoutAloneAndAMissingOneFailsTheRun) {
    const auto base = std::filesystem::temp_directory_path() / ("gf_host_layout_" + std::to_string(getpid()));
    HostOptions options;
    options.frames = 3;
    options.dataDir = (base / "data").string();
    options.assetsDir = gftest::sourcePath("");
    options.printTree = true;
    options.layoutFile = "AreYouSurePopup.layout";

    LogCapture capture;
    EXPECT_EQ(runHostOnce(options), 0);
    EXPECT_TRUE(capture.contains("eng::LayerColor"));  // the backdrop
    EXPECT_TRUE(capture.contains("eng::ControlButton \"yes\""));  // the popup layout itself

    options.layoutFile = "NoSuchLayout.layout";
    EXPECT_EQ(runHostOnce(options), 1);
    EXPECT_TRUE(capture.contains("Cannot show layout NoSuchLayout.layout: it was not found in the asset folders"));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);  // torn down all the same
    std::filesystem::remove_all(base);
}

TEST_F(HostRun, RegionOptionShowsAGeneratedRegionAndAnUnknownKindFailsTheRunBeforeTheLaunch) {
    const auto base = std::filesystem::temp_directory_path() / ("gf_host_region_" + std::to_string(getpid()));
    HostOptions options;
    options.frames = 2;
    options.dataDir = (base / "data").string();
    options.assetsDir = gftest::sourcePath("");
    options.printTree = true;
    options.regionKind = "Cascaides";

    LogCapture capture;
    EXPECT_EQ(runHostOnce(options), 0);
    EXPECT_TRUE(capture.contains("Tile Generation Time"));
    EXPECT_TRUE(capture.contains("eng::LabelTTF"));  // the border names and the place labels

    options.regionKind = "Atlantis";
    LogCapture failing;
    EXPECT_EQ(runHostOnce(options), 1);
    EXPECT_EQ(failing.gameLog(), "Cannot show region Atlantis: no region kind has that name\n");
    std::filesystem::remove_all(base);
}

TEST_F(HostRun, AResourceRootWithoutAssetsFailsTheRunBeforeTheLaunch) {
    const auto base = std::filesystem::temp_directory_path() / ("gf_host_assets_" + std::to_string(getpid()));
    std::filesystem::create_directories(base);
    HostOptions options;
    options.frames = 2;
    options.dataDir = (base / "data").string();
    options.assetsDir = base.string();
    LogCapture capture;
    EXPECT_EQ(runHostOnce(options), 1);
    EXPECT_EQ(capture.gameLog(),
              "Cannot start: the resource root " + base.string() + " holds no assets/ folder (see --assets)\n");
    std::filesystem::remove_all(base);
}

// --sound-journal: the loader's calls and each frame's pumps reach the file in the order made; a
// file that cannot be written fails the run.
TEST_F(HostRun, TheSoundJournalFileHoldsEveryCallInOrder) {
    const auto base = std::filesystem::temp_directory_path() / ("gf_host_journal_" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    HostOptions options;
    options.frames = 30;
    options.dataDir = (base / "data").string();
    options.assetsDir = gftest::sourcePath("");
    options.soundJournalPath = (base / "journal.txt").string();
    EXPECT_EQ(runHostOnce(options), 0);
    std::ifstream in(options.soundJournalPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("create ", 0), 0u) << lines.front();
    // The title pumps the sound engine each frame once the loader is done.
    EXPECT_GE(std::count(lines.begin(), lines.end(), "update"), 20);

    options.soundJournalPath = (base / "no-folder" / "journal.txt").string();
    LogCapture capture;
    EXPECT_EQ(runHostOnce(options), 1);
    EXPECT_TRUE(capture.contains("Cannot write the sound journal"));
    std::filesystem::remove_all(base);
}

TEST_F(HostLoop, TypedTextGoesToTheFocusedEditBoxAndIsLoggedWithoutOne) {
    LogCapture capture;
    play("type nobody");
    EXPECT_TRUE(capture.contains("no edit box has the focus"));

    auto* box = EditBox::create(Size(100, 20), NineSliceSprite::create("field.png"));
    Director::getInstance()->getRunningScene()->addChild(box);
    box->openKeyboard();
    play("type Hana\nreturn");
    EXPECT_STREQ(box->getText(), "Hana");
    EXPECT_EQ(EditBox::focused(), nullptr);  // return closes the keyboard
}
