// The game's bridge calls: Java first when a VM is there, else the platform-services table,
// else the failure results; the clock's cached look-up; the vibrate and alert log lines.
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "frame/bridge/GFNative.h"
#include "frame/bridge/JniBridge.h"
#include "frame/bridge/PlatformServices.h"
#include "platform/ScriptedJava.h"
#include "support/GameTest.h"

namespace {

// GameTest drops the clock's cached look-up and the installed services around each test.
class JniBridgeTest : public gftest::GameTest {
protected:
    void SetUp() override {
        // A VM left set by an earlier test would be asked before the services table, so it is
        // cleared here and again in TearDown.
        gfjni::setJavaVM(nullptr);
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        gfjni::setJavaVM(nullptr);
    }
};

// The whole expected line, with its debug prefix and newline, because the tests compare the
// captured log by equality.
std::string bridgeLine(const std::string& message) { return std::string("D/") + gfjni::LOG_TAG + ": " + message + "\n"; }

TEST_F(JniBridgeTest, WithNeitherVmNorServicesEveryCallFailsQuietly) {
    eng::LogCapture log;
    EXPECT_EQ(JniBridge::getElapsedRealtime(), 0);
    EXPECT_EQ(JniBridge::getFilesDir(), "");
    EXPECT_EQ(JniBridge::getExpAPKFilesDir(), "");
    EXPECT_EQ(JniBridge::getDisplayWidth(), 0);
    EXPECT_EQ(JniBridge::getFreeMemorySize(), 0);
    JniBridge::openURL("https://example.invalid");
    GFNative::vibrate(1000);
    GFNative::displayAlert("t", "m", "a", "b");
    EXPECT_EQ(log.gameLog(), "");
    EXPECT_EQ(log.androidLog(), "");
}

TEST_F(JniBridgeTest, DesktopServicesAnswerAndWriteTheDeviceRequestsAsLogLines) {
    PlatformServices::install(PlatformServices::desktop("/tmp/gf_files"));
    eng::LogCapture log;

    EXPECT_EQ(JniBridge::getFilesDir(), "/tmp/gf_files");
    int64_t first = JniBridge::getElapsedRealtime();
    EXPECT_GT(first, 0);
    // Two reads can fall in the same millisecond, so equality is allowed; going backwards is not.
    EXPECT_GE(JniBridge::getElapsedRealtime(), first);
    GFNative::vibrate(1000);
    JniBridge::openURL("https://example.invalid/store");
    GFNative::displayAlert("Title", "Message", "Yes", "No");

    // The button texts are left out of the alert line, and the lines must appear in the order of
    // the calls.
    EXPECT_EQ(log.gameLog(), "Vibrate 1000 ms\nOpen URL: https://example.invalid/store\nAlert: Title | Message\n");
    EXPECT_EQ(JniBridge::getDisplayWidth(), 0);  // not in the desktop table
}

TEST_F(JniBridgeTest, WithAVmTheTableIsNotUsedEvenWhenJavaLacksTheMethod) {
    // Both table entries share this counter, so a result of 0 rules out a fall-back by either
    // call.
    int tableCalls = 0;
    PlatformServices services;
    services.filesDir = [&] { ++tableCalls; return std::string("/from/table"); };
    services.vibrate = [&](long) { ++tableCalls; };
    PlatformServices::install(services);
    ScriptedJava java;
    // The class is still found, so the look-up gets as far as the method, and the failure lines
    // name the method and not the class.
    java.methodFound = false;
    eng::LogCapture log;

    EXPECT_EQ(JniBridge::getFilesDir(), "");
    GFNative::vibrate(1000);

    EXPECT_EQ(tableCalls, 0);
    // Vibrate writes its own line before the look-up fails; getFilesDir writes none but the
    // failure.
    EXPECT_EQ(log.androidLog(), bridgeLine("Failed to find static method id of getFilesDir") + bridgeLine("Vibrate") +
                                    bridgeLine("Failed to find static method id of vibrate"));
}

TEST_F(JniBridgeTest, AlertLogsWhetherItFoundTheMethod) {
    ScriptedJava java;
    java.classFound = false;
    {
        eng::LogCapture log;
        GFNative::displayAlert("t", "m", "a", "b");
        EXPECT_EQ(log.androidLog(), bridgeLine("Alert") +
                                        bridgeLine(std::string("Failed to find class of ") + JniBridge::JAVA_HELPER_CLASS) +
                                        bridgeLine("Couldn't find method"));
    }
    // A failed class look-up leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared, so the bridge must clear it itself.
    EXPECT_FALSE(java.exceptionPending);
}

TEST_F(JniBridgeTest, ClockLooksUpAgainOnlyWhileTheCacheIsEmpty) {
    ScriptedJava java;
    java.classFound = false;
    EXPECT_EQ(JniBridge::getElapsedRealtime(), 0);
    EXPECT_EQ(JniBridge::getElapsedRealtime(), 0);
    // A failure is not cached: two calls, two look-ups.
    EXPECT_EQ(java.findClassCalls, 2);

    java.classFound = true;
    java.clockValue = 123456;
    EXPECT_EQ(JniBridge::getElapsedRealtime(), 123456);
    java.clockValue = 123500;
    EXPECT_EQ(JniBridge::getElapsedRealtime(), 123500);
    // The first success makes the third look-up. The next call reuses it yet returns the new
    // 123500, so the look-up is cached and not the time.
    EXPECT_EQ(java.findClassCalls, 3);
    EXPECT_NE(JniBridge::env, nullptr);
    EXPECT_NE(JniBridge::helperClass, nullptr);
    EXPECT_NE(JniBridge::methodIDGetElapsed, nullptr);
}

}  // namespace
