// The sound runtime stand-in: a studio system that loads banks from memory, finds event
// descriptions by path or identifier and plays event instances on a clock driven by
// update(dt); a low-level system beneath it with the mixer's suspend and resume.
//
// Handles (Bank, EventDescription, EventInstance) are small values. An empty handle, or one
// whose system was released, answers ERR_INVALID_HANDLE to every call.
//
// Playback of an instance:
//   start()        -> Starting until the next update, then Playing (or Sustaining, below);
//                     starting a playing instance restarts it from the beginning.
//   Playing        -> Stopped when a non-looping event reaches its length; a looping event
//                     repeats for ever.
//   Sustaining     -> a looping event that has cues holds in its loop; triggering a cue
//                     releases it: it finishes the current pass and stops.
//   stop(AllowFadeout) -> Stopping for the event's fade-out time, then Stopped;
//   stop(Immediate)    -> Stopped at once.
// A paused instance keeps its state and position. While the mixer is suspended no
// instance advances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound/SoundJournal.h"
#include "platform/sound/SoundResult.h"

namespace snd {

// The version this runtime's callers are built against; create() refuses any other.
constexpr unsigned API_VERSION = 0x00010511;

enum class PlaybackState { Playing, Sustaining, Stopped, Starting, Stopping };
enum class StopMode { AllowFadeout, Immediate };
enum class SpeakerMode { Default, Mono, Stereo };

const char* playbackStateName(PlaybackState state);

struct Guid {
    uint64_t value = 0;
    bool operator==(const Guid&) const = default;
};

namespace detail {
struct World;
}

class Bank {
public:
    Bank() = default;
    bool isValid() const;
    Result getName(std::string* name) const;
    Result loadSampleData();
    Result getSampleDataLoaded(bool* loaded) const;

private:
    friend class StudioSystem;
    Bank(std::weak_ptr<detail::World> world, int index) : _world(std::move(world)), _index(index) {}
    std::weak_ptr<detail::World> _world;
    int _index = -1;
};

class EventInstance {
public:
    EventInstance() = default;
    bool isValid() const;
    Result start();
    Result stop(StopMode mode);
    Result getPlaybackState(PlaybackState* state) const;
    Result getTimelinePosition(float* seconds) const;
    Result setParameterValue(const std::string& name, float value);  // clamped to the parameter's range
    Result getParameterValue(const std::string& name, float* value) const;
    Result getCueCount(int* count) const;
    Result triggerCue(int index);
    Result setVolume(float volume);  // 0..1
    // volume: as set; finalVolume: with the fade of a stop applied.
    Result getVolume(float* volume, float* finalVolume = nullptr) const;
    Result setPaused(bool paused);
    Result getPaused(bool* paused) const;
    Result getPath(std::string* path) const;

    bool operator==(const EventInstance& other) const { return sameWorld(other) && _index == other._index; }

private:
    friend class EventDescription;
    EventInstance(std::weak_ptr<detail::World> world, int index) : _world(std::move(world)), _index(index) {}
    bool sameWorld(const EventInstance& other) const;
    std::weak_ptr<detail::World> _world;
    int _index = -1;
};

class EventDescription {
public:
    EventDescription() = default;
    bool isValid() const;
    Result createInstance(EventInstance* instance) const;
    Result getPath(std::string* path) const;
    Result getID(Guid* id) const;
    Result getLength(float* seconds) const;
    Result isLooping(bool* looping) const;
    Result getParameterCount(int* count) const;
    Result getCueCount(int* count) const;
    Result getInstanceCount(int* count) const;

private:
    friend class StudioSystem;
    EventDescription(std::weak_ptr<detail::World> world, int index) : _world(std::move(world)), _index(index) {}
    std::weak_ptr<detail::World> _world;
    int _index = -1;
};

// Modes of a low-level sound and its channel.
enum SoundMode : unsigned {
    MODE_DEFAULT = 0,
    MODE_LOOP_OFF = 1u << 0,
    MODE_LOOP_NORMAL = 1u << 1,
    MODE_CREATE_STREAM = 1u << 7,
};

// A low-level sound: a file made playable. The stand-in reads no audio: every sound lasts
// SOUND_LENGTH_MS, and its file must be there to be read.
class Sound {
public:
    static constexpr unsigned SOUND_LENGTH_MS = 1000;
    Sound() = default;
    bool isValid() const;
    Result release();
    Result getLength(unsigned* milliseconds) const;
    Result setMode(unsigned mode);
    Result setLoopCount(int count);  // -1: for ever
    Result getLoopCount(int* count) const;
    Result setLoopPoints(unsigned startMilliseconds, unsigned endMilliseconds);
    Result getName(std::string* name) const;

private:
    friend class LowLevelSystem;
    friend class Channel;
    Sound(std::weak_ptr<detail::World> world, int index) : _world(std::move(world)), _index(index) {}
    std::weak_ptr<detail::World> _world;
    int _index = -1;
};

// One playing of a sound. It ends (and its handle goes invalid) when the sound has played out;
// position moves with the system's sound time.
class Channel {
public:
    Channel() = default;
    bool isValid() const;
    Result stop();
    Result setPaused(bool paused);
    Result getPaused(bool* paused) const;
    Result isPlaying(bool* playing) const;
    Result getPosition(unsigned* milliseconds) const;
    Result setVolume(float volume);  // 0..1
    Result getVolume(float* volume) const;
    Result setMode(unsigned mode);
    Result setLoopCount(int count);

private:
    friend class LowLevelSystem;
    Channel(std::weak_ptr<detail::World> world, int index) : _world(std::move(world)), _index(index) {}
    std::weak_ptr<detail::World> _world;
    int _index = -1;
};

class LowLevelSystem {
public:
    // A plain low-level system of its own, not under a studio system; free it with release().
    static Result create(LowLevelSystem** system);
    Result release();
    // Sounds from files (full paths): a sound is decoded whole, a stream as it plays.
    Result createSound(const std::string& file, unsigned mode, Sound* sound);
    Result createStream(const std::string& file, unsigned mode, Sound* sound);
    Result playSound(const Sound& sound, bool paused, Channel* channel);

    // Before initialisation only.
    Result setDSPBufferSize(unsigned bufferLength, int bufferCount);
    Result getDSPBufferSize(unsigned* bufferLength, int* bufferCount) const;
    Result setSoftwareFormat(int sampleRate, SpeakerMode mode, int rawSpeakers);
    Result getSoftwareFormat(int* sampleRate, SpeakerMode* mode, int* rawSpeakers) const;
    Result getVersion(unsigned* version) const;
    // The studio system initialises this one; a second init answers ERR_ALREADY_INITIALIZED.
    Result init(int maxChannels, unsigned flags);
    Result update();
    Result mixerSuspend();
    Result mixerResume();
    Result isMixerSuspended(bool* suspended) const;

    ~LowLevelSystem();

private:
    friend class StudioSystem;
    explicit LowLevelSystem(std::shared_ptr<detail::World> world, bool ownsWorld);
    Result createFromFile(const std::string& file, unsigned mode, bool stream, Sound* sound);
    detail::World* _world;
    std::weak_ptr<detail::World> _handles;       // for the sound and channel handles
    std::shared_ptr<detail::World> _ownedWorld;  // set for a system of its own
};

class StudioSystem {
public:
    // A new system in *system, or ERR_HEADER_MISMATCH when the caller's version differs.
    static Result create(StudioSystem** system, unsigned headerVersion = API_VERSION);
    StudioSystem(const StudioSystem&) = delete;
    StudioSystem& operator=(const StudioSystem&) = delete;

    Result getLowLevelSystem(LowLevelSystem** lowLevel);
    Result initialize(int maxChannels, unsigned flags);
    // Advances every instance by dt seconds of sound time.
    Result update(float dt);
    // Frees the system; every handle of it becomes invalid. Do not use the pointer afterwards.
    Result release();

    // The bank's bytes are copied; the caller may free them after the call.
    Result loadBankMemory(const char* data, size_t length, Bank* bank);
    Result lookupID(const std::string& path, Guid* id) const;
    Result getEventByID(const Guid& id, EventDescription* description) const;
    Result getEvent(const std::string& path, EventDescription* description) const;
    Result getBankCount(int* count) const;

    Journal& journal();
    double soundTime() const;  // seconds of sound time advanced so far

private:
    StudioSystem();
    ~StudioSystem();
    std::shared_ptr<detail::World> _world;
    std::unique_ptr<LowLevelSystem> _lowLevel;
};

// Debug output of the runtime; we have none, the call is kept for the journal's sake.
Result initializeDebug(unsigned flags);

}  // namespace snd
