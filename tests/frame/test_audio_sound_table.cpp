// The sound manager's dormant low-level sound table (slots, the mute rule, loops, pauses, the
// volume rules) and the older SoundManager with its 20 slots.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/audio/AudioManager.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/SoundManager.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

// Fixture that gives a test its own manager and a private directory holding two files of plain
// text. No real audio is needed: the runtime finds the files by name and reports the fixed length
// SOUND_LENGTH_MS, so the loop and pause tests can count on a one-second sound.
class SoundTableTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The process id keeps test processes that run side by side from sharing, and then
        // deleting, one directory.
        dir = fs::temp_directory_path() / ("gf_sounds_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (const char* name : {"click.wav", "theme.ogg"}) std::ofstream(dir / name) << "not really audio";
        eng::FileUtils::getInstance()->setSearchPaths({dir.string()});
        audio = new AudioManager();
    }
    void TearDown() override {
        // The manager goes first, while its files and the engine state set up by GameTest still
        // exist.
        audio->release();
        fs::remove_all(dir);
        GameTest::TearDown();
    }
    // Sound time moves with the runtime's update, frame by frame.
    void play(float seconds) {
        // Adding 0.5 before the truncating cast rounds to the nearest whole frame. At sixty frames
        // a second, 2.9 seconds becomes 174 updates even if the float division lands just under
        // 174.
        for (int i = 0; i < static_cast<int>(seconds / gftest::FRAME + 0.5f); ++i) audio->updateFmod(gftest::FRAME);
    }
    float volume(int slot) {
        // Stays -1 when the slot has no channel, so a missing channel cannot pass for a silent one
        // at 0.
        float v = -1;
        snd::Channel* channel = audio->getChannel(slot);
        if (channel) channel->getVolume(&v);
        return v;
    }
    fs::path dir;
    AudioManager* audio = nullptr;
};

TEST_F(SoundTableTest, SoundsTakeTheFirstFreeSlotAndAMissingFileTakesNone) {
    EXPECT_EQ(audio->loadSoundFromFile("click.wav", false), 0);
    EXPECT_EQ(audio->loadSoundFromFile("theme.ogg", true), 1);
    eng::LogCapture log;
    EXPECT_EQ(audio->loadSoundFromFile("absent.wav", false), -1);
    EXPECT_TRUE(log.contains("Sound absent.wav not found on the search paths"));
    EXPECT_TRUE(log.contains("FMOD error 3"));
    // Slot 0 is freed while slot 1 stays in use. The next load then answers 0 and not 2, which
    // shows that the search starts again from the lowest slot.
    audio->freeSound(0);
    EXPECT_EQ(audio->getLength(0), -1);
    EXPECT_EQ(audio->getPosition(0), -1);
    EXPECT_EQ(audio->loadSoundFromFile("theme.ogg", false), 0);
    EXPECT_EQ(audio->getLength(1), static_cast<int>(snd::Sound::SOUND_LENGTH_MS));
    // The journal entry holds the full path, so the bare name was resolved on the search paths
    // before the runtime opened it.
    EXPECT_TRUE(audio->studioSystem()->journal().contains("createStream " + (dir / "theme.ogg").string()));
}

TEST_F(SoundTableTest, AFullTableAnswersMinusOne) {
    // ASSERT ends the test at the first wrong slot, because the check below means something only
    // with a full table.
    for (int i = 0; i < AudioManager::SOUND_SLOTS; ++i) ASSERT_EQ(audio->loadSoundFromFile("click.wav", false), i);
    EXPECT_EQ(audio->loadSoundFromFile("click.wav", false), -1);
}

// While the effects are muted a short sound does not play and the others play silently.
TEST_F(SoundTableTest, MutedEffectsSilenceWhatPlays) {
    const int click = audio->loadSoundFromFile("click.wav", false);
    const int theme = audio->loadSoundFromFile("theme.ogg", true);
    // The argument is not the new mute state: this call mutes, and the same call with the same
    // false further down unmutes.
    audio->muteFXToggle(false);
    audio->playShortSound(click);
    EXPECT_FALSE(audio->isPlaying(click));
    audio->playLongSound(theme);
    EXPECT_TRUE(audio->isPlaying(theme));
    // The long sound does get a channel and runs at volume 0, whereas the short one above was
    // never started.
    EXPECT_EQ(volume(theme), 0.0f);

    audio->muteFXToggle(false);
    audio->playShortSound(click);
    EXPECT_TRUE(audio->isPlaying(click));
    EXPECT_EQ(volume(click), 1.0f);
}

TEST_F(SoundTableTest, VolumesAreLeftAloneWhileEverythingIsMuted) {
    const int theme = audio->loadSoundFromFile("theme.ogg", true);
    audio->playMusicLoop(theme);
    audio->setVolume(theme, 0.5f);
    EXPECT_EQ(volume(theme), 0.5f);
    audio->muteMXToggle(false);
    audio->muteFXToggle(false);
    audio->setVolume(theme, 0.2f);
    audio->setGameVolume(0.1f);
    // Still the 0.5 set before the mutes, so neither the 0.2 for this slot nor the game volume of
    // 0.1 reached the channel.
    EXPECT_EQ(volume(theme), 0.5f);
    audio->muteFXToggle(false);  // only the music muted now
    // With one of the two mutes lifted, the game volume reaches the channel that is already
    // playing.
    audio->setGameVolume(0.25f);
    EXPECT_EQ(volume(theme), 0.25f);
    const int click = audio->loadSoundFromFile("click.wav", false);
    // The music is still muted here, but a short sound is held back only by the effects mute.
    audio->playShortSound(click);
    EXPECT_EQ(volume(click), 0.25f);  // the game volume holds for later sounds
}

TEST_F(SoundTableTest, LoopsRunTheirCountThenTheSoundEnds) {
    const int theme = audio->loadSoundFromFile("theme.ogg", true);
    audio->playLimitedMusicLoop(theme, 2);  // three times through a one-second sound
    // 174 frames end just short of the three seconds; the 12 frames below carry the sound to 3.1
    // seconds, past its end.
    play(2.9f);
    EXPECT_TRUE(audio->isPlaying(theme));
    play(0.2f);
    EXPECT_FALSE(audio->isPlaying(theme));
    // A sound that has ended keeps its slot and reads position 0; only an emptied slot reads -1.
    EXPECT_EQ(audio->getPosition(theme), 0);

    // The loop points are milliseconds. The position may equal the start, 200, but stays below the
    // end, 600.
    audio->setSoundLoopPoints(theme, 200, 600);
    audio->playMusicLoop(theme);
    // Five seconds is far more than three passes of this short loop, so the limit of two repeats
    // set earlier no longer applies after playMusicLoop.
    play(5);
    EXPECT_TRUE(audio->isPlaying(theme));
    EXPECT_GE(audio->getPosition(theme), 200);
    EXPECT_LT(audio->getPosition(theme), 600);
    audio->stopSound(theme);
    EXPECT_FALSE(audio->isPlaying(theme));
}

TEST_F(SoundTableTest, PausesHoldThePositionAndStopAllEndsEverySound) {
    const int click = audio->loadSoundFromFile("click.wav", false);
    const int theme = audio->loadSoundFromFile("theme.ogg", true);
    audio->playLongSound(click);
    audio->playMusicLoop(theme);
    // Moves the sounds off their start, so that the held position is not simply 0.
    play(0.25f);
    audio->pauseAllSound();
    EXPECT_TRUE(audio->isPaused(click));
    const int held = audio->getPosition(click);
    play(0.5f);
    EXPECT_EQ(audio->getPosition(click), held);
    // Unpausing one slot leaves the others paused, even though they were all paused by a single
    // call.
    audio->unPauseSound(click);
    EXPECT_FALSE(audio->isPaused(click));
    EXPECT_TRUE(audio->isPaused(theme));
    audio->unpauseAllSound();
    audio->stopAllSound();
    EXPECT_FALSE(audio->isPlaying(click));
    EXPECT_FALSE(audio->isPlaying(theme));
    // -1 is what a failed load returns, so a caller may pass it on here and gets false.
    EXPECT_FALSE(audio->isPaused(-1));
    EXPECT_EQ(AudioManager::eventCallback(0, nullptr, nullptr), 0);
}

TEST_F(SoundTableTest, TheOlderSoundManagerHasTwentySlotsOfItsOwn) {
    SoundManager older;
    for (int i = 0; i < SoundManager::SOUND_SLOTS; ++i) ASSERT_EQ(older.loadSoundFromFile("click.wav"), i);
    EXPECT_EQ(older.loadSoundFromFile("click.wav"), -1);
    // Freeing a slot in the middle of the full table makes 3 the only possible answer for the next
    // load.
    older.freeSound(3);
    EXPECT_FALSE(older.isLoaded(3));
    EXPECT_EQ(older.loadSoundFromFile("theme.ogg", true), 3);
    older.setSoundLoopCount(3, 1);
    older.setSoundLoopPoints(3, 0, 500);
    older.playSound(3);
    EXPECT_TRUE(older.isPlaying(3));
    EXPECT_EQ(older.loadSoundFromFile("absent.wav"), -1);
    // Its sounds are its own: the sound manager's table is untouched.
    EXPECT_EQ(audio->getLength(0), -1);
}

}  // namespace
