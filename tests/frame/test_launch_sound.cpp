// The background and foreground reactions with a loaded sound manager: live mutes change,
// the saved mute settings do not, and coming back follows the saved settings.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/audio/AudioRuntime.h"
#include "launch/NativeEntries.h"
#include "frame/bridge/PlatformServices.h"
#include "frame/util/ZelbarTime.h"
#include "frame/values/Notifications.h"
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

// What the sound runtime had been asked for when a notification posted.
class JournalAtPost : public eng::Ref {
public:
    JournalAtPost(const char* name, AudioManager* audio) : _audio(audio) {
        eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(JournalAtPost::onPost), name);
    }
    ~JournalAtPost() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<std::string> lines;
    int posts = 0;

private:
    void onPost(eng::Ref*) {
        ++posts;
        lines = _audio->studioSystem()->journal().lines();
    }
    AudioManager* _audio;
};

// The sound steps are done, in order, by the time the reaction tells the rest of the game.
TEST_F(LaunchSoundTest, BackgroundMutesPumpsAndSuspendsBeforeItPosts) {
    JournalAtPost atPost(Notifications::APP_DID_ENTER_BACKGROUND, audio);
    audio->studioSystem()->journal().clear();
    NativeEntries::onPause();
    ASSERT_EQ(atPost.posts, 1);
    EXPECT_EQ(atPost.lines, (std::vector<std::string>{
                                "stop event:/FX_Mutes/FX_UnmuteMX immediate", "start event:/FX_Mutes/FX_MuteMX",
                                "stop event:/FX_Mutes/FX_UnmuteFX immediate", "start event:/FX_Mutes/FX_MuteFX",
                                "lowLevel.update", "update", "mixerSuspend"}));
}

TEST_F(LaunchSoundTest, ForegroundResumesAndRestoresTheMutesBeforeItPosts) {
    NativeEntries::onPause();
    JournalAtPost atPost(Notifications::APP_WILL_ENTER_FOREGROUND, audio);
    audio->studioSystem()->journal().clear();
    NativeEntries::onResume();
    ASSERT_EQ(atPost.posts, 1);
    EXPECT_EQ(atPost.lines, (std::vector<std::string>{
                                "mixerResume", "stop event:/FX_Mutes/FX_MuteFX immediate",
                                "start event:/FX_Mutes/FX_UnmuteFX", "stop event:/FX_Mutes/FX_MuteMX immediate",
                                "start event:/FX_Mutes/FX_UnmuteMX"}));
}

// A manager whose banks are still loading belongs to the loader thread: the reactions leave it
// alone and still post.
TEST_F(LaunchSoundTest, ReactionsLeaveSoundAloneUntilLoadingHasFinished) {
    AudioStatic::isSoundInitialized.store(false);
    JournalAtPost background(Notifications::APP_DID_ENTER_BACKGROUND, audio);
    JournalAtPost foreground(Notifications::APP_WILL_ENTER_FOREGROUND, audio);
    audio->studioSystem()->journal().clear();
    NativeEntries::onPause();
    NativeEntries::onResume();
    EXPECT_EQ(background.posts, 1);
    EXPECT_EQ(foreground.posts, 1);
    EXPECT_TRUE(audio->studioSystem()->journal().lines().empty());
    EXPECT_FALSE(audio->isMusicMuted());
    AudioStatic::isSoundInitialized.store(true);
}

}  // namespace
