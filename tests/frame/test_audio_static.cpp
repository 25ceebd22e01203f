// The global sound manager and its loader thread: start, ready flag, join, and the helpers
// that stay silent until loading has finished.
#include <thread>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/audio/AudioRuntime.h"
#include "support/GameTest.h"

namespace {

using A = AudioManager;

// Fixture that points the search paths at the audio assets the loader needs. The manager pointer,
// the ready flag and the thread are static members of AudioStatic, so these tests rely on starting
// with no manager and no running loader.
class AudioStaticTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({"assets/AudioAssets"});
    }
};

TEST_F(AudioStaticTest, HelpersDoNothingWithoutAManager) {
    EXPECT_FALSE(AudioStatic::isReady());
    EXPECT_EQ(AudioStatic::manager(), nullptr);
    eng::LogCapture log;
    AudioStatic::startEvent(A::FX_Button);
    AudioStatic::startEvent("event:/FX_UI/FX_Button");
    AudioStatic::stopEventImmediate(A::FX_Button);
    AudioStatic::playDelayedSound(A::FX_PopUp, 0.05f);
    AudioStatic::triggerCue(A::FX_XPMeter);
    // The calls above return without a word; a missing manager is a normal state and not an error.
    EXPECT_TRUE(log.gameLog().empty());
}

TEST_F(AudioStaticTest, HelpersWaitUntilLoadingHasFinished) {
    // The manager exists but its banks are still loading: nothing may touch it yet.
    auto* manager = new AudioManager();
    // Storing the pointer by hand, without raising the ready flag, freezes the state the loader
    // thread passes through between creating the manager and finishing the banks.
    AudioStatic::audio.store(manager);
    manager->studioSystem()->journal().clear();
    AudioStatic::startEvent(A::FX_Button);
    AudioStatic::stopEventImmediate("event:/FX_UI/FX_Cancel");
    // manager() goes by the ready flag: it answers null although the pointer is already set.
    EXPECT_EQ(AudioStatic::manager(), nullptr);
    EXPECT_TRUE(manager->studioSystem()->journal().lines().empty());
}

TEST_F(AudioStaticTest, LoaderThreadBuildsTheManagerAndRaisesTheReadyFlag) {
    eng::LogCapture log;
    AudioStatic::initSoundAsync();
    EXPECT_TRUE(log.contains("THREAD CREATED\n"));
    EXPECT_NE(AudioStatic::audio.load(), nullptr);  // set before the banks are in
    // The title scene's way: poll each frame, then join.
    while (!AudioStatic::isReady()) {
        gftest::stepFrames(1);
        // Gives the loader thread a chance to run while this loop polls.
        std::this_thread::yield();
    }
    // A std::thread stays joinable after its function has returned, and destroying it in that
    // state ends the program, so the join is needed even once the flag is up.
    AudioStatic::joinLoadingThread();
    EXPECT_FALSE(AudioStatic::loadingThread.joinable());
    AudioManager* manager = AudioStatic::manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->instance(A::MX_Standard)->isValid());
    EXPECT_FALSE(log.contains("FMOD error"));

    // Drops what loading wrote, so that the comparison below sees only the three calls that
    // follow.
    manager->studioSystem()->journal().clear();
    AudioStatic::startEvent("event:/FX_UI/FX_Cancel");
    AudioStatic::startEvent(A::FX_Confirm);
    AudioStatic::stopEventImmediate(A::FX_Confirm);
    // Starting by path shows up as a numbered extra instance, while the id form starts and stops
    // the one with the plain event name.
    EXPECT_EQ(manager->studioSystem()->journal().lines(),
              (std::vector<std::string>{"start event:/FX_UI/FX_Cancel#2", "start event:/FX_UI/FX_Confirm",
                                        "stop event:/FX_UI/FX_Confirm immediate"}));
}

TEST_F(AudioStaticTest, SecondStartKeepsTheFirstManager) {
    AudioStatic::initSoundAsync();
    AudioManager* first = AudioStatic::audio;
    eng::LogCapture log;
    // Called before the join, when the loader may still be busy; the call after the join covers
    // the finished state. Neither may start a thread or replace the manager.
    AudioStatic::initSoundAsync();
    AudioStatic::joinLoadingThread();
    AudioStatic::initSoundAsync();
    EXPECT_FALSE(log.contains("THREAD CREATED"));
    EXPECT_EQ(AudioStatic::audio.load(), first);
    EXPECT_FALSE(AudioStatic::loadingThread.joinable());
}

TEST_F(AudioStaticTest, LoadingOnTheCallingThread) {
    // Loading is complete when this returns, so there is nothing to poll or join.
    AudioStatic::initSoundNow();
    ASSERT_TRUE(AudioStatic::isReady());
    EXPECT_TRUE(AudioStatic::manager()->instance(A::FX_Button)->isValid());
}

}  // namespace
