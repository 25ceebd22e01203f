// The sound manager: start-up of the runtime, bank loading, music, voices, mutes and delayed starts.
#include "frame/audio/AudioRuntime.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "frame/util/ZelbarTime.h"

namespace {

// Runtime settings the game was tuned with.
constexpr unsigned DSP_BUFFER_LENGTH = 512;
// Four buffers of 512 samples make 2048 samples, about 46 ms of mixing ahead at 44100 Hz. Smaller
// values cut the delay but leave less room for a slow frame.
constexpr int DSP_BUFFER_COUNT = 4;
constexpr int SAMPLE_RATE = 44100;
constexpr int RAW_SPEAKERS = 1;
constexpr int STUDIO_CHANNELS = 32;
constexpr int LOW_LEVEL_CHANNELS = 201;

// Parameter names of the music events.
constexpr const char* PARAM_SCREEN = "Screen";
constexpr const char* PARAM_MENU_PUZZLE = "MenuPuzzle";
constexpr const char* PARAM_INTENSITY = "Intensity";
constexpr const char* PARAM_COMPANION = "BukkiHana";
constexpr const char* PARAM_NEXT_TO_PUZZLE = "POI";

// The length of one player voice set in AudioManager::Event, Pickup to ConvoShocked. The female
// and male sets must both keep the order of plyrSfx, because cues are added to the set's first
// event.
constexpr int PLAYER_SFX_COUNT = 10;
constexpr int POSE_COUNT = 6;

// Where each pose sits in a character's block of six voices (neutral, happy, unconvinced,
// closed eyes, serious, shocked), indexed by CharacterPoses::CharacterPose.
constexpr int POSE_OFFSET_IN_BLOCK[POSE_COUNT] = {0, 1, 4, 5, 3, 2};
// The player's voice cue for each pose.
constexpr int PLAYER_SFX_FOR_POSE[POSE_COUNT] = {
    AudioManager::CONVO_NEUTRAL, AudioManager::CONVO_HAPPY,       AudioManager::CONVO_SERIOUS,
    AudioManager::CONVO_SHOCKED, AudioManager::CONVO_CLOSED_EYES, AudioManager::CONVO_UNCONVINCED,
};

// One row per speaking character. Only the first voice is stored, so the six Convo events of a
// character must stay adjacent in AudioManager::Event and in the same order for every row.
struct CharacterVoices {
    ActorNames::Name actor;
    AudioManager::Event firstPose;  // the neutral voice; the other five follow it
};
constexpr CharacterVoices CHARACTER_VOICES[] = {
    {ActorNames::MASTER, AudioManager::FX_Master_ConvoNeutral},   {ActorNames::HAMISH, AudioManager::FX_Hamish_ConvoNeutral},
    {ActorNames::BEASLEY, AudioManager::FX_Beasley_ConvoNeutral}, {ActorNames::HANA, AudioManager::FX_Hana_ConvoNeutral},
    {ActorNames::BUKKI, AudioManager::FX_Bukki_ConvoNeutral},
};

constexpr AudioManager::Event REGION_AMBIANCES[] = {
    AudioManager::FX_AmbiancesDekku,       AudioManager::FX_AmbiancesKabuzan,  AudioManager::FX_AmbiancesFraust,
    AudioManager::FX_AmbiancesTheEndwilde, AudioManager::FX_AmbiancesTheFogs, AudioManager::FX_AmbiancesTheLongFlame,
};

// The game's one clock (the frame clock in fixed-step runs, the device's monotonic clock on a phone).
double gameClockSeconds() { return static_cast<double>(ZelbarTime::nowMilliseconds()) / 1000.0; }

// One opener for the whole process, held in a function-local static. The loader reads it without a
// lock, so a replacement has to be installed before loading starts.
AudioManager::BankFileOpener& bankFileOpener() {
    static AudioManager::BankFileOpener opener = [](const char* path, int flags) { return ::open(path, flags); };
    return opener;
}

// The whole file behind the descriptor; false on a read error.
bool readAll(int fd, std::string* bytes) {
    char buffer[1 << 14];
    for (;;) {
        // A read may return fewer bytes than asked for, so only 0 means the end. A 40000-byte file
        // can arrive as 16384, 16384 and 7232 bytes, followed by a 0.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        // A signal interrupted the call before any data arrived; the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes->append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

AudioManager::AudioManager() : _runtime(std::make_unique<Runtime>()), _clock(gameClockSeconds) {
    ERRCHECK(snd::StudioSystem::create(&_runtime->studio, snd::API_VERSION));
    // Without a studio system the low-level pointer and the sound table stay null too. initSound,
    // updateFmod and the table methods test for that and do nothing.
    if (!_runtime->studio) return;
    ERRCHECK(_runtime->studio->getLowLevelSystem(&_runtime->lowLevel));
    // Buffer size and output format have to be set before initialize, since FMOD refuses to change
    // them on a running system.
    ERRCHECK(_runtime->lowLevel->setDSPBufferSize(DSP_BUFFER_LENGTH, DSP_BUFFER_COUNT));
    ERRCHECK(_runtime->lowLevel->setSoftwareFormat(SAMPLE_RATE, snd::SpeakerMode::Default, RAW_SPEAKERS));
    ERRCHECK(_runtime->studio->initialize(STUDIO_CHANNELS, 0));
    unsigned version = 0;
    _runtime->lowLevel->getVersion(&version);
    // The studio system has already initialised the low-level one; this answer is not an error.
    _runtime->lowLevel->init(LOW_LEVEL_CHANNELS, 0);
    _musicMuted = _effectsMuted = false;
    ERRCHECK(snd::initializeDebug(0));
    // Built last, because the table works on the low-level system that has just been started.
    _runtime->sounds = std::make_unique<LowLevelSoundTable>(_runtime->lowLevel, SOUND_SLOTS);
}

AudioManager::~AudioManager() {
    _delayedSounds.clear();
    _runtime->sounds.reset();  // the dormant sounds go before their system
    // The low-level system was obtained from the studio system, so it gets no release of its own.
    if (_runtime->studio) _runtime->studio->release();
}

// ---- loading ----

std::vector<std::string> AudioManager::resolveBankPaths() {
    std::vector<std::string> paths;
    for (const char* file : BANK_FILES) paths.push_back(eng::FileUtils::getInstance()->fullPathForFilename(file));
    return paths;
}

// Works in three passes: load all banks, create one instance per event, then request sample data.
// Events can only be looked up once their banks and the strings bank, which maps paths to ids, are
// loaded. A failure is logged and the loop goes on, so one bad bank does not stop the rest.
void AudioManager::initSound(AudioManager* manager, const std::vector<std::string>& bankPaths) {
    if (!manager || !manager->_runtime->studio) return;
    for (int i = 0; i < BANK_COUNT; ++i) {
        // A list shorter than BANK_COUNT counts as missing files. The empty path still goes to the
        // loader, which logs the error and leaves the bank unloaded.
        const std::string path = i < static_cast<int>(bankPaths.size()) ? bankPaths[i] : "";
        if (path.empty()) eng::log("Sound bank %s not found on the search paths", BANK_FILES[i]);
        manager->loadBankFileByBuffer(path, &manager->_runtime->banks[i]);
    }
    for (int i = 0; i < EVENT_COUNT; ++i) {
        const char* path = eventPath(static_cast<Event>(i));
        // Names without an event keep their default-constructed instance, so the array can still
        // be indexed by every Event value.
        if (!path) continue;
        snd::Guid id;
        snd::EventDescription description;
        int result = manager->_runtime->studio->lookupID(path, &id);
        // Each step runs only if the one before it succeeded, so a broken event logs one error,
        // that of the first step that failed.
        if (result == snd::OK) result = manager->_runtime->studio->getEventByID(id, &description);
        if (result == snd::OK) result = description.createInstance(&manager->_runtime->instances[i]);
        ERRCHECK(result);
    }
    for (int i = 0; i < BANK_COUNT; ++i)
        if (i != STRINGS_BANK) ERRCHECK(manager->_runtime->banks[i].loadSampleData());
    ERRCHECK(manager->_runtime->banks[STRINGS_BANK].loadSampleData());
}

void AudioManager::setBankFileOpener(BankFileOpener opener) {
    bankFileOpener() = opener ? std::move(opener) : BankFileOpener([](const char* path, int flags) {
        return ::open(path, flags);
    });
}

void AudioManager::loadBankFileByBuffer(const std::string& fullPath, snd::Bank* bank) {
    // Read-only: a bank is only read, and packaged assets may sit on storage the game cannot write.
    const int fd = fullPath.empty() ? -1 : bankFileOpener()(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes;
    const bool read = fd >= 0 && readAll(fd, &bytes);
    // Closed whether or not the read succeeded; only a descriptor that was never opened is
    // skipped.
    if (fd >= 0) ::close(fd);
    if (!read) {
        // An empty path was already reported by initSound under the bank's file name, so it is not
        // logged a second time here.
        if (!fullPath.empty()) eng::log("Sound bank %s could not be read", fullPath.c_str());
        ERRCHECK(snd::ERR_FILE_NOT_FOUND);
        return;
    }
    ERRCHECK(_runtime->studio->loadBankMemory(bytes.data(), bytes.size(), bank));
}

// The address lies inside the runtime's array, so it is never null and stays the same for the
// manager's lifetime. The delayed starts rely on that when they use it as a key. EVENT_COUNT
// itself is not a valid index.
snd::EventInstance* AudioManager::instance(Event event) { return &_runtime->instances[event]; }

snd::StudioSystem* AudioManager::studioSystem() const { return _runtime->studio; }

void AudioManager::ERRCHECK(int result) {
    if (result != snd::OK) eng::log("FMOD error %d - %s", result, snd::errorString(result));
}

// ---- single events ----

snd::EventInstance* AudioManager::instanceForPath(const std::string& path) {
    // An unknown path gives -1 and so a null instance, which startEvent and stopEvent turn into a
    // logged error instead of a crash.
    const int event = eventForPath(path);
    return event < 0 ? nullptr : instance(static_cast<Event>(event));
}

void AudioManager::startEvent(snd::EventInstance* instance) {
    ERRCHECK(instance ? instance->start() : snd::ERR_INVALID_HANDLE);
}

void AudioManager::stopEventImmediate(snd::EventInstance* instance) {
    ERRCHECK(instance ? instance->stop(snd::StopMode::Immediate) : snd::ERR_INVALID_HANDLE);
}

void AudioManager::stopEvent(Event event) { ERRCHECK(instance(event)->stop(snd::StopMode::AllowFadeout)); }

void AudioManager::stopEvent(snd::EventInstance* instance) {
    ERRCHECK(instance ? instance->stop(snd::StopMode::AllowFadeout) : snd::ERR_INVALID_HANDLE);
}

void AudioManager::triggerCue(Event event, int cue) { ERRCHECK(instance(event)->triggerCue(cue)); }

void AudioManager::setParameter(Event event, const char* name, float value) {
    ERRCHECK(instance(event)->setParameterValue(name, value));
}

snd::PlaybackState AudioManager::getState(snd::EventInstance* instance) const {
    // The answer for a null instance, so callers can treat it like an event that is not running.
    snd::PlaybackState state = snd::PlaybackState::Stopped;
    ERRCHECK(instance ? instance->getPlaybackState(&state) : snd::ERR_INVALID_HANDLE);
    return state;
}

bool AudioManager::isPaused(snd::EventInstance* instance) const {
    bool paused = false;
    ERRCHECK(instance ? instance->getPaused(&paused) : snd::ERR_INVALID_HANDLE);
    return paused;
}

// Only the Playing state counts. An event in another state, such as one still fading out after
// stopEvent, answers false, and selectMusic will start it again.
bool AudioManager::isPlaying(Event event) { return getState(event) == snd::PlaybackState::Playing; }

void AudioManager::updateFmod() {
    // Uses the director's nominal frame interval, not measured time: at 60 frames per second each
    // call advances the runtime by about 0.0167 s.
    updateFmod(static_cast<float>(eng::Director::getInstance()->getAnimationInterval()));
}

void AudioManager::updateFmod(float dt) {
    if (_runtime->lowLevel) ERRCHECK(_runtime->lowLevel->update());
    if (_runtime->studio) ERRCHECK(_runtime->studio->update(dt));
}

// ---- music and voices ----

void AudioManager::selectMusic(int type, int value) {
    // Runs for every type, so any music change clears the companion layer. A COMPANION call must
    // therefore come after the STANDARD one: COMPANION 2 followed by STANDARD 1 leaves the
    // parameter at 0.
    setParameter(MX_Standard, PARAM_COMPANION, 0);
    switch (type) {
        case STANDARD:
            stopEvent(MX_Action);
            stopEvent(MX_Underscore);
            setParameter(MX_Standard, PARAM_SCREEN, static_cast<float>(value));
            // Value 1 gives 0, and every other value gives 1.
            setParameter(MX_Standard, PARAM_MENU_PUZZLE, value == 1 ? 0.0f : 1.0f);
            // Music that is already playing is not restarted; only its parameters move. The other
            // cases keep the same rule.
            if (!isPlaying(MX_Standard)) startEvent(MX_Standard);
            break;
        case ACTION:
            stopEvent(MX_Standard);
            stopEvent(MX_Underscore);
            if (!isPlaying(MX_Action)) startEvent(MX_Action);
            setParameter(MX_Action, PARAM_INTENSITY, static_cast<float>(value));
            break;
        case UNDERSCORE:
            stopEvent(MX_Action);
            stopEvent(MX_Standard);
            if (!isPlaying(MX_Underscore)) startEvent(MX_Underscore);
            setParameter(MX_Underscore, PARAM_SCREEN, static_cast<float>(value));
            break;
        case COMPANION:
            // Starts and stops nothing: it only puts back the parameter cleared at the top, on the
            // standard music.
            setParameter(MX_Standard, PARAM_COMPANION, static_cast<float>(value));
            eng::log("%s", value == 1 ? "Hana is in your team" : value == 2 ? "Bukki is in your team" : "You are alone");
            break;
        case SILENCE:
            stopEvent(MX_Standard);
            stopEvent(MX_Action);
            stopEvent(MX_Underscore);
            break;
        default:
            break;
    }
}

void AudioManager::setNextToPuzzle(bool nextToPuzzle) {
    setParameter(MX_Standard, PARAM_NEXT_TO_PUZZLE, nextToPuzzle ? 1.0f : 0.0f);
}

void AudioManager::playPlayerSfx(int sfx) {
    if (sfx < 0 || sfx >= PLAYER_SFX_COUNT) return;
    // The cue is an offset into the chosen voice set. CONVO_SERIOUS is 8, so it starts
    // FX_PlyrF_Pickup + 8, which is FX_PlyrF_ConvoSerious, or FX_PlyrM_ConvoSerious when
    // playerIsMale is set.
    startEvent(static_cast<Event>((playerIsMale ? FX_PlyrM_Pickup : FX_PlyrF_Pickup) + sfx));
}

void AudioManager::playCharacterPoseSfx(ActorNames::Name actor, CharacterPoses::CharacterPose pose) {
    const int p = static_cast<int>(pose);
    // Guards the index into both pose tables.
    if (p < 0 || p >= POSE_COUNT) return;
    if (actor == ActorNames::PLAYER) {
        playPlayerSfx(PLAYER_SFX_FOR_POSE[p]);
        return;
    }
    // Pose 2 has offset 4, so for Hana it starts FX_Hana_ConvoNeutral + 4, which is
    // FX_Hana_ConvoSerious. An actor without a row makes no sound and logs nothing.
    for (const auto& voices : CHARACTER_VOICES)
        if (voices.actor == actor) startEvent(static_cast<Event>(voices.firstPose + POSE_OFFSET_IN_BLOCK[p]));
}

void AudioManager::stopRegionAmbiance() {
    // No record is kept of which ambiance is running, so all of them are told to stop.
    for (Event ambiance : REGION_AMBIANCES) stopEvent(ambiance);
}

// ---- mutes ----

void AudioManager::toggleMute(bool* muted, bool* savedSetting, bool save, Event muteSnapshot, Event unmuteSnapshot) {
    // The mute is done by mixer events, not by stopping sounds. The opposite one is stopped at
    // once, without a fade, before the new one starts, so the two do not pull against each other.
    if (*muted) {
        stopEventImmediate(muteSnapshot);
        startEvent(unmuteSnapshot);
        *muted = false;
    } else {
        stopEventImmediate(unmuteSnapshot);
        startEvent(muteSnapshot);
        *muted = true;
    }
    // Without save the saved setting keeps its old value, and the next loadAudioSettings brings
    // the live state back to it.
    if (save) *savedSetting = *muted;
}

void AudioManager::muteMXToggle(bool save) {
    toggleMute(&_musicMuted, &_savedMusicMuted, save, FX_MuteMX, FX_UnmuteMX);
}

void AudioManager::muteFXToggle(bool save) {
    toggleMute(&_effectsMuted, &_savedEffectsMuted, save, FX_MuteFX, FX_UnmuteFX);
}

// Brings the live mutes in line with the saved settings. Toggling only on a difference matters,
// because a toggle on equal values would invert the state. With live false and saved true, one
// toggle gives true; save is false since the setting is already right.
void AudioManager::loadAudioSettings() {
    if (_effectsMuted != _savedEffectsMuted) muteFXToggle(false);
    if (_musicMuted != _savedMusicMuted) muteMXToggle(false);
}

void AudioManager::mixerSuspend() { ERRCHECK(_runtime->lowLevel ? _runtime->lowLevel->mixerSuspend() : snd::ERR_INVALID_HANDLE); }

void AudioManager::mixerResume() { ERRCHECK(_runtime->lowLevel ? _runtime->lowLevel->mixerResume() : snd::ERR_INVALID_HANDLE); }

// ---- delayed starts ----

void AudioManager::setClock(Clock clock) { _clock = clock ? std::move(clock) : Clock(gameClockSeconds); }

void AudioManager::playDelayedSound(snd::EventInstance* instance, float delaySeconds) {
    if (!_delayedSoundsScheduled) {
        // Attach first: leaving an old scene clears the flag and the (then empty) list.
        attachToRunningScene();
        _delayedSoundsScheduled = true;
        // Without a running scene there is nothing to attach to; the update still has to run.
        if (isRunning())
            scheduleUpdate();
        else
            getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
    }
    // Stored as an absolute due time: a delay of 0.5 at clock 12.0 is due at 12.5. Even a zero
    // delay waits for the next check instead of starting here.
    _delayedSounds.emplace(instance, _clock() + delaySeconds);
}

void AudioManager::attachToRunningScene() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // Nothing to do without a scene or when already attached to it; a node can have only one
    // parent, so an old one is left first.
    if (!scene || getParent() == scene) return;
    if (getParent()) removeFromParentAndCleanup(false);
    scene->addChild(this);
}

void AudioManager::update(float dt) { checkForDelayedSounds(); }

void AudioManager::checkForDelayedSounds() {
    // The update is dropped on the first check that finds the list empty, one frame after the last
    // start. Clearing the flag lets the next playDelayedSound schedule it again.
    if (_delayedSounds.empty()) {
        unscheduleUpdate();
        _delayedSoundsScheduled = false;
        return;
    }
    // Read once, so all entries of a pass are judged against the same moment.
    const double now = _clock();
    for (auto it = _delayedSounds.begin(); it != _delayedSounds.end();) {
        // The map is ordered by instance, not by time, so the whole list is walked. Late entries
        // start on the first check after their due time.
        if (it->second <= now) {
            startEvent(it->first);
            // erase returns the next entry; advancing the erased iterator would be invalid.
            it = _delayedSounds.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioManager::cancelDelayedSound(snd::EventInstance* instance, bool stopNow) {
    // Erasing by key removes every pending start of this instance, not just the next one. With
    // stopNow false, a sound that is already playing goes on.
    _delayedSounds.erase(instance);
    if (stopNow) stopEventImmediate(instance);
}

void AudioManager::dropDelayedSounds() {
    unscheduleUpdate();
    _delayedSounds.clear();
    // Must be reset together with the list: a flag left true would make playDelayedSound skip
    // scheduling, and its sounds would never start.
    _delayedSoundsScheduled = false;
}

void AudioManager::onExit() {
    eng::Node::onExit();
    // The scene holding us is leaving: pending starts belong to it. AudioStatic keeps us alive.
    dropDelayedSounds();
    if (getParent()) removeFromParent();
}

// ---- the dormant low-level sound table ----

int AudioManager::loadSoundFromFile(const std::string& name, bool stream) {
    const std::string fullPath = eng::FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty()) {
        eng::log("Sound %s not found on the search paths", name.c_str());
        ERRCHECK(snd::ERR_FILE_NOT_FOUND);
        return LowLevelSoundTable::NO_SLOT;
    }
    return _runtime->sounds ? _runtime->sounds->load(fullPath, stream) : LowLevelSoundTable::NO_SLOT;
}

void AudioManager::freeSound(int index) {
    if (_runtime->sounds) _runtime->sounds->free(index);
}

// The game volume is kept while effects are muted, so sounds started after unmuting begin at the
// old level again.
float AudioManager::startVolume() const { return _effectsMuted ? 0.0f : _gameVolume; }

void AudioManager::playShortSound(int index) {
    if (_effectsMuted || !_runtime->sounds) return;
    _runtime->sounds->play(index, startVolume(), 0);
}

void AudioManager::playLongSound(int index) {
    if (_runtime->sounds) _runtime->sounds->play(index, startVolume(), 0);
}

void AudioManager::playMusicLoop(int index) {
    // The last argument is the loop count: 0 in the one-shot calls above, and -1 here for a loop
    // without end, as FMOD counts.
    if (_runtime->sounds) _runtime->sounds->play(index, startVolume(), -1);
}

void AudioManager::playLimitedMusicLoop(int index, int count) {
    if (_runtime->sounds) _runtime->sounds->play(index, startVolume(), count);
}

void AudioManager::setSoundLoopCount(int index, int count) {
    if (_runtime->sounds) _runtime->sounds->setLoopCount(index, count);
}

void AudioManager::setSoundLoopPoints(int index, unsigned startMilliseconds, unsigned endMilliseconds) {
    if (_runtime->sounds) _runtime->sounds->setLoopPoints(index, startMilliseconds, endMilliseconds);
}

void AudioManager::stopSound(int index) {
    if (_runtime->sounds) _runtime->sounds->stop(index);
}

int AudioManager::getLength(int index) {
    return _runtime->sounds ? _runtime->sounds->getLength(index) : LowLevelSoundTable::EMPTY_SLOT_ANSWER;
}

int AudioManager::getPosition(int index) {
    return _runtime->sounds ? _runtime->sounds->getPosition(index) : LowLevelSoundTable::EMPTY_SLOT_ANSWER;
}

snd::Channel* AudioManager::getChannel(int index) {
    return _runtime->sounds ? _runtime->sounds->getChannel(index) : nullptr;
}

// The argument's type picks the overload: isPlaying(MX_Action) asks about a sound event, while
// isPlaying(1) asks about table slot 1, although both values are 1.
bool AudioManager::isPlaying(int index) { return _runtime->sounds && _runtime->sounds->isPlaying(index); }

void AudioManager::pauseSound(int index) {
    if (_runtime->sounds) _runtime->sounds->setPaused(index, true);
}

void AudioManager::unPauseSound(int index) {
    if (_runtime->sounds) _runtime->sounds->setPaused(index, false);
}

bool AudioManager::isPaused(int index) { return _runtime->sounds && _runtime->sounds->isPaused(index); }

void AudioManager::pauseAllSound() {
    if (_runtime->sounds) _runtime->sounds->setAllPaused(true);
}

void AudioManager::unpauseAllSound() {
    if (_runtime->sounds) _runtime->sounds->setAllPaused(false);
}

void AudioManager::stopAllSound() {
    if (_runtime->sounds) _runtime->sounds->stopAll();
}

void AudioManager::setVolume(int index, float volume) {
    if (isMuted() || !_runtime->sounds) return;
    _runtime->sounds->setVolume(index, volume);
}

void AudioManager::setGameVolume(float volume) {
    // A change made while everything is muted is dropped, not remembered, so the caller has to set
    // the volume again after unmuting.
    if (isMuted() || !_runtime->sounds) return;
    // Remembered for sounds started later, which take it through startVolume; the next line covers
    // those already in the table.
    _gameVolume = volume;
    _runtime->sounds->setAllVolumes(volume);
}

int AudioManager::eventCallback(int, void*, void*) { return snd::OK; }
