// The game's one clock after the launch: the frame clock in a fixed-step run (delayed sounds
// included), and on a device whose Java side lacks the clock method, the process's monotonic
// clock after one log line, with delayed sounds still playing.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/util/ZelbarTime.h"
#include "launch/AppDelegate.h"
#include "launch/NativeEntries.h"
#include "platform/ScriptedJava.h"
#include "support/GameTest.h"

namespace {

using A = AudioManager;

class LaunchClockTest : public gftest::GameTest {
protected:
    // The order matters: sound loading runs on its own thread, so it is joined before the manager
    // pointer is taken. The journal is then cleared so that starts() counts from here. A failed
    // ASSERT_NE leaves just this helper, not the test that called it.
    void launchWithSound() {
        NativeEntries::rendererInit(1136, 640);
        AudioStatic::initSoundNow();
        AudioStatic::joinLoadingThread();
        audio = AudioStatic::manager();
        ASSERT_NE(audio, nullptr);
        audio->studioSystem()->journal().clear();
    }
    size_t starts(A::Event event) const {
        return audio->studioSystem()->journal().count(std::string("start ") + A::eventPath(event));
    }
    AudioManager* audio = nullptr;
};

TEST_F(LaunchClockTest, FixedStepRunTimesEverythingByTheFrames) {
    launchWithSound();
    ZelbarTime::initTime();
    AudioStatic::playDelayedSound(A::FX_PopUp, 0.5f);
    // At 60 frames a second 0.5 s is frame 30, so 29 frames are too few and 31 enough; the checks
    // stay one frame away from the exact moment.
    gftest::stepFrames(29);
    EXPECT_EQ(starts(A::FX_PopUp), 0u);
    gftest::stepFrames(2);
    EXPECT_EQ(starts(A::FX_PopUp), 1u);
    gftest::stepFrames(29);
    // 29 + 2 + 29 = 60 frames, which makes one second since initTime.
    EXPECT_EQ(ZelbarTime::getSeconds(), 1.0f);
}

TEST_F(LaunchClockTest, JavaSideWithoutTheClockMethodFallsBackOnceAndSoundsStillPlay) {
    ScriptedJava java;
    java.methodFound = false;
    eng::LogCapture log;
    launchWithSound();
    ZelbarTime::initTime();
    AudioStatic::playDelayedSound(A::FX_PopUp, 0.02f);
    gftest::stepFrames(3);
    // The fall-back clock follows real time, not frames, so the test must wait past the 20 ms
    // delay; a frame is then still needed to start the sound.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    gftest::stepFrames(3);

    // The launch and six frames have gone by, so a count of one shows that the missing method is
    // not looked up again.
    EXPECT_EQ(log.count(AppDelegate::NO_JAVA_CLOCK_LINE), 1u);
    EXPECT_EQ(log.count("Failed to find static method id of getElapsedRealtime"), 1u);
    EXPECT_EQ(starts(A::FX_PopUp), 1u);
    EXPECT_GT(ZelbarTime::getSeconds(), 0.0f);
}

TEST_F(LaunchClockTest, JavaClockIsUsedWhenThere) {
    ScriptedJava java;
    java.clockValue = 70000;
    NativeEntries::rendererInit(1136, 640);
    EXPECT_EQ(ZelbarTime::_initTime, 70000);
    java.clockValue = 72500;
    // 72500 - 70000 = 2500 ms, and 2.5 is exact in a float, so EXPECT_EQ is enough.
    EXPECT_EQ(ZelbarTime::getSeconds(), 2.5f);
}

}  // namespace
