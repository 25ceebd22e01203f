// The background and foreground reactions with a loaded sound manager: live mutes change,
// the saved mute settings do not, and coming back follows the saved settings.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "launch/NativeEntries.h"
#include "frame/bridge/PlatformServices.h"
#include "frame/util/ZelbarTime.h"
#include "support/GameTest.h"

namespace {

class LaunchSoundTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NativeEntries::rendererInit(1136, 640);  // puts the sound banks' folder on the search path
        AudioStatic::initSoundNow();
        audio = AudioStatic::manager();
        ASSERT_NE(audio, nullptr);
    }
    AudioManager* audio = nullptr;
};

TEST_F(LaunchSoundTest, BackgroundWithMusicAlreadyMutedKeepsItMutedAndTheSettingsAlone) {
    audio->muteMXToggle(false);  // muted live, saved setting still "on"
    ASSERT_TRUE(audio->isMusicMuted());

    NativeEntries::onPause();

    EXPECT_TRUE(audio->isMusicMuted());
    EXPECT_TRUE(audio->isSFXMuted());
    EXPECT_FALSE(audio->getMuteMXSetting());
    EXPECT_FALSE(audio->getMuteFXSetting());
}

TEST_F(LaunchSoundTest, ForegroundFollowsTheSavedSettings) {
    struct Case {
        bool savedMusicMuted, savedEffectsMuted;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::to_string(c.savedMusicMuted) + std::to_string(c.savedEffectsMuted));
        audio->setMuteMXSetting(c.savedMusicMuted);
        audio->setMuteFXSetting(c.savedEffectsMuted);
        NativeEntries::onPause();
        NativeEntries::onResume();
        EXPECT_EQ(audio->isMusicMuted(), c.savedMusicMuted);
        EXPECT_EQ(audio->isSFXMuted(), c.savedEffectsMuted);
        EXPECT_EQ(audio->getMuteMXSetting(), c.savedMusicMuted);
        EXPECT_EQ(audio->getMuteFXSetting(), c.savedEffectsMuted);
    }
}

}  // namespace
