// The sound manager over our own banks: loading, one instance per event, music selection,
// voices, mutes (with the background and foreground order of calls), delayed starts on the
// injected clock and error logging.
#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "story/Actor.h"
#include "storyline/Conversation.h"
#include "engine/Engine.h"
#include "frame/audio/AudioManager.h"
#include "frame/audio/AudioRuntime.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using A = AudioManager;

// Base fixture of the sound tests. It holds one reference to the manager in audio, which most
// tests get through load(). Tests that check the construction or bank loading lines build the
// manager themselves, because load() empties the journal.
class AudioManagerTest : public gftest::EngineTest {
protected:
    // The folder set here is where load() finds the banks. A test that wants other banks, or none,
    // has to replace the search paths before it calls load().
    void SetUp() override {
        gftest::EngineTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({"assets/AudioAssets"});
    }
    // audio is still null in a test that made no manager. A delayed sound may have attached the
    // manager to a scene, so it is detached before the fixture gives up its own reference, and
    // both happen before the base class tears the engine down.
    void TearDown() override {
        if (audio) {
            if (audio->getParent()) audio->removeFromParent();
            audio->release();
        }
        gftest::EngineTest::TearDown();
    }

    // A manager with every bank loaded, its journal emptied and its clock under the test's hand.
    void load() {
        audio = new AudioManager();
        AudioManager::initSound(audio, AudioManager::resolveBankPaths());
        // The lambda reads now at each call, so a test moves time just by changing that field. It
        // captures the fixture, which therefore has to outlive the manager's use of the clock.
        audio->setClock([this] { return now; });
        // Cleared last, so that tests can compare the whole journal with only the calls they made
        // themselves.
        journal().clear();
    }
    // The journal belongs to the manager's studio system, so audio must be set before this is
    // called.
    snd::Journal& journal() { return audio->studioSystem()->journal(); }
    // The start value of -1 keeps a failed read from passing for the 0 that several tests expect.
    float parameter(A::Event event, const char* name) {
        float value = -1;
        EXPECT_EQ(audio->instance(event)->getParameterValue(name, &value), snd::OK) << name;
        return value;
    }
    // Builds the journal line of a start, for example "start event:/FX_UI/FX_Button". The event
    // must have a path: eventPath gives null for names without one, and null must not be appended
    // to a string.
    static std::string start(A::Event event) { return std::string("start ") + A::eventPath(event); }

    AudioManager* audio = nullptr;
    // Seconds on the injected clock. It stands at 100 until a test or run() moves it.
    double now = 100;
};

// Banks are only read: opened read-only, which holds even where the tests run as root (a
// read-write open of a file we own would succeed there, so the flags are what is checked).
TEST_F(AudioManagerTest, BankFilesAreOpenedReadOnly) {
    std::vector<int> accessModes;
    // The opener is static and has to be in place before load() opens the banks. It records the
    // flags and then really opens the file, so loading goes on as usual.
    AudioManager::setBankFileOpener([&](const char* path, int flags) {
        // The mask drops any other open flags and leaves the access mode. The mode has to be
        // compared as a whole value, since O_RDONLY is commonly 0 and cannot be tested as a bit.
        accessModes.push_back(flags & O_ACCMODE);
        return ::open(path, flags);
    });
    load();
    // The opener outlives this test and refers to the local accessModes, so it must be taken out
    // before the test ends.
    AudioManager::setBankFileOpener(nullptr);
    // The loop below would pass on an empty list, so the number of opens is checked first.
    ASSERT_EQ(accessModes.size(), static_cast<size_t>(A::BANK_COUNT));
    for (int mode : accessModes) EXPECT_EQ(mode, O_RDONLY);
    EXPECT_TRUE(audio->instance(A::FX_Button)->isValid());
}

TEST_F(AudioManagerTest, EveryNamedEventGetsItsOwnInstance) {
    eng::LogCapture log;
    load();
    EXPECT_FALSE(log.contains("FMOD error"));
    int withEvent = 0;
    for (int i = 0; i < A::EVENT_COUNT; ++i) {
        const auto event = static_cast<A::Event>(i);
        const bool hasPath = A::eventPath(event) != nullptr;
        withEvent += hasPath;
        // Valid exactly when the name has a path: a missing instance and an unexpected one both
        // fail, and the index is printed.
        EXPECT_EQ(audio->instance(event)->isValid(), hasPath) << i;
    }
    // 169 of the 180 names have a path. The other 11, FX_ElementSwitch2 among them, keep an empty
    // instance.
    EXPECT_EQ(withEvent, 169);
    EXPECT_EQ(A::EVENT_COUNT, 180);
    EXPECT_STREQ(A::eventPath(A::FX_Button), "event:/FX_UI/FX_Button");
    EXPECT_EQ(A::eventPath(A::FX_ElementSwitch2), nullptr);
}

// The manager is built by hand here because load() would wipe the very lines this test reads.
TEST_F(AudioManagerTest, BanksLoadInOrderAndTheStringsBankLoadsItsSamplesLast) {
    audio = new AudioManager();
    audio->studioSystem()->journal().clear();
    AudioManager::initSound(audio, AudioManager::resolveBankPaths());
    std::vector<std::string> banks, samples;
    for (const auto& line : journal().lines()) {
        // rfind with position 0 is a starts-with test. Both prefixes are 15 characters long with
        // their trailing space, so substr(15) leaves the bare bank name.
        if (line.rfind("loadBankMemory ", 0) == 0) banks.push_back(line.substr(15));
        if (line.rfind("loadSampleData ", 0) == 0) samples.push_back(line.substr(15));
    }
    EXPECT_EQ(banks, (std::vector<std::string>{"MasterBank", "MasterBank.strings", "FX_Ambiances", "MX_Music", "FX",
                                               "FX_Market", "FX_Menu", "FX_Musical", "FX_Puzzle", "FX_Map",
                                               "FX_Vox"}));
    // One sample load for each of the 11 banks. It is an assertion because back() on an empty
    // vector is undefined. The strings bank is second in the loading order but last here.
    ASSERT_EQ(samples.size(), 11u);
    EXPECT_EQ(samples.back(), "MasterBank.strings");
    EXPECT_EQ(journal().countPrefix("createInstance "), 169u);
}

TEST_F(AudioManagerTest, RuntimeIsSetUpAsTheGameTunedIt) {
    // Construction alone makes these calls; initSound is not needed. The refused lowLevel.init is
    // part of the expected sequence, so changing the order or the arguments of the set-up fails
    // this test.
    audio = new AudioManager();
    EXPECT_EQ(journal().lines(), (std::vector<std::string>{
                                     "create 66833",
                                     "setDSPBufferSize 512 4",
                                     "setSoftwareFormat 44100 1",
                                     "initialize 32 0",
                                     "lowLevel.init 201 -> ERR_ALREADY_INITIALIZED",
                                 }));
}

// The #2 in the journal tells this instance from another one with the same path, so the test pins
// which of them a start by path reaches. An unknown path gives -1.
TEST_F(AudioManagerTest, TheSecondCancelIsTheOneStartedByPath) {
    load();
    EXPECT_EQ(A::eventForPath("event:/FX_UI/FX_Cancel"), A::FX_Cancel);
    EXPECT_EQ(A::eventForPath("event:/FX_UI/Nothing"), -1);
    audio->startEvent(audio->instanceForPath("event:/FX_UI/FX_Cancel"));
    EXPECT_EQ(journal().lines(), std::vector<std::string>{"start event:/FX_UI/FX_Cancel#2"});
}

TEST_F(AudioManagerTest, BanksAreReadFromReadOnlyStorage) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("gf_audio_ro_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* file : A::BANK_FILES) {
        fs::copy_file(gftest::sourcePath(std::string("assets/AudioAssets/") + file), dir / file,
                      fs::copy_options::overwrite_existing);
        // Write permission is taken away only after the copy is complete. The folder itself stays
        // writable.
        fs::permissions(dir / file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    eng::FileUtils::getInstance()->setSearchPaths({dir.string()});
    eng::LogCapture log;
    load();
    EXPECT_FALSE(log.contains("FMOD error"));
    EXPECT_TRUE(audio->instance(A::MX_Standard)->isValid());
    // Deleting a file needs write access to its folder, not to the file, so the read-only banks
    // can be removed once the owner has full rights on the folder.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
}

TEST_F(AudioManagerTest, MissingBanksLeaveEmptyInstancesThatOnlyLog) {
    // With no search paths no bank is found. Loading still runs to its end and leaves instances
    // that are empty but can be called.
    eng::FileUtils::getInstance()->setSearchPaths({});
    eng::LogCapture log;
    load();
    EXPECT_TRUE(log.contains("Sound bank MX_Music.bank not found on the search paths"));
    EXPECT_TRUE(log.contains("FMOD error 3 - The requested file could not be found."));
    EXPECT_FALSE(audio->instance(A::MX_Standard)->isValid());
    // Emptied so that the handle error checked below must come from the two calls that follow and
    // not from loading.
    log.clear();
    audio->startEvent(A::FX_Button);
    audio->selectMusic(A::STANDARD, 0);
    EXPECT_TRUE(log.contains("FMOD error 1 - The handle is empty or belongs to a released system."));
}

TEST_F(AudioManagerTest, NamesWithoutAnEventLogAnInvalidHandle) {
    load();
    // The capture begins after load(), so the count of 2 covers just these two starts: a name
    // without an event and a null instance are treated alike, and neither reaches the journal.
    eng::LogCapture log;
    audio->startEvent(A::FX_ElementSwitch1);
    audio->startEvent(nullptr);
    EXPECT_EQ(log.count("FMOD error 1 - "), 2u);
    EXPECT_TRUE(journal().lines().empty());
}

// ERRCHECK is static, so no manager is needed. OK logs nothing, and a code without a description
// keeps its number beside a general text.
TEST_F(AudioManagerTest, ErrorsAreLoggedWithTheirDescription) {
    eng::LogCapture log;
    AudioManager::ERRCHECK(snd::OK);
    EXPECT_TRUE(log.gameLog().empty());
    AudioManager::ERRCHECK(snd::ERR_EVENT_NOT_FOUND);
    AudioManager::ERRCHECK(4242);
    EXPECT_TRUE(log.contains("FMOD error 5 - No loaded bank holds the requested event."));
    EXPECT_TRUE(log.contains("FMOD error 4242 - Unknown error."));
}

// ---- music ----

TEST_F(AudioManagerTest, StandardMusicSetsScreenAndMenuPuzzle) {
    load();
    struct Case {
        int value;
        float menuPuzzle;
    };
    // Screen takes the value as it is, while MenuPuzzle is 0 for value 1 and 1 for values 0 and 3.
    for (Case c : {Case{1, 0}, Case{0, 1}, Case{3, 1}}) {
        audio->selectMusic(A::STANDARD, c.value);
        EXPECT_FLOAT_EQ(parameter(A::MX_Standard, "Screen"), static_cast<float>(c.value));
        EXPECT_FLOAT_EQ(parameter(A::MX_Standard, "MenuPuzzle"), c.menuPuzzle) << c.value;
    }
}

TEST_F(AudioManagerTest, MusicStartsOnlyWhenNotAlreadyPlaying) {
    load();
    audio->selectMusic(A::STANDARD, 0);
    audio->selectMusic(A::STANDARD, 0);  // still starting: started again
    EXPECT_EQ(journal().count(start(A::MX_Standard)), 2u);
    // The update moves the instance from Starting to Playing. Only then does a further selection
    // leave it running, so the count stays at 2 while the parameters can still change.
    audio->updateFmod(gftest::FRAME);
    audio->selectMusic(A::STANDARD, 1);  // playing now
    EXPECT_EQ(journal().count(start(A::MX_Standard)), 2u);
}

TEST_F(AudioManagerTest, EachMusicStopsTheOthersWithTheirFadeOut) {
    load();
    audio->selectMusic(A::STANDARD, 0);
    audio->updateFmod(gftest::FRAME);
    audio->selectMusic(A::ACTION, 4);
    EXPECT_EQ(audio->getState(A::MX_Standard), snd::PlaybackState::Stopping);
    EXPECT_EQ(audio->getState(A::MX_Action), snd::PlaybackState::Starting);
    EXPECT_FLOAT_EQ(parameter(A::MX_Action, "Intensity"), 4);
    // MX_Underscore was never started, yet it is stopped too: the selection stops the other music
    // without asking whether it plays.
    EXPECT_TRUE(journal().contains("stop event:/MX/MX_Underscore fadeout"));

    audio->updateFmod(gftest::FRAME);
    audio->selectMusic(A::UNDERSCORE, 2);
    EXPECT_EQ(audio->getState(A::MX_Action), snd::PlaybackState::Stopping);
    EXPECT_FLOAT_EQ(parameter(A::MX_Underscore, "Screen"), 2);

    audio->updateFmod(gftest::FRAME);
    audio->selectMusic(A::SILENCE, 0);
    // MX_Standard and MX_Action were stopped earlier and may be fading or finished by now, so the
    // loop only rules out Playing. MX_Underscore was stopped just now and must still be in its
    // fade.
    for (A::Event music : {A::MX_Standard, A::MX_Action, A::MX_Underscore})
        EXPECT_NE(audio->getState(music), snd::PlaybackState::Playing) << music;
    EXPECT_EQ(audio->getState(A::MX_Underscore), snd::PlaybackState::Stopping);
}

TEST_F(AudioManagerTest, CompanionHoldsUntilTheNextSelection) {
    load();
    audio->selectMusic(A::ACTION, 1);
    audio->selectMusic(A::COMPANION, 2);
    // The companion is a parameter of MX_Standard, set even though the action music was selected
    // last. The next selection of another kind puts it back to 0.
    EXPECT_FLOAT_EQ(parameter(A::MX_Standard, "BukkiHana"), 2);
    audio->selectMusic(A::ACTION, 1);
    EXPECT_FLOAT_EQ(parameter(A::MX_Standard, "BukkiHana"), 0);
    audio->selectMusic(A::COMPANION, 1);
    audio->selectMusic(99, 0);  // an unknown kind still clears the companion
    EXPECT_FLOAT_EQ(parameter(A::MX_Standard, "BukkiHana"), 0);
}

TEST_F(AudioManagerTest, CompanionIsAnnounced) {
    load();
    struct Case {
        int value;
        const char* line;
    };
    for (Case c : {Case{1, "Hana is in your team"}, Case{2, "Bukki is in your team"}, Case{0, "You are alone"}}) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy this
        // check.
        eng::LogCapture log;
        audio->selectMusic(A::COMPANION, c.value);
        EXPECT_TRUE(log.contains(c.line)) << c.value;
    }
}

TEST_F(AudioManagerTest, NextToPuzzleAndRegionAmbiance) {
    load();
    audio->setNextToPuzzle(true);
    EXPECT_FLOAT_EQ(parameter(A::MX_Standard, "POI"), 1);
    audio->setNextToPuzzle(false);
    EXPECT_FLOAT_EQ(parameter(A::MX_Standard, "POI"), 0);
    audio->startEvent(A::FX_AmbiancesTheFogs);
    audio->updateFmod(gftest::FRAME);
    audio->stopRegionAmbiance();
    // Only the fogs ambiance was started, but six stops are expected: the region's ambiances are
    // stopped whether they play or not.
    EXPECT_EQ(journal().countPrefix("stop event:/FX_Ambiances/"), 6u);
    EXPECT_EQ(journal().countPrefix("stop event:/FX_Ambiances/FX_AmbiancesTheFogs fadeout"), 1u);
    EXPECT_EQ(audio->getState(A::FX_AmbiancesTheFogs), snd::PlaybackState::Stopping);
}

// ---- voices ----

TEST_F(AudioManagerTest, PlayerVoicesFollowThePlayersGender) {
    load();
    // playerIsMale is still at its default here, which gives the PlyrF voice. The flag is read at
    // each call, so changing it afterwards switches to PlyrM. The values 10 and -1 start nothing.
    audio->playPlayerSfx(A::MOVE_NO);
    audio->playerIsMale = true;
    audio->playPlayerSfx(A::BUY_HAPPY);
    audio->playPlayerSfx(10);
    audio->playPlayerSfx(-1);
    EXPECT_EQ(journal().lines(), (std::vector<std::string>{"start event:/FX_Vox/FX_PlyrF_MoveNo",
                                                            "start event:/FX_Vox/FX_PlyrM_BuyHappy"}));
}

TEST_F(AudioManagerTest, CharacterPosesPickTheirVoice) {
    load();
    struct Case {
        Actor::Name actor;
        Conversation::CharacterPose pose;
        const char* started;  // nullptr: nothing plays
    };
    // The last three rows start nothing: two actors without a voice for the pose, and an unchanged
    // pose for an actor who does have voices.
    const Case cases[] = {
        {Actor::PLAYER, Conversation::SERIOUS, "event:/FX_Vox/FX_PlyrF_ConvoSerious"},
        {Actor::PLAYER, Conversation::CLOSED_EYES, "event:/FX_Vox/FX_PlyrF_ConvoClosedEyes"},
        {Actor::HANA, Conversation::UNCONVINCED, "event:/FX_Vox/FX_Hana_ConvoUnconvinced"},
        {Actor::MASTER, Conversation::SHOCKED, "event:/FX_Vox/FX_Master_ConvoShocked"},
        {Actor::HAMISH, Conversation::HAPPY, "event:/FX_Vox/FX_Hamish_ConvoHappy"},
        {Actor::BEASLEY, Conversation::NEUTRAL, "event:/FX_Vox/FX_Beasley_ConvoNeutral"},
        {Actor::BUKKI, Conversation::CLOSED_EYES, "event:/FX_Vox/FX_Bukki_ConvoClosedEyes"},
        {Actor::BUKKI, Conversation::SERIOUS, "event:/FX_Vox/FX_Bukki_ConvoSerious"},
        {Actor::VILLAGER_1, Conversation::HAPPY, nullptr},
        {Actor::UNNAMED, Conversation::NEUTRAL, nullptr},
        {Actor::HANA, Conversation::POSE_UNCHANGED, nullptr},
    };
    for (const Case& c : cases) {
        journal().clear();
        audio->playCharacterPoseSfx(c.actor, c.pose);
        const auto expected = c.started ? std::vector<std::string>{std::string("start ") + c.started}
                                        : std::vector<std::string>{};
        // The whole journal is compared, so a second voice started along with the right one would
        // fail as well.
        EXPECT_EQ(journal().lines(), expected) << c.actor << " " << c.pose;
    }
}

// ---- mutes ----

TEST_F(AudioManagerTest, ToggleWithSavingMovesTheSavedSetting) {
    load();
    // With true the toggle flips both the live state and the saved setting. The opposite mute
    // event is stopped at once before the new one starts, so the two do not overlap.
    audio->muteMXToggle(true);
    EXPECT_TRUE(audio->isMusicMuted());
    EXPECT_TRUE(audio->getMuteMXSetting());
    EXPECT_EQ(journal().lines(), (std::vector<std::string>{"stop event:/FX_Mutes/FX_UnmuteMX immediate",
                                                            "start event:/FX_Mutes/FX_MuteMX"}));
    journal().clear();
    audio->muteFXToggle(true);
    audio->muteFXToggle(true);
    EXPECT_FALSE(audio->isSFXMuted());
    EXPECT_FALSE(audio->getMuteFXSetting());
    EXPECT_EQ(journal().lines(), (std::vector<std::string>{
                                     "stop event:/FX_Mutes/FX_UnmuteFX immediate", "start event:/FX_Mutes/FX_MuteFX",
                                     "stop event:/FX_Mutes/FX_MuteFX immediate", "start event:/FX_Mutes/FX_UnmuteFX"}));
    // The music is still muted here, so isMuted() holds only when music and effects are both
    // muted.
    EXPECT_FALSE(audio->isMuted());
}

TEST_F(AudioManagerTest, ToggleWithoutSavingLeavesTheSettingAlone) {
    load();
    // Saving the setting does not mute anything by itself, so the first toggle goes from audible
    // to muted. With false the toggles flip only the live state.
    audio->setMuteMXSetting(true);
    audio->muteMXToggle(false);
    EXPECT_TRUE(audio->isMusicMuted());
    audio->muteMXToggle(false);
    EXPECT_FALSE(audio->isMusicMuted());
    EXPECT_TRUE(audio->getMuteMXSetting());
}

TEST_F(AudioManagerTest, LoadAudioSettingsBringsEffectsThenMusicInLine) {
    load();
    audio->setMuteMXSetting(true);
    audio->setMuteFXSetting(true);
    // Live state and saved setting are compared, and only what differs is toggled, effects first.
    // A second call therefore finds nothing to do and leaves the journal empty.
    audio->loadAudioSettings();
    EXPECT_TRUE(audio->isMuted());
    EXPECT_EQ(journal().lines(), (std::vector<std::string>{
                                     "stop event:/FX_Mutes/FX_UnmuteFX immediate", "start event:/FX_Mutes/FX_MuteFX",
                                     "stop event:/FX_Mutes/FX_UnmuteMX immediate", "start event:/FX_Mutes/FX_MuteMX"}));
    journal().clear();
    audio->loadAudioSettings();  // already in line
    EXPECT_TRUE(journal().lines().empty());
}

// The calls of the background and foreground reactions, in their order.
void goToBackground(AudioManager* audio) {
    // The toggles flip the state, so without these checks music that is already muted would be
    // switched on. Passing false leaves the saved settings as they were, for the return to the
    // foreground.
    if (!audio->isMusicMuted()) audio->muteMXToggle(false);
    if (!audio->isSFXMuted()) audio->muteFXToggle(false);
    // The mute events have only been started at this point. The update lets them be processed
    // before the mixer is suspended.
    audio->updateFmod();
    audio->mixerSuspend();
}
void comeToForeground(AudioManager* audio) {
    // The mixer has to run again before the settings start any unmute event. Loading the settings
    // then undoes just those mutes that the player had not saved.
    audio->mixerResume();
    audio->loadAudioSettings();
}

TEST_F(AudioManagerTest, BackgroundWithMusicAlreadyMutedKeepsItMutedAndTheSettingUnchanged) {
    load();
    audio->setMuteMXSetting(true);
    audio->loadAudioSettings();  // a loaded game with music off
    journal().clear();
    goToBackground(audio);
    EXPECT_TRUE(audio->isMusicMuted());
    EXPECT_TRUE(audio->isSFXMuted());
    EXPECT_TRUE(audio->getMuteMXSetting());
    EXPECT_FALSE(audio->getMuteFXSetting());
    // A second start of the mute event would mean the music had been toggled again although it was
    // already off.
    EXPECT_EQ(journal().countPrefix("start event:/FX_Mutes/FX_MuteMX"), 0u);
    EXPECT_TRUE(journal().contains("mixerSuspend"));

    comeToForeground(audio);
    EXPECT_TRUE(audio->isMusicMuted());
    // Effects come back because their saved setting is off, while music stays muted because its
    // setting is on.
    EXPECT_FALSE(audio->isSFXMuted());
    EXPECT_TRUE(audio->getMuteMXSetting());
}

TEST_F(AudioManagerTest, ComingBackWithTheMusicSettingOffUnmutesIt) {
    load();
    goToBackground(audio);
    EXPECT_TRUE(audio->isMuted());
    EXPECT_FALSE(audio->getMuteMXSetting());
    journal().clear();
    comeToForeground(audio);
    EXPECT_FALSE(audio->isMusicMuted());
    EXPECT_FALSE(audio->isSFXMuted());
    const auto lines = journal().lines();
    ASSERT_FALSE(lines.empty());
    // The resume must come before any of the unmute calls, hence the check on the first line and
    // not merely on its presence.
    EXPECT_EQ(lines.front(), "mixerResume");
    EXPECT_TRUE(journal().contains("start event:/FX_Mutes/FX_UnmuteMX"));
}

TEST_F(AudioManagerTest, SuspendedMixerHoldsSoundsUntilResumed) {
    load();
    audio->startEvent(A::FX_Button);
    audio->updateFmod(gftest::FRAME);
    audio->mixerSuspend();
    // 120 frames are two seconds, longer than the sound needs, as the 60 frames after the resume
    // show. While suspended it stays in Playing.
    for (int i = 0; i < 120; ++i) audio->updateFmod(gftest::FRAME);
    EXPECT_EQ(audio->getState(A::FX_Button), snd::PlaybackState::Playing);
    audio->mixerResume();
    for (int i = 0; i < 60; ++i) audio->updateFmod(gftest::FRAME);
    EXPECT_EQ(audio->getState(A::FX_Button), snd::PlaybackState::Stopped);
}

// ---- delayed starts ----

class DelayedSoundTest : public AudioManagerTest {
protected:
    // Delayed sounds attach the manager to the running scene. One frame is stepped so that the
    // scene is running before any test asks for a delay.
    void SetUp() override {
        AudioManagerTest::SetUp();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        gftest::stepFrames(1);
        load();
    }
    // Frames of 1/60 s with the injected clock moving along.
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one: 0.45 s gives 27 frames and 0.1 s gives 6.
        const int frames = static_cast<int>(seconds / gftest::FRAME + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame is stepped, so that frame already sees the new
            // time.
            now += gftest::FRAME;
            gftest::stepFrames(1);
        }
    }
    size_t starts(A::Event event) { return journal().count(start(event)); }
    eng::Scene* scene = nullptr;
};

TEST_F(DelayedSoundTest, TwoDelaysOfOneInstanceStartItTwiceOnTime) {
    audio->playDelayedSound(A::FX_PopUp, 0.5f);
    audio->playDelayedSound(A::FX_PopUp, 1.0f);
    EXPECT_EQ(audio->getParent(), scene);
    // The checks fall at 0.45, 0.55 and 1.05 s, on either side of the first due time and just past
    // the second. Both delays share one instance, so the later request must not replace the
    // earlier one.
    run(0.45f);
    EXPECT_EQ(starts(A::FX_PopUp), 0u);
    run(0.1f);
    EXPECT_EQ(starts(A::FX_PopUp), 1u);
    run(0.5f);
    EXPECT_EQ(starts(A::FX_PopUp), 2u);
    run(0.1f);
    EXPECT_EQ(audio->pendingDelayedSounds(), 0u);
    // With nothing pending the manager must also stop asking for frame updates.
    EXPECT_FALSE(eng::Director::getInstance()->getScheduler()->isUpdateScheduled(audio));
}

TEST_F(DelayedSoundTest, FramesDoNotCountOnlyTheClockDoes) {
    audio->playDelayedSound(A::FX_PopDown, 0.1f);
    gftest::stepFrames(60);  // a second of frames while the clock stands still
    EXPECT_EQ(starts(A::FX_PopDown), 0u);
    // Just past the 0.1 s delay. One more frame is still needed, because the clock is looked at
    // only during an update.
    now += 0.11;
    gftest::stepFrames(1);
    EXPECT_EQ(starts(A::FX_PopDown), 1u);
}

TEST_F(DelayedSoundTest, CancelRemovesEveryPendingStartOfThatInstance) {
    audio->playDelayedSound(A::FX_PopUp, 0.5f);
    audio->playDelayedSound(A::FX_PopUp, 1.0f);
    audio->playDelayedSound(A::FX_PopDown, 0.5f);
    audio->cancelDelayedSound(A::FX_PopUp, false);
    // 1.2 s pass both due times of FX_PopUp, so neither of its starts survived. FX_PopDown,
    // pending at the same time, is untouched.
    run(1.2f);
    EXPECT_EQ(starts(A::FX_PopUp), 0u);
    EXPECT_EQ(starts(A::FX_PopDown), 1u);
    EXPECT_FALSE(journal().contains("stop event:/FX_UI/FX_PopUp immediate"));

    audio->startEvent(A::FX_XPMeter);
    // The second argument also stops the instance at once. With false, as above, only the pending
    // starts are removed.
    audio->cancelDelayedSound(A::FX_XPMeter, true);
    EXPECT_TRUE(journal().contains("stop event:/FX_UI/FX_XPMeter immediate"));
}

TEST_F(DelayedSoundTest, LeavingSceneDropsPendingStartsAndTheNextSceneGetsNewOnes) {
    audio->playDelayedSound(A::FX_PopUp, 0.5f);
    eng::Scene* next = eng::Scene::create();
    eng::Director::getInstance()->replaceScene(next);
    // The new scene takes over during the next frame. The old one then lets go of the manager, and
    // its pending starts are dropped.
    gftest::stepFrames(1);
    EXPECT_EQ(audio->getParent(), nullptr);
    EXPECT_EQ(audio->pendingDelayedSounds(), 0u);
    // The fixture's own reference keeps the manager alive once the scene has let go, so it can
    // join the next scene.
    EXPECT_GE(audio->getReferenceCount(), 1u);

    audio->playDelayedSound(A::FX_Confirm, 0.2f);
    EXPECT_EQ(audio->getParent(), next);
    // A full second also passes the 0.5 s at which the dropped FX_PopUp would have started.
    run(1);
    EXPECT_EQ(starts(A::FX_PopUp), 0u);
    EXPECT_EQ(starts(A::FX_Confirm), 1u);
}

// This uses the base fixture, which sets no scene running, so the manager has no parent to attach
// to and must still get its frame update.
TEST_F(AudioManagerTest, DelayedStartsRunWithoutARunningScene) {
    load();
    audio->playDelayedSound(A::FX_Confirm, 0.1f);
    now += 0.2;
    gftest::stepFrames(1);
    EXPECT_EQ(journal().count(start(A::FX_Confirm)), 1u);
}

}  // namespace
