// --room: a new game's haven room opened by the host: the names it takes, the meditation room
// played from a script (a purchase asked, a second one not, back to the haven), and the
// library's shelf panned by a drag and an ability asked for by a tap, through the recognisers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "launch/NativeEntries.h"
#include "game/abilities/Ability.h"
#include "screens/HavenScreen.h"
#include "screens/LibraryScreen.h"
#include "support/GameTest.h"

namespace {

const HostEnvironment ENV{"/xdg", "/home/p", "", "/src"};

TEST(RoomOption, TakesTheNameOfARoomTheHelpNames) {
    struct Case {
        const char* value;
        bool accepted;
    };
    for (const Case& c : {Case{"meditation", true}, Case{"library", true}, Case{"Meditation", false}, Case{"spire", false}, Case{"", false},
                          Case{"meditation ", false}}) {
        SCOPED_TRACE(c.value);
        HostOptions options;
        std::string error;
        EXPECT_EQ(parseHostOptions({"--room", c.value}, ENV, options, error), c.accepted) << error;
        if (c.accepted) EXPECT_EQ(options.room, c.value);
        else EXPECT_NE(error.find("--room"), std::string::npos);
    }
    EXPECT_NE(hostUsage().find("--room NAME"), std::string::npos);
}

class RoomRun : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        base = std::filesystem::temp_directory_path() / ("gf_host_room_" + std::to_string(getpid()));
        std::filesystem::create_directories(base);
    }
    void TearDown() override {
        std::filesystem::remove_all(base);
        GameTest::TearDown();
    }
    HostOptions options(const std::string& room, const std::string& script) {
        std::ofstream(base / "script.txt") << script;
        HostOptions o;
        o.dataDir = (base / "data").string();
        o.assetsDir = gftest::sourcePath("");
        o.scriptPath = (base / "script.txt").string();
        o.room = room;
        return o;
    }
    std::filesystem::path base;
};

// Design points on the default frame: the knowledge and endurance plates, the back button.
constexpr const char* KNOWLEDGE = "tap 300 200\n";
constexpr const char* ENDURANCE = "tap 300 145\n";
constexpr const char* BACK = "tap 50 28\n";

TEST_F(RoomRun, TheMeditationRoomAsksOnceThenLeadsBackToTheHaven) {
    const std::string script = "wait 20\n" + std::string(KNOWLEDGE) + "wait 10\n" + ENDURANCE + "wait 10\n" + BACK +
                               "wait 30\n";
    bool havenShown = false;
    eng::LogCapture capture;
    EXPECT_EQ(runHost(options("meditation", script),
                      [&](const HostOptions&) {
                          HostLoopHooks hooks;
                          hooks.afterRun = [&havenShown] {
                              if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
                                  for (eng::Node* child : scene->getChildren())
                                      havenShown = havenShown || dynamic_cast<HavenScreen*>(child);
                          };
                          return hooks;
                      }),
              0);
    NativeEntries::shutdownForTests();
    EXPECT_TRUE(capture.contains("Host: the meditation of haven 1 is shown"));
    // A new player has no attribute points; the endurance plate asks nothing while it waits.
    EXPECT_EQ(capture.count("MeditationScreen: asks"), 1u);
    EXPECT_TRUE(capture.contains("MeditationScreen: asks \"You don't have 1 Attribute Points for 1 knowledge\""));
    EXPECT_TRUE(havenShown);
}

// Design points on the default frame: along the library's shelf, and an icon on it.
constexpr const char* PAN_LEFT = "stroke 500 156 480 156 460 156 440 156 420 156 400 156\n";
constexpr const char* SHELF_ICON = "tap 296 150\n";  // the second icon, once panned

TEST_F(RoomRun, TheLibrarysShelfPansUnderADragAndATapAsksForAnAbility) {
    const std::string script = "wait 20\n" + std::string(PAN_LEFT) + "wait 10\n" + SHELF_ICON + "wait 10\n";
    float offset = 1;
    std::string selected;
    eng::LogCapture capture;
    HostOptions cazmir = options("library", script);
    cazmir.haven = WorldTileTypes::CAZMIR_OUTPOST;  // ten abilities on its list
    EXPECT_EQ(runHost(cazmir,
                      [&](const HostOptions&) {
                          HostLoopHooks hooks;
                          hooks.afterRun = [&] {
                              if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
                                  for (eng::Node* child : scene->getChildren())
                                      if (auto* room = dynamic_cast<LibraryScreen*>(child)) {
                                          offset = room->getScrollOffset();
                                          if (room->getSelectedAbility()) selected = room->getSelectedAbility()->getName();
                                      }
                          };
                          return hooks;
                      }),
              0);
    NativeEntries::shutdownForTests();
    EXPECT_TRUE(capture.contains("Host: the library of haven 10 is shown"));
    // A hundred points to the left, four tenths of it on the shelf.
    EXPECT_FLOAT_EQ(offset, -40);
    EXPECT_EQ(selected, "EROSION") << "the second icon, where the pan brought it";
    EXPECT_TRUE(capture.contains("LibraryScreen: asks \"You don't have "));
}

}  // namespace
