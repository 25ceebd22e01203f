// The game log, the Android-log stand-in, the failed-check lines and nested captures.
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/Log.h"

using namespace eng;

TEST(Log, GameAndAndroidLinesGoToTheirOwnStreams) {
    LogCapture capture;
    log("score %d", 42);
    androidLog(LogPriority::Warn, "bridge", "Vibrate %s", "now");
    printOut("raw %s", "text");
    // log ends its line with a newline and printOut does not, so "raw text" closes the expected
    // string bare.
    EXPECT_EQ(capture.gameLog(), "score 42\nraw text");
    EXPECT_EQ(capture.androidLog(), "W/bridge: Vibrate now\n");
}

TEST(Log, PriorityLetters) {
    const std::pair<LogPriority, const char*> cases[] = {
        {LogPriority::Verbose, "V/t: m\n"}, {LogPriority::Debug, "D/t: m\n"}, {LogPriority::Info, "I/t: m\n"},
        {LogPriority::Warn, "W/t: m\n"},    {LogPriority::Error, "E/t: m\n"},
    };
    for (const auto& [priority, expected] : cases) {
        // A fresh capture per case keeps earlier lines out, so the comparison is against one line.
        LogCapture capture;
        androidLog(priority, "t", "m");
        EXPECT_EQ(capture.androidLog(), expected);
    }
}

TEST(Log, FailedCheckWritesBothLinesAndGoesOn) {
    LogCapture capture;
    bool after = false;
    // This must be the number of the GF_ASSERT line, so the two lines have to stay next to each
    // other.
    const int line = __LINE__ + 1;
    GF_ASSERT(1 + 1 == 3, "Can't save while a story event is in progress!");
    // Reached only if the failed check neither returns nor aborts.
    after = true;
    EXPECT_TRUE(after);
    EXPECT_EQ(capture.gameLog(), "Assert failed: Can't save while a story event is in progress!\n");
    // TestBody is the function that TEST generates, and the file appears by its base name, without
    // folders.
    const std::string expected = "E/glimmerfold: test_log.cpp function:TestBody line:" + std::to_string(line);
    EXPECT_EQ(capture.androidLog(), expected + "\n");
}

TEST(Log, PassingCheckLogsNothing) {
    LogCapture capture;
    GF_ASSERT(true, "never");
    EXPECT_TRUE(capture.gameLog().empty());
    EXPECT_TRUE(capture.androidLog().empty());
}

TEST(Log, NestedCapturesEachSeeEverythingWhileTheyLive) {
    LogCapture outer;
    log("one");
    {
        LogCapture inner;
        log("two");
        // The inner capture began after "one", so it holds just "two", which the outer capture
        // receives as well.
        EXPECT_EQ(inner.gameLog(), "two\n");
    }
    log("three");
    EXPECT_EQ(outer.gameLog(), "one\ntwo\nthree\n");
}

TEST(Log, CountAndContainsLookInBothStreams) {
    LogCapture capture;
    log("Texture not found: a.png");
    androidLog(LogPriority::Error, "x", "Texture not found: b.png");
    // One match in each stream adds up to 2.
    EXPECT_EQ(capture.count("Texture not found"), 2u);
    EXPECT_TRUE(capture.contains("b.png"));
    capture.clear();
    EXPECT_FALSE(capture.contains("a.png"));
}

TEST(Log, SecondThreadLinesArriveWhole) {
    LogCapture capture;
    constexpr int LINES = 200;
    std::thread loader([] {
        for (int i = 0; i < LINES; ++i) log("loader line");
    });
    for (int i = 0; i < LINES; ++i) log("render line");
    loader.join();
    // Counting waits for join, when both threads are done. The newline is part of the pattern, so
    // a line broken up by the other thread's text would be missing from the count.
    EXPECT_EQ(capture.count("loader line\n"), static_cast<size_t>(LINES));
    EXPECT_EQ(capture.count("render line\n"), static_cast<size_t>(LINES));
}

TEST(Log, BaseNameDropsFolders) {
    EXPECT_STREQ(baseName("/a/b/GameSaves.cpp"), "GameSaves.cpp");
    EXPECT_STREQ(baseName("plain.cpp"), "plain.cpp");
}
