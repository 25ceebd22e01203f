// --map: a new game's map on screen from a script: the first popup closed, a walk, the
// welcome beside the start puzzle closed, and a tap on the puzzle that leads into its scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "launch/NativeEntries.h"
#include "support/GameTest.h"

namespace {

const HostEnvironment ENV{"/xdg", "/home/p", "", "/src"};

TEST(MapOption, IsAFlagTheHelpNames) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--map"}, ENV, options, error)) << error;
    EXPECT_TRUE(options.map);
    EXPECT_NE(hostUsage().find("--map"), std::string::npos);
}

class MapRun : public gftest::GameTest {};

// Design points, y up, on the default 1136 x 640 frame (568 x 320): the camera centres the
// player at (294, 162); the start puzzle lies one row north of it.
constexpr const char* WALK_INTO_THE_PUZZLE =
    "wait 90\n"
    "tap 284 77\n"      // the welcome's tap to continue
    "wait 30\n"
    "tap 182 162\n"     // two cells west
    "wait 90\n"
    "tap 406 162\n"     // back beside the puzzle: the unexplored-locations hint
    "wait 90\n"
    "tap 284 77\n"
    "wait 40\n"
    "tap 294 196\n"     // the puzzle
    "wait 150\n";

TEST_F(MapRun, ANewGamesMapWalksAndLeadsIntoAPuzzle) {
    const auto base = std::filesystem::temp_directory_path() / ("gf_host_map_" + std::to_string(getpid()));
    std::filesystem::create_directories(base);
    const auto script = base / "walk.txt";
    std::ofstream(script) << WALK_INTO_THE_PUZZLE;
    HostOptions options;
    options.dataDir = (base / "data").string();
    options.assetsDir = gftest::sourcePath("");
    options.scriptPath = script.string();
    options.map = true;

    eng::LogCapture capture;
    EXPECT_EQ(runHost(options), 0);
    NativeEntries::shutdownForTests();
    EXPECT_TRUE(capture.contains("Host: a new game's map is shown"));
    EXPECT_TRUE(capture.contains("******* GAME SAVED *******"));
    EXPECT_TRUE(std::filesystem::exists(base / "data" / "slot_0_main.xml"));
    EXPECT_TRUE(capture.contains("Transition Type: 0"));
    EXPECT_TRUE(capture.contains("unscheduled PuzzleScreen update")) << "the puzzle scene was shown and left";
    EXPECT_FALSE(capture.contains("no game hub with a puzzle"));
    std::filesystem::remove_all(base);
}

}  // namespace
