// The host's command line: each option, the defaults from the environment, and bad input.
#include <filesystem>

#include <gtest/gtest.h>

#include "host/HostOptions.h"

namespace {
// Four strings, in the order the tests below rely on: the base for the data folder, the home
// folder, the program's folder and the fallback for the assets. The third is empty here, so the
// assets come from "/src".
const HostEnvironment ENV{"/xdg", "/home/p", "", "/src"};
}

TEST(HostOptions, DefaultsWithoutArguments) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({}, ENV, options, error));
    EXPECT_EQ(options.frameWidth, 1136);
    EXPECT_EQ(options.frameHeight, 640);
    // The first field wins over the home folder, which is set in ENV too; "glimmerfold" is
    // appended to it.
    EXPECT_EQ(options.dataDir, "/xdg/glimmerfold");
    EXPECT_EQ(options.assetsDir, "/src");
    EXPECT_EQ(options.frameLimit(), HostOptions::FRAMES_WITHOUT_SCRIPT);
    EXPECT_FALSE(options.printTree);
}

TEST(HostOptions, EveryOption) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--frame", "2048x1536", "--frames", "12", "--script", "walk.txt", "--print-tree",
                                  "--data-dir", "/tmp/d", "--assets", "/opt/g"},
                                 ENV, options, error))
        << error;
    EXPECT_EQ(options.frameWidth, 2048);
    EXPECT_EQ(options.frameHeight, 1536);
    // A given frame count outranks the script: --script alone would lift the limit, but with
    // --frames 12 beside it the run still stops at 12.
    EXPECT_EQ(options.frameLimit(), 12);
    EXPECT_EQ(options.scriptPath, "walk.txt");
    EXPECT_TRUE(options.printTree);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.assetsDir, "/opt/g");
}

TEST(HostOptions, TheRegionViewTakesAKindAndAZoom) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--region", "Fraust", "--region-zoom", "0.5"}, ENV, options, error)) << error;
    EXPECT_EQ(options.regionKind, "Fraust");
    EXPECT_FLOAT_EQ(options.regionZoom, 0.5f);
    // One value for each way to be refused: zero, negative, too large, and not a number.
    for (const char* zoom : {"0", "-1", "5", "wide"}) {
        EXPECT_FALSE(parseHostOptions({"--region-zoom", zoom}, ENV, options, error)) << zoom;
    }
    EXPECT_NE(hostUsage().find("--region KIND"), std::string::npos);
}

TEST(HostOptions, TheConversationViewTakesAConversationByItsName) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--conversation", "DialogP1"}, ENV, options, error)) << error;
    EXPECT_EQ(options.conversation, "DialogP1");
    // "DialogZ" has the same prefix as the accepted "DialogP1" and is still refused, so the prefix
    // alone does not make a name valid.
    for (const char* name : {"DialogZ", "dialoga"}) {
        EXPECT_FALSE(parseHostOptions({"--conversation", name}, ENV, options, error)) << name;
        EXPECT_NE(error.find("--conversation wants the name of a conversation"), std::string::npos) << error;
    }
    EXPECT_NE(hostUsage().find("--conversation NAME"), std::string::npos);
}

TEST(HostOptions, AScriptWithoutFramesRunsUntilItEnds) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--script", "s.txt"}, ENV, options, error));
    EXPECT_EQ(options.frameLimit(), HostOptions::NO_FRAME_LIMIT);
}

// The help says how long each kind of run lasts, a window's without a script included.
TEST(HostOptions, TheHelpSaysHowLongARunLasts) {
    // 600 frames in 10 s means 60 frames a second. The wording is matched literally, so a change
    // to these numbers or phrases in the help has to be made here too.
    const std::string usage = hostUsage();
    EXPECT_NE(usage.find("600 frames (10 s) with no script"), std::string::npos);
    EXPECT_NE(usage.find("window, with or without a script, until the window is closed"), std::string::npos);
}

TEST(HostOptions, BadArguments) {
    // Covers a size with one number, a zero width, letters for numbers, options missing their
    // value, a negative and a worded count, and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--frame", "1136"},  {"--frame", "0x640"},  {"--frame", "axb"}, {"--frame"},
        {"--frames", "-1"},   {"--frames", "ten"},   {"--script"},       {"--fullscreen"},
    };
    for (const auto& args : bad) {
        // Reads args[0] unchecked, so a row needs at least one string; the second is added only
        // when present.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        // Fresh for every row: a message left from the row before would otherwise satisfy the
        // check that error is not empty.
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parseHostOptions(args, ENV, options, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostOptions, DataDirFallsBackToHomeAndAssetsToTheProgramFolder) {
    EXPECT_EQ(defaultDataDir({"", "/home/p", "", ""}), "/home/p/.local/share/glimmerfold");
    const auto programDir = std::filesystem::temp_directory_path() / "gf_host_options_prog";
    // The "assets" subfolder makes the program's folder qualify, yet the result expected is the
    // folder that contains it, not the subfolder.
    std::filesystem::create_directories(programDir / "assets");
    EXPECT_EQ(defaultAssetsDir({"", "", programDir.string(), "/src"}), programDir.string());
    // With the folder gone, the same four strings must now give "/src", so the answer depends on
    // the disk and not only on the strings.
    std::filesystem::remove_all(programDir);
    EXPECT_EQ(defaultAssetsDir({"", "", programDir.string(), "/src"}), "/src");
}

TEST(HostOptions, AVisitedVillageGoesWithAShownPuzzle) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--puzzle", "pathfinding:3", "--visited-village"}, ENV, options, error)) << error;
    EXPECT_TRUE(options.visitedVillage);
    // options was last filled by a parse that had a puzzle, and the call must still fail: the rule
    // looks at the arguments of this call, not at what an earlier one left behind.
    EXPECT_FALSE(parseHostOptions({"--visited-village"}, ENV, options, error));
    EXPECT_EQ(error, "--visited-village goes with --puzzle");
    EXPECT_NE(hostUsage().find("--visited-village"), std::string::npos);
}
