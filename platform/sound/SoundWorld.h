// Inner state of one sound system, shared by its handles (internal to platform/sound).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/BankFormat.h"
#include "platform/sound/StudioSystem.h"

namespace snd::detail {

struct BankData {
    std::string name;
    bool sampleDataLoaded = false;
};

struct LoadedEvent {
    EventDef def;
    int bank = -1;
    int instanceCount = 0;
};

struct InstanceData {
    int event = -1;
    std::string subject;  // the path, with "#n" for the n-th instance of the same event (n > 1)
    PlaybackState state = PlaybackState::Stopped;
    float position = 0;
    float fadeLeft = 0;   // seconds of fade-out still to run while Stopping
    bool loopReleased = false;
    bool paused = false;
    float volume = 1;
    std::vector<float> parameters;  // in the event's parameter order
};

struct SoundData {
    std::string name;
    bool stream = false;
    unsigned mode = 0;
    int loopCount = -1;
    unsigned loopStart = 0, loopEnd = 0;  // milliseconds; the end 0 means the sound's end
    bool released = false;
};

struct ChannelData {
    int sound = -1;
    bool playing = false;
    bool paused = false;
    double position = 0;  // milliseconds
    float volume = 1;
    unsigned mode = 0;
    int loopsLeft = 0;  // -1: for ever
};

struct World {
    Journal journal;
    bool initialized = false;
    int maxChannels = 0;

    unsigned dspBufferLength = 1024;
    int dspBufferCount = 4;
    int sampleRate = 48000;
    SpeakerMode speakerMode = SpeakerMode::Default;
    int rawSpeakers = 0;
    bool lowLevelInitialized = false;
    bool mixerSuspended = false;

    std::vector<BankData> banks;
    std::vector<LoadedEvent> events;
    std::map<std::string, int> eventByPath;
    std::vector<InstanceData> instances;
    std::vector<SoundData> sounds;
    std::vector<ChannelData> channels;
    double soundTime = 0;

    // Journals the call and answers its result, so a call can end in `return w.record(...)`.
    Result record(const std::string& line, Result result) {
        journal.record(line, result);
        return result;
    }
    void advance(float dt);
};

// Numbers in journal lines: shortest form ("0.5", "44100").
std::string formatNumber(double value);

// The shape of every getter: a handle that is not valid, then a null out-pointer, are refused;
// otherwise *out receives read().
template <class T, class Read>
Result answer(bool valid, T* out, Read read) {
    if (!valid) return ERR_INVALID_HANDLE;
    if (!out) return ERR_INVALID_PARAM;
    *out = read();
    return OK;
}

}  // namespace snd::detail
