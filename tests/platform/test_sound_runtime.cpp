// The sound runtime stand-in: banks from memory, event look-up, playback states, fades,
// cues, parameters, pause, mixer suspend and the call journal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sound/BankFormat.h"
#include "platform/sound/StudioSystem.h"

namespace {

// Drives the sound runtime through its public calls and checks result codes, playback states and
// journal lines. Time is counted in calls to update with this fixed step of a sixtieth of a
// second, so an expected state follows from a number of steps and not from a clock. Most tests
// share a fixture that creates a system, initialises it and loads one small bank, in that order,
// and releases the system afterwards. From there a path leads to an identifier, a description and
// then an instance. The tests of the parser, the journal, the result texts and system set-up need
// other starting conditions, so they run without the fixture.
constexpr float STEP = 1.0f / 60.0f;

// Param and cue lines belong to the event above them, so their position matters: Screen and
// MenuPuzzle go to Music, KeyOff to Meter. Tests depend on the lengths, fade times and ranges
// given here, and on the order of events, since the parser test picks Music and Meter by index.
// The text opens with a comment line before the version line, so the parser has to skip that too.
const char* const TEST_BANK = R"(# a small bank for the tests
soundbank 1
bank Tests
event event:/T/OneShot length=0.5
event event:/T/Music length=2 loop fadeout=1
param Screen 0 10 3
param MenuPuzzle 0 1 0
event event:/T/Meter length=1 loop
cue KeyOff
event event:/T/Ambiance length=4 loop fadeout=0.5
)";

class SoundRuntimeTest : public ::testing::Test {
protected:
    // The assertions are fatal because later steps need earlier ones: if one fails here, the test
    // body is skipped, but TearDown still runs.
    void SetUp() override {
        ASSERT_EQ(snd::StudioSystem::create(&system), snd::OK);
        ASSERT_EQ(system->initialize(32, 0), snd::OK);
        // This copy is gone when SetUp returns, so every fixture test already relies on the bank
        // not pointing into the caller's memory.
        std::string text = TEST_BANK;
        ASSERT_EQ(system->loadBankMemory(text.data(), text.size(), &bank), snd::OK);
    }
    // The pointer is still null if creation failed, hence the check. Releasing the system also
    // ends the handles the test holds, so tests do not release instances themselves.
    void TearDown() override {
        if (system) system->release();
    }

    // Takes the two-step route from path to identifier to description, which gives each test that
    // uses it a check of lookupID and getEventByID as well. The checks are EXPECT because a fatal
    // ASSERT can only be used in a function returning void; after a failure the caller gets an
    // instance that may be unusable.
    snd::EventInstance instanceOf(const std::string& path) {
        snd::Guid id;
        snd::EventDescription description;
        snd::EventInstance instance;
        EXPECT_EQ(system->lookupID(path, &id), snd::OK);
        EXPECT_EQ(system->getEventByID(id, &description), snd::OK);
        EXPECT_EQ(description.createInstance(&instance), snd::OK);
        return instance;
    }
    snd::PlaybackState stateOf(const snd::EventInstance& instance) {
        snd::PlaybackState state = snd::PlaybackState::Stopped;
        EXPECT_EQ(instance.getPlaybackState(&state), snd::OK);
        return state;
    }
    // Runs whole steps only, so a time between two steps is rounded up. The small tolerance
    // absorbs the rounding error that builds up in t: 0.5 seconds gives 30 updates, not a 31st
    // because the sum fell just short. The result of update is not looked at.
    void advance(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += STEP) system->update(STEP);
    }

    snd::StudioSystem* system = nullptr;
    snd::Bank bank;
};

TEST(SoundBankFormat, ReadsEventsWithParametersAndCues) {
    std::string error;
    auto def = snd::parseBank(TEST_BANK, &error);
    ASSERT_TRUE(def) << error;
    EXPECT_EQ(def->name, "Tests");
    ASSERT_EQ(def->events.size(), 4u);
    const auto& music = def->events[1];
    EXPECT_EQ(music.path, "event:/T/Music");
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.fadeOut, 1);
    ASSERT_EQ(music.parameters.size(), 2u);
    EXPECT_EQ(music.parameters[0].name, "Screen");
    EXPECT_FLOAT_EQ(music.parameters[0].defaultValue, 3);
    EXPECT_EQ(def->events[2].cues, std::vector<std::string>{"KeyOff"});
}

// Each text is meant to break one rule while the rest stays acceptable. An event may leave out its
// length, as the later cases do, so those reach the parameter or keyword error. Only the refusal
// and the presence of a message are checked, not its wording.
TEST(SoundBankFormat, RefusesDamagedBanks) {
    const char* const damaged[] = {
        "",                                                          // empty
        "bank A\n",                                                  // no version line
        "soundbank 2\nbank A\n",                                     // unknown version
        "soundbank 1\n",                                             // no bank name
        "soundbank 1\nevent event:/A length=1\n",                    // event before the bank line
        "soundbank 1\nbank A\nevent /A length=1\n",                  // path without event:/
        "soundbank 1\nbank A\nevent event:/A length=0\n",            // zero length
        "soundbank 1\nbank A\nevent event:/A length=x\n",            // not a number
        "soundbank 1\nbank A\nevent event:/A\nevent event:/A\n",     // listed twice
        "soundbank 1\nbank A\nparam P 0 1 0\n",                      // parameter without event
        "soundbank 1\nbank A\nevent event:/A\nparam P 1 0 0\n",      // minimum above maximum
        "soundbank 1\nbank A\nevent event:/A\nparam P 0 1 2\n",      // default out of range
        "soundbank 1\nbank A\nevent event:/A\nvolume 3\n",           // unknown keyword
    };
    for (const char* text : damaged) {
        // Declared inside the loop so that a message left by an earlier text cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(snd::parseBank(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(SoundRuntimeTest, BankLoadedFromMemoryIsCopiedAndFindsItsEvents) {
    std::string text = "soundbank 1\nbank Second\nevent event:/S/Beep length=0.2\n";
    snd::Bank second;
    ASSERT_EQ(system->loadBankMemory(text.data(), text.size(), &second), snd::OK);
    text.assign(text.size(), 'x');  // the runtime must not keep pointing at the caller's bytes
    snd::EventDescription description;
    EXPECT_EQ(system->getEvent("event:/S/Beep", &description), snd::OK);
    std::string name;
    EXPECT_EQ(second.getName(&name), snd::OK);
    EXPECT_EQ(name, "Second");
    // Starts as true so that the false expected next must have been written by the call. Loading a
    // bank does not load its sample data; that takes the separate call below.
    bool loaded = true;
    EXPECT_EQ(second.getSampleDataLoaded(&loaded), snd::OK);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(second.loadSampleData(), snd::OK);
    EXPECT_EQ(second.getSampleDataLoaded(&loaded), snd::OK);
    EXPECT_TRUE(loaded);
}

// A bank is refused as already loaded in two cases: the same text again, or a bank of another name
// that lists an event path already present. The final count of one shows that a refused bank
// leaves nothing behind.
TEST_F(SoundRuntimeTest, BankLoadFailures) {
    std::string again = TEST_BANK;
    snd::Bank b;
    EXPECT_EQ(system->loadBankMemory(again.data(), again.size(), &b), snd::ERR_BANK_ALREADY_LOADED);
    EXPECT_FALSE(b.isValid());
    std::string clash = "soundbank 1\nbank Other\nevent event:/T/OneShot\n";
    EXPECT_EQ(system->loadBankMemory(clash.data(), clash.size(), &b), snd::ERR_BANK_ALREADY_LOADED);
    std::string junk = "not a bank";
    EXPECT_EQ(system->loadBankMemory(junk.data(), junk.size(), &b), snd::ERR_FILE_BAD);
    int banks = 0;
    system->getBankCount(&banks);
    EXPECT_EQ(banks, 1);

    // A second system can exist beside the fixture's. It has no banks, so the refusal comes from
    // the missing initialisation and not from a duplicate.
    snd::StudioSystem* fresh = nullptr;
    ASSERT_EQ(snd::StudioSystem::create(&fresh), snd::OK);
    EXPECT_EQ(fresh->loadBankMemory(again.data(), again.size(), &b), snd::ERR_NOT_INITIALIZED);
    fresh->release();
}

TEST_F(SoundRuntimeTest, UnknownPathsAndIdentifiersAreNotFound) {
    // Starts non-zero to show that a failed look-up clears the identifier instead of leaving the
    // old value in place.
    snd::Guid id{99};
    EXPECT_EQ(system->lookupID("event:/T/Nothing", &id), snd::ERR_EVENT_NOT_FOUND);
    EXPECT_EQ(id.value, 0u);
    snd::EventDescription description;
    EXPECT_EQ(system->getEventByID(snd::Guid{1234}, &description), snd::ERR_EVENT_NOT_FOUND);
    EXPECT_FALSE(description.isValid());
    // Failure passes down the chain: the unfilled description cannot create an instance, and the
    // instance left empty refuses to start, both with the same result code and no crash.
    snd::EventInstance instance;
    EXPECT_EQ(description.createInstance(&instance), snd::ERR_INVALID_HANDLE);
    EXPECT_EQ(instance.start(), snd::ERR_INVALID_HANDLE);
}

// The event lasts 0.5 seconds, or 30 steps. One update plus 24 makes 25, still inside it; 12 more
// make 37, well past the end. The first update is also what moves the state from Starting to
// Playing.
TEST_F(SoundRuntimeTest, OneShotStartsPlaysAndEndsAtItsLength) {
    auto shot = instanceOf("event:/T/OneShot");
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Stopped);
    shot.start();
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Starting);
    system->update(STEP);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Playing);
    advance(0.4f);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Playing);
    advance(0.2f);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Stopped);
}

// The two waits add up to 48 steps, beyond the 30 the event lasts, so it can still be playing only
// if the second start took it back to the beginning.
TEST_F(SoundRuntimeTest, StartingAPlayingInstanceRestartsIt) {
    auto shot = instanceOf("event:/T/OneShot");
    shot.start();
    advance(0.4f);
    shot.start();
    advance(0.4f);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Playing);
}

TEST_F(SoundRuntimeTest, StopImmediateAndStopWithFadeOut) {
    auto music = instanceOf("event:/T/Music");
    music.start();
    advance(5);  // loops past its length
    EXPECT_EQ(stateOf(music), snd::PlaybackState::Playing);

    // Music has a fade of one second, or 60 steps. After 30 the heard volume is near one half,
    // while the volume that was set stays at 1; the tolerance of 0.05 equals three steps. Another
    // 33 steps bring the total to 63, just past the end of the fade.
    music.stop(snd::StopMode::AllowFadeout);
    EXPECT_EQ(stateOf(music), snd::PlaybackState::Stopping);
    advance(0.5f);
    float volume = 0, heard = 0;
    music.getVolume(&volume, &heard);
    EXPECT_FLOAT_EQ(volume, 1);
    EXPECT_NEAR(heard, 0.5f, 0.05f);
    advance(0.55f);
    EXPECT_EQ(stateOf(music), snd::PlaybackState::Stopped);

    // A stopped instance can be started again. The immediate stop shows at once, with no update in
    // between.
    music.start();
    advance(0.5f);
    music.stop(snd::StopMode::Immediate);
    EXPECT_EQ(stateOf(music), snd::PlaybackState::Stopped);
}

// OneShot names no fade time, yet the stop still passes through Stopping until an update handles
// it. Only two steps have run by then, far short of the event's 30, so the end comes from the stop
// and not from the length.
TEST_F(SoundRuntimeTest, FadeStopWithoutFadeTimeEndsAtTheNextUpdate) {
    auto shot = instanceOf("event:/T/OneShot");
    shot.start();
    system->update(STEP);
    shot.stop(snd::StopMode::AllowFadeout);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Stopping);
    system->update(STEP);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Stopped);
}

// A looping event with an untriggered cue reports Sustaining, where a loop without a cue, such as
// Music, reports Playing. Cue indices start at 0, so index 1 is out of range for Meter's single
// cue, and index 0 is for an event with none.
TEST_F(SoundRuntimeTest, TriggeringTheCueEndsALoopingEventsSustain) {
    auto meter = instanceOf("event:/T/Meter");
    int cues = 0;
    meter.getCueCount(&cues);
    EXPECT_EQ(cues, 1);
    meter.start();
    advance(3);
    EXPECT_EQ(stateOf(meter), snd::PlaybackState::Sustaining);
    float position = 0;
    meter.getTimelinePosition(&position);
    EXPECT_LT(position, 1.0f);  // held in its loop

    // The state changes at once, without an update. The wait that follows is 63 steps against a
    // pass of 60, so it reaches the end wherever in the loop the cue was triggered.
    EXPECT_EQ(meter.triggerCue(0), snd::OK);
    EXPECT_EQ(stateOf(meter), snd::PlaybackState::Playing);
    advance(1.05f);  // plays out the pass it was in
    EXPECT_EQ(stateOf(meter), snd::PlaybackState::Stopped);

    EXPECT_EQ(meter.triggerCue(1), snd::ERR_INVALID_PARAM);
    auto shot = instanceOf("event:/T/OneShot");
    EXPECT_EQ(shot.triggerCue(0), snd::ERR_INVALID_PARAM);
}

// Starting again must forget the earlier trigger. If it were kept, the event would end after one
// pass of a second and be stopped long before the three seconds are over.
TEST_F(SoundRuntimeTest, RestartAfterCueSustainsAgain) {
    auto meter = instanceOf("event:/T/Meter");
    meter.start();
    advance(0.5f);
    meter.triggerCue(0);
    meter.start();
    advance(3);
    EXPECT_EQ(stateOf(meter), snd::PlaybackState::Sustaining);
}

TEST_F(SoundRuntimeTest, ParametersStartAtTheirDefaultAndAreClamped) {
    auto music = instanceOf("event:/T/Music");
    float value = -1;
    EXPECT_EQ(music.getParameterValue("Screen", &value), snd::OK);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_EQ(music.setParameterValue("Screen", 7), snd::OK);
    music.getParameterValue("Screen", &value);
    EXPECT_FLOAT_EQ(value, 7);
    // A value outside the range is not an error: 5 is accepted with OK and stored as 1, the
    // maximum. Only an unknown name is refused.
    EXPECT_EQ(music.setParameterValue("MenuPuzzle", 5), snd::OK);
    music.getParameterValue("MenuPuzzle", &value);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(music.setParameterValue("Loudness", 1), snd::ERR_PARAMETER_NOT_FOUND);
    EXPECT_EQ(music.getParameterValue("Loudness", &value), snd::ERR_PARAMETER_NOT_FOUND);

    // Each instance has its own values.
    auto other = instanceOf("event:/T/Music");
    other.getParameterValue("Screen", &value);
    EXPECT_FLOAT_EQ(value, 3);
}

// The pause of one second is longer than the whole event, so time that leaked through would have
// ended it. A paused instance still reports Playing; pausing is asked for separately. The 12 steps
// before and 24 after make 36, past the 30 it lasts.
TEST_F(SoundRuntimeTest, PausedInstanceHoldsItsPlace) {
    auto shot = instanceOf("event:/T/OneShot");
    shot.start();
    advance(0.2f);
    shot.setPaused(true);
    bool paused = false;
    shot.getPaused(&paused);
    EXPECT_TRUE(paused);
    advance(1);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Playing);
    shot.setPaused(false);
    advance(0.4f);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Stopped);
}

// Suspending works like a pause on everything: updates are still called, but sound time stands
// still and the instance keeps its state. The 12 steps before and 24 after the suspension end the
// event, which shows that the two seconds between were not counted.
TEST_F(SoundRuntimeTest, SuspendedMixerStopsSoundTime) {
    snd::LowLevelSystem* lowLevel = nullptr;
    ASSERT_EQ(system->getLowLevelSystem(&lowLevel), snd::OK);
    auto shot = instanceOf("event:/T/OneShot");
    shot.start();
    advance(0.2f);
    ASSERT_EQ(lowLevel->mixerSuspend(), snd::OK);
    bool suspended = false;
    lowLevel->isMixerSuspended(&suspended);
    EXPECT_TRUE(suspended);
    const double before = system->soundTime();
    advance(2);
    EXPECT_DOUBLE_EQ(system->soundTime(), before);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Playing);
    ASSERT_EQ(lowLevel->mixerResume(), snd::OK);
    advance(0.4f);
    EXPECT_EQ(stateOf(shot), snd::PlaybackState::Stopped);
    EXPECT_TRUE(system->journal().contains("mixerSuspend"));
    EXPECT_TRUE(system->journal().contains("mixerResume"));
}

// The low-level system can be reached before initialisation, which is when its buffer and format
// have to be set. Initialising the studio system initialises the low-level one with it, so a
// separate init is refused. A setting refused afterwards leaves the earlier one in place: the
// buffer still reads 512 and 4.
TEST(SoundSystemSetUp, SettingsApplyOnlyBeforeInitialisation) {
    snd::StudioSystem* system = nullptr;
    EXPECT_EQ(snd::StudioSystem::create(&system, 0x00010400), snd::ERR_HEADER_MISMATCH);
    EXPECT_EQ(system, nullptr);
    ASSERT_EQ(snd::StudioSystem::create(&system), snd::OK);
    snd::LowLevelSystem* lowLevel = nullptr;
    system->getLowLevelSystem(&lowLevel);
    EXPECT_EQ(system->update(STEP), snd::ERR_NOT_INITIALIZED);
    EXPECT_EQ(lowLevel->setDSPBufferSize(512, 4), snd::OK);
    EXPECT_EQ(lowLevel->setSoftwareFormat(44100, snd::SpeakerMode::Default, 1), snd::OK);
    EXPECT_EQ(system->initialize(32, 0), snd::OK);
    EXPECT_EQ(lowLevel->init(201, 0), snd::ERR_ALREADY_INITIALIZED);
    EXPECT_EQ(lowLevel->setDSPBufferSize(256, 2), snd::ERR_ALREADY_INITIALIZED);
    unsigned length = 0;
    int count = 0;
    lowLevel->getDSPBufferSize(&length, &count);
    EXPECT_EQ(length, 512u);
    EXPECT_EQ(count, 4);
    int rate = 0, raw = 0;
    snd::SpeakerMode mode;
    lowLevel->getSoftwareFormat(&rate, &mode, &raw);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(raw, 1);
    system->release();
}

// The handles are local objects that outlive the system they came from, so they have to answer
// after its release without touching freed memory. The instance is checked as valid first, so that
// the later false is a real change.
TEST(SoundSystemSetUp, HandlesDieWithTheirSystem) {
    snd::StudioSystem* system = nullptr;
    snd::StudioSystem::create(&system);
    system->initialize(8, 0);
    std::string text = TEST_BANK;
    snd::Bank bank;
    system->loadBankMemory(text.data(), text.size(), &bank);
    snd::EventDescription description;
    system->getEvent("event:/T/OneShot", &description);
    snd::EventInstance instance;
    description.createInstance(&instance);
    EXPECT_TRUE(instance.isValid());
    system->release();
    EXPECT_FALSE(instance.isValid());
    EXPECT_FALSE(bank.isValid());
    EXPECT_EQ(instance.start(), snd::ERR_INVALID_HANDLE);
    EXPECT_EQ(description.createInstance(&instance), snd::ERR_INVALID_HANDLE);
}

TEST_F(SoundRuntimeTest, JournalRecordsCallsAndFailures) {
    auto first = instanceOf("event:/T/Music");
    auto second = instanceOf("event:/T/Music");
    // Creating the instances may have been recorded already, and the comparison below is of the
    // whole list, so the journal must start empty here.
    system->journal().clear();
    first.start();
    second.start();
    first.setParameterValue("Screen", 2);
    first.setParameterValue("Nope", 1);
    first.stop(snd::StopMode::Immediate);
    second.stop(snd::StopMode::AllowFadeout);
    system->update(STEP);
    // The second instance of a path is told apart by a number sign and its count, while the first
    // has the bare path. A successful call adds nothing to its line; a failed one ends with the
    // name of its result. Any further recorded call, or a change in wording, breaks this
    // comparison.
    EXPECT_EQ(system->journal().lines(), (std::vector<std::string>{
                                             "start event:/T/Music",
                                             "start event:/T/Music#2",
                                             "setParameter event:/T/Music Screen=2",
                                             "setParameter event:/T/Music Nope=1 -> ERR_PARAMETER_NOT_FOUND",
                                             "stop event:/T/Music immediate",
                                             "stop event:/T/Music#2 fadeout",
                                             "update",
                                         }));
    // Gives 2 because the bare path is also the beginning of the line for the second instance.
    EXPECT_EQ(system->journal().countPrefix("start event:/T/Music"), 2u);
}

TEST(SoundJournal, KeepsOnlyTheNewestLines) {
    snd::Journal journal;
    journal.setCapacity(3);
    for (int i = 0; i < 5; ++i) journal.record("line " + std::to_string(i), snd::OK);
    EXPECT_EQ(journal.lines(), (std::vector<std::string>{"line 2", "line 3", "line 4"}));
}

// Checks codes outside the table at both ends, RESULT_COUNT and a negative number, which must give
// the fallback text instead of reading out of bounds.
TEST(SoundResult, DescriptionsAndUnknownCodes) {
    EXPECT_STREQ(snd::errorString(snd::ERR_FILE_NOT_FOUND), "The requested file could not be found.");
    EXPECT_STREQ(snd::errorString(snd::RESULT_COUNT), "Unknown error.");
    EXPECT_STREQ(snd::errorString(-3), "Unknown error.");
    EXPECT_STREQ(snd::resultName(snd::ERR_INVALID_HANDLE), "ERR_INVALID_HANDLE");
}

}  // namespace

namespace {

// ---- low-level sounds ----

class LowLevelSoundTest : public SoundRuntimeTest {
protected:
    // The base set-up has to run first, because it creates and initialises the system that the
    // low-level one is taken from.
    void SetUp() override {
        SoundRuntimeTest::SetUp();
        ASSERT_EQ(system->getLowLevelSystem(&lowLevel), snd::OK);
        // Any readable file will do: the stand-in decodes nothing.
        file = std::string(GF_SOURCE_DIR) + "/platform/sound/README.md";
    }
    // Belongs to the studio system and goes with it, so the tests never release it.
    snd::LowLevelSystem* lowLevel = nullptr;
    std::string file;
};

TEST_F(LowLevelSoundTest, ASoundComesFromAReadableFileAndPlaysItsLengthOnce) {
    snd::Sound missing;
    EXPECT_EQ(lowLevel->createSound("/nonexistent/click.wav", snd::MODE_DEFAULT, &missing), snd::ERR_FILE_NOT_FOUND);
    EXPECT_FALSE(missing.isValid());
    snd::Sound sound;
    ASSERT_EQ(lowLevel->createSound(file, snd::MODE_DEFAULT, &sound), snd::OK);
    snd::Channel channel;
    ASSERT_EQ(lowLevel->playSound(sound, false, &channel), snd::OK);
    // Brackets the length of the sound: 55 updates are about 0.92 seconds and it still plays, 65
    // are about 1.08 and it has ended. An ended channel can still be asked whether it plays, but
    // changing it is refused as an invalid handle.
    for (int i = 0; i < 55; ++i) system->update(STEP);
    bool playing = false;
    EXPECT_EQ(channel.isPlaying(&playing), snd::OK);
    EXPECT_TRUE(playing);
    for (int i = 0; i < 10; ++i) system->update(STEP);
    EXPECT_EQ(channel.isPlaying(&playing), snd::OK);
    EXPECT_FALSE(playing);
    EXPECT_EQ(channel.setVolume(0.5f), snd::ERR_INVALID_HANDLE);
}

// The start must come before the end, and the end may not pass the length of the sound by even one
// millisecond. The channel starts paused, and releasing its sound makes it invalid all the same. A
// second release of the sound is refused.
TEST_F(LowLevelSoundTest, LoopPointsMustLieInsideTheSoundAndReleasingEndsItsChannels) {
    snd::Sound sound;
    ASSERT_EQ(lowLevel->createStream(file, snd::MODE_LOOP_NORMAL, &sound), snd::OK);
    EXPECT_EQ(sound.setLoopPoints(600, 200), snd::ERR_INVALID_PARAM);
    EXPECT_EQ(sound.setLoopPoints(0, snd::Sound::SOUND_LENGTH_MS + 1), snd::ERR_INVALID_PARAM);
    EXPECT_EQ(sound.setLoopPoints(200, 600), snd::OK);
    snd::Channel channel;
    ASSERT_EQ(lowLevel->playSound(sound, true, &channel), snd::OK);
    bool paused = false;
    EXPECT_EQ(channel.getPaused(&paused), snd::OK);
    EXPECT_TRUE(paused);
    EXPECT_EQ(sound.release(), snd::OK);
    EXPECT_FALSE(channel.isValid());
    EXPECT_EQ(sound.release(), snd::ERR_INVALID_HANDLE);
    EXPECT_TRUE(system->journal().contains("sound.release " + file));
}

// A low-level system created directly must be initialised before it makes sounds, and its release
// makes those sounds invalid. One taken from a studio system refuses to be released, because that
// would leave the studio system without it.
TEST(LowLevelSystemOfItsOwn, NeedsInitialisingAndIsReleasedByItsOwner) {
    snd::LowLevelSystem* own = nullptr;
    ASSERT_EQ(snd::LowLevelSystem::create(&own), snd::OK);
    snd::Sound sound;
    const std::string file = std::string(GF_SOURCE_DIR) + "/platform/sound/README.md";
    EXPECT_EQ(own->createSound(file, snd::MODE_DEFAULT, &sound), snd::ERR_NOT_INITIALIZED);
    ASSERT_EQ(own->init(20, 0), snd::OK);
    EXPECT_EQ(own->createSound(file, snd::MODE_DEFAULT, &sound), snd::OK);
    EXPECT_EQ(own->release(), snd::OK);
    EXPECT_FALSE(sound.isValid());

    snd::StudioSystem* studio = nullptr;
    ASSERT_EQ(snd::StudioSystem::create(&studio), snd::OK);
    snd::LowLevelSystem* inner = nullptr;
    ASSERT_EQ(studio->getLowLevelSystem(&inner), snd::OK);
    EXPECT_EQ(inner->release(), snd::ERR_INVALID_HANDLE);  // a studio system's own goes with it
    studio->release();
}

}  // namespace
