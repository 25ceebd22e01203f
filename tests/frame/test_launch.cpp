// The launch through the first renderer initialisation, a later initialisation (lost
// graphics context) and the background and foreground reactions.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "launch/AppDelegate.h"
#include "frame/audio/AudioStatic.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/values/Debug.h"
#include "frame/bridge/FileReader.h"
#include "launch/NativeEntries.h"
#include "frame/values/Notifications.h"
#include "frame/bridge/PlatformServices.h"
#include "frame/util/ZelbarTime.h"
#include "game/save/WebSystem.h"
#include "puzzle/kinds/PuzzleBuildSwitches.h"
#include "puzzlescene/input/Draw.h"
#include "screens/DialogueScreen.h"
#include "screens/SlideshowScreen.h"
#include "support/GameTest.h"
#include "world/MapBuildSwitches.h"

namespace {

// Records each notification it gets, with whether the frame loop was running at that moment.
class Recorder : public eng::Ref {
public:
    struct Seen {
        std::string name;
        bool loopRunning;
    };
    std::vector<Seen> seen;

    explicit Recorder(const char* name) : _name(name) {
        eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(Recorder::onNotification), name);
    }
    // The tests keep recorders on the stack, so they must unregister before they die or the centre
    // could call a dead object.
    ~Recorder() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

private:
    std::string _name;
    // The loop state is read inside the handler, because it may have changed by the time the test
    // looks.
    void onNotification(eng::Ref*) { seen.push_back({_name, eng::Director::getInstance()->isAnimating()}); }
};

// GameTest drops the application object, the sound manager the title scene may have started,
// the installed services and the clock source around each test.
class LaunchTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::gl::clearJournal();
        // A folder that the launch must throw away; the search-path test checks that it is gone.
        eng::FileUtils::getInstance()->setSearchPaths({"stale/folder"});
    }

    static eng::GLView* view() { return eng::Director::getInstance()->getOpenGLView(); }
    // The engine's search paths without the trailing "/" it adds to each folder.
    static std::vector<std::string> searchPaths() {
        std::vector<std::string> folders = eng::FileUtils::getInstance()->getSearchPaths();
        // The empty check comes first because back() on an empty string is undefined.
        for (auto& folder : folders)
            if (!folder.empty() && folder.back() == '/') folder.pop_back();
        return folders;
    }
};

struct HdCase {
    int width, height;
    bool hd;
    float scale;
};

// Joins the launch fixture to the parameter, so each case gets its own SetUp and TearDown and no
// application is left from the case before.
class LaunchHdRule : public LaunchTest, public ::testing::WithParamInterface<HdCase> {};

TEST_P(LaunchHdRule, HdFolderAndContentScaleOnlyAbove480Pixels) {
    const HdCase& c = GetParam();
    NativeEntries::rendererInit(c.width, c.height);
    ASSERT_FALSE(searchPaths().empty());
    // Comparing two bools checks both ways: the HD folder must lead at 481 and must not lead at
    // 480.
    EXPECT_EQ(searchPaths()[0] == "assets/layoutResources/HD_Resources", c.hd);
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getContentScaleFactor(), c.scale);
}

// The two widths sit on either side of the limit: 480 keeps scale 1, 481 gets scale 2. The case
// name uses just the width, so a further case needs a width of its own.
INSTANTIATE_TEST_SUITE_P(FrameWidths, LaunchHdRule,
                         ::testing::Values(HdCase{480, 320, false, 1}, HdCase{481, 320, true, 2}),
                         [](const auto& info) { return std::to_string(info.param.width); });

struct DesignCase {
    int width, height;
    float designWidth, designHeight;
};

class LaunchDesignResolution : public LaunchTest, public ::testing::WithParamInterface<DesignCase> {};

TEST_P(LaunchDesignResolution, FollowsTheScreenShapeWithNoBorder) {
    const DesignCase& c = GetParam();
    NativeEntries::rendererInit(c.width, c.height);
    EXPECT_EQ(view()->getDesignResolutionSize(), eng::Size(c.designWidth, c.designHeight));
    EXPECT_EQ(view()->getResolutionPolicy(), eng::ResolutionPolicy::NO_BORDER);
}

// The expected width is not simply the frame scaled to 320 high: 1280 x 800 gives 512 that way,
// but 1024 x 600 would give about 546 and expects 568. The 2048 x 1536 frame is the one case with
// another height: a quarter of its size on both axes, 512 x 384.
INSTANTIATE_TEST_SUITE_P(Frames, LaunchDesignResolution,
                         ::testing::Values(DesignCase{2048, 1536, 512, 384}, DesignCase{1334, 750, 569, 320},
                                           DesignCase{1280, 720, 568, 320}, DesignCase{1024, 600, 568, 320},
                                           DesignCase{960, 640, 480, 320}, DesignCase{1280, 800, 512, 320},
                                           DesignCase{1280, 768, 534, 320}),
                         [](const auto& info) {
                             // A test name may hold letters, digits and underscores, hence the
                             // plain x between the numbers.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(LaunchTest, SearchPathsReplaceTheOldListAndRunInTheFixedOrder) {
    NativeEntries::rendererInit(1136, 640);
    const std::vector<std::string> paths = searchPaths();
    // The groups add up to 1 + 2 + 89 + 137 = 229; a stale folder kept in the list would make it
    // 230.
    ASSERT_EQ(paths.size(), 229u);  // HD, 2 leading, 1 + 88 published, 1 + 136 layout folders
    // The frame is 1136 wide, above 480, so the HD folder is expected in front.
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 5),
              (std::vector<std::string>{"assets/layoutResources/HD_Resources", "assets/AudioAssets", "assets/fonts",
                                        "assets/Published/Published_Android",
                                        "assets/Published/Published_Android/Abilities"}));
    // The match is on the whole string, so the HD folder at the front is not mistaken for the
    // root. The entries on either side then pin the seam: the last published folder before it, the
    // first layout subfolder after it.
    auto layoutRoot = std::find(paths.begin(), paths.end(), "assets/layoutResources");
    ASSERT_NE(layoutRoot, paths.end());
    EXPECT_EQ(*(layoutRoot - 1), "assets/Published/Published_Android/TitleScreenResources");
    EXPECT_EQ(*(layoutRoot + 1), "assets/layoutResources/Abilities");
    EXPECT_EQ(paths[paths.size() - 2], "assets/layoutResources/SaveSlotScreen");
    EXPECT_EQ(paths.back(), "assets/layoutResources/TitleScreenResources");
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "stale/folder"), paths.end());
}

TEST_F(LaunchTest, LaunchSetsTheEngineUpAndShowsTheTitleScene) {
    // Starts from a value other than 0, so the check below can tell a reset from a counter that
    // was never touched.
    Debug::NB_GAME_OBJECTS = 7;
    int64_t clock = 40000;
    PlatformServices services;
    // The lambda reads clock by reference, so the test moves time by assigning to it. The table
    // must be installed before rendererInit, because the launch takes its start time from it.
    services.elapsedRealtimeMs = [&] { return clock; };
    PlatformServices::install(services);

    NativeEntries::rendererInit(1136, 640);
    eng::Director::getInstance()->mainLoop(1.0f / 60);

    auto* director = eng::Director::getInstance();
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, 0);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(ZelbarTime::_initTime, 40000);
    clock = 41500;
    // 41500 - 40000 = 1500 ms, read as 1.5 s.
    EXPECT_FLOAT_EQ(ZelbarTime::getSeconds(), 1.5f);
    EXPECT_NE(director->getRunningScene(), nullptr);
    EXPECT_NE(AppDelegate::_instance, nullptr);
}

TEST_F(LaunchTest, TheSaveUploadGetsTheIdentifierAndBuildNumberTheApplicationHolds) {
    NativeEntries::rendererInit(1136, 640);
    // The launch must have set this hook; the assertion stops the test before an unset one is
    // called.
    ASSERT_TRUE(WebSystem::appValues);
    EXPECT_EQ(WebSystem::appValues().deviceIdentifier, "");
    AppDelegate::_instance->setDeviceIdentifier("device-7");
    AppDelegate::_instance->setBuildNumber("311");
    // The setters ran after the launch and the hook still gives their values, so it must read the
    // application when called and not keep a copy from the launch.
    EXPECT_EQ(WebSystem::appValues().deviceIdentifier, "device-7");
    EXPECT_EQ(WebSystem::appValues().buildNumber, "311");
    // These two checks compare values, so unlike the pointer pairs in the switch test below they
    // do not show that both names share one object.
    EXPECT_EQ(AppDelegate::USE_EMBEDDED_SAVE_DATA, SaveBuildSwitches::USE_EMBEDDED_SAVE_DATA);
    EXPECT_EQ(AppDelegate::UPLOAD_SAVE_FILE_TO_CLOUD, SaveBuildSwitches::UPLOAD_SAVE_FILE_TO_CLOUD);
}

// Each switch of the launch's list that a lower floor reads is that floor's own switch, not a
// second constant of the same value: turning it on where it is defined reaches every reader.
TEST(LaunchSwitches, TheListNamesTheSwitchesTheFloorsRead) {
    struct Pair {
        const char* name;
        const bool* inList;
        const bool* readBy;
    };
    // The pairs hold addresses, because two separate constants that are both false would pass a
    // comparison of values. ALLOW_SKIPPING appears twice because two screens read the one entry.
    const Pair pairs[] = {
        {"HIDE_MAP_SHIT_FOR_SCREENSHOTS", &AppDelegate::HIDE_MAP_SHIT_FOR_SCREENSHOTS,
         &MapBuildSwitches::HIDE_MAP_SHIT_FOR_SCREENSHOTS},
        {"HIDE_FOG_OF_WAR", &AppDelegate::HIDE_FOG_OF_WAR, &MapBuildSwitches::HIDE_FOG_OF_WAR},
        {"FORCE_STORMS", &AppDelegate::FORCE_STORMS, &MapBuildSwitches::FORCE_STORMS},
        {"MAP_DEBUG", &AppDelegate::MAP_DEBUG, &MapBuildSwitches::MAP_DEBUG},
        {"FORCE_SPECIAL_REWARD", &AppDelegate::FORCE_SPECIAL_REWARD, &PuzzleBuildSwitches::FORCE_SPECIAL_REWARD},
        {"ALLOW_DIAGONAL_DRAWING", &AppDelegate::ALLOW_DIAGONAL_DRAWING, &Draw::ALLOW_DIAGONAL_DRAWING},
        {"ALLOW_SKIPPING (dialogue)", &AppDelegate::ALLOW_SKIPPING, &DialogueScreen::ALLOW_SKIPPING},
        {"ALLOW_SKIPPING (slideshow)", &AppDelegate::ALLOW_SKIPPING, &SlideshowScreen::ALLOW_SKIPPING},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(pair.inList, pair.readBy) << pair.name;
        // Each listed switch must also be off, so one left turned on fails here.
        EXPECT_FALSE(*pair.inList) << pair.name;
    }
}

TEST_F(LaunchTest, LaterInitialisationOnlyRecreatesTheGraphicsContext) {
    NativeEntries::rendererInit(1136, 640);
    // After this turn the title is the running scene, and its pointer can be kept for the
    // comparison below.
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    AppDelegate* application = AppDelegate::_instance;
    eng::Scene* title = eng::Director::getInstance()->getRunningScene();
    unsigned reloads = eng::TextureCache::getInstance()->getReloadCount();
    // Clearing here, and registering the recorder after the first initialisation, leaves just the
    // second one's graphics calls and notifications to be checked.
    eng::gl::clearJournal();
    Recorder recorder(Notifications::EVENT_COME_TO_FOREGROUND);

    NativeEntries::rendererInit(1136, 640);
    eng::Director::getInstance()->mainLoop(1.0f / 60);

    EXPECT_EQ(AppDelegate::_instance, application);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), title);
    // A queued scene would mean that the second initialisation had started another title.
    EXPECT_EQ(eng::Director::getInstance()->getNextScene(), nullptr);
    EXPECT_EQ(eng::TextureCache::getInstance()->getReloadCount(), reloads + 1);
    ASSERT_EQ(recorder.seen.size(), 1u);
    const auto& journal = eng::gl::journal();
    // With at least four entries, the three compared from the front and the last one are different
    // entries.
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
              (std::vector<std::string>{"invalidateStateCache", "reloadDefaultShaders", "initPrimitives"}));
    // rfind from position 0 is a prefix test, so the entry may carry more text after the name.
    EXPECT_EQ(journal.back().rfind("setGLDefaultValues", 0), 0u) << journal.back();
}

TEST_F(LaunchTest, BackgroundStopsTheLoopBeforeTellingAndForegroundRestartsItBefore) {
    NativeEntries::rendererInit(1136, 640);
    Recorder background(Notifications::APP_DID_ENTER_BACKGROUND);
    Recorder foreground(Notifications::APP_WILL_ENTER_FOREGROUND);
    auto* director = eng::Director::getInstance();

    NativeEntries::onPause();  // no sound manager yet: the sound steps are skipped
    // The count is taken while paused: a render now must leave it alone, and the render after
    // onResume must raise it by exactly one.
    unsigned frames = director->getTotalFrames();
    NativeEntries::render();
    EXPECT_EQ(director->getTotalFrames(), frames);
    NativeEntries::onResume();
    NativeEntries::render();

    ASSERT_EQ(background.seen.size(), 1u);
    // The loop must already be stopped when listeners hear of the background, and already running
    // when they hear of the foreground, so a handler sees the new state in both cases.
    EXPECT_FALSE(background.seen[0].loopRunning);
    ASSERT_EQ(foreground.seen.size(), 1u);
    EXPECT_TRUE(foreground.seen[0].loopRunning);
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
}

TEST_F(LaunchTest, PauseBeforeTheFirstInitialisationDoesNothing) {
    Recorder background(Notifications::APP_DID_ENTER_BACKGROUND);
    // The fixture has dropped the application, so there is nothing to pause, and the call must
    // return without notifying the recorder.
    NativeEntries::onPause();
    EXPECT_TRUE(background.seen.empty());
}

TEST_F(LaunchTest, DormantHooksStoreAndPrintTheirValue) {
    // An application made directly, without rendererInit, is enough here, since the setters just
    // store and print.
    AppDelegate application;
    eng::LogCapture log;
    application.setOSVersion(9);
    application.setBuildNumber("118");
    application.setDeviceIdentifier("device-1");
    EXPECT_EQ(log.gameLog(), "IOS VERSION: 9\nBUILD NUMBER: 118\nDEVICE IDENTIFIER: device-1\n");
    EXPECT_EQ(application.getBuildNumber(), "118");
}

TEST_F(LaunchTest, PackagedFileIsReadThroughTheSearchPathsAndMissingOneIsEmpty) {
    eng::FileUtils::getInstance()->setSearchPaths({"tests/frame"});
    // The test reads its own source, so the first line of that source must keep its opening words
    // or the prefix check fails.
    std::string text = FileReader::ReadFileInProject("test_launch.cpp", 'r');
    EXPECT_EQ(text.rfind("// The launch through", 0), 0u);
    EXPECT_EQ(FileReader::ReadFileInProject("no_such_file.xml", 'r'), "");
}

}  // namespace
