// The low-level system: output format, buffer settings and the mixer's suspend and resume.
#include "platform/sound/SoundWorld.h"

namespace snd {

using detail::formatNumber;

// Sets up and reports the output format, tracks whether the mixer is suspended, and keeps all of
// it in the World this object points to. The format and buffer setters work only until
// lowLevelInitialized is set, which init() does here and StudioSystem::initialize() does for the
// same World. Setters and commands decide a Result first, change the World only on OK, and return
// through World::record, so refused calls are journaled too. The getters check their pointers,
// copy values out and leave no journal line.
Result LowLevelSystem::setDSPBufferSize(unsigned bufferLength, int bufferCount) {
    Result result = _world->lowLevelInitialized ? ERR_ALREADY_INITIALIZED
                    : (bufferLength == 0 || bufferCount <= 0) ? ERR_INVALID_PARAM
                                                              : OK;
    if (result == OK) {
        _world->dspBufferLength = bufferLength;
        _world->dspBufferCount = bufferCount;
    }
    return _world->record("setDSPBufferSize " + formatNumber(bufferLength) + " " + formatNumber(bufferCount), result);
}

Result LowLevelSystem::getDSPBufferSize(unsigned* bufferLength, int* bufferCount) const {
    // Both pointers are checked before either is written, so a refused call leaves the caller's
    // variables untouched.
    if (!bufferLength || !bufferCount) return ERR_INVALID_PARAM;
    *bufferLength = _world->dspBufferLength;
    *bufferCount = _world->dspBufferCount;
    return OK;
}

Result LowLevelSystem::setSoftwareFormat(int sampleRate, SpeakerMode mode, int rawSpeakers) {
    // The initialised check comes first, so a late call with a bad rate still answers
    // ERR_ALREADY_INITIALIZED. Zero raw speakers is accepted.
    Result result = _world->lowLevelInitialized ? ERR_ALREADY_INITIALIZED
                    : (sampleRate <= 0 || rawSpeakers < 0) ? ERR_INVALID_PARAM
                                                           : OK;
    if (result == OK) {
        _world->sampleRate = sampleRate;
        _world->speakerMode = mode;
        _world->rawSpeakers = rawSpeakers;
    }
    return _world->record("setSoftwareFormat " + formatNumber(sampleRate) + " " + formatNumber(rawSpeakers), result);
}

Result LowLevelSystem::getSoftwareFormat(int* sampleRate, SpeakerMode* mode, int* rawSpeakers) const {
    if (!sampleRate || !mode || !rawSpeakers) return ERR_INVALID_PARAM;
    *sampleRate = _world->sampleRate;
    *mode = _world->speakerMode;
    *rawSpeakers = _world->rawSpeakers;
    return OK;
}

Result LowLevelSystem::getVersion(unsigned* version) const {
    if (!version) return ERR_INVALID_PARAM;
    *version = API_VERSION;
    return OK;
}

Result LowLevelSystem::init(int maxChannels, unsigned flags) {
    Result result = _world->lowLevelInitialized ? ERR_ALREADY_INITIALIZED : maxChannels > 0 ? OK : ERR_INVALID_PARAM;
    if (result == OK) _world->lowLevelInitialized = true;
    return _world->record("lowLevel.init " + formatNumber(maxChannels), result);
}

Result LowLevelSystem::update() {
    // This moves no sound time; StudioSystem::update() does that through World::advance.
    return _world->record("lowLevel.update", _world->lowLevelInitialized ? OK : ERR_NOT_INITIALIZED);
}

Result LowLevelSystem::mixerSuspend() {
    Result result = _world->lowLevelInitialized ? OK : ERR_NOT_INITIALIZED;
    // A flag, not a counter: two suspends are undone by one resume. World::advance returns early
    // while it is set.
    if (result == OK) _world->mixerSuspended = true;
    return _world->record("mixerSuspend", result);
}

Result LowLevelSystem::mixerResume() {
    Result result = _world->lowLevelInitialized ? OK : ERR_NOT_INITIALIZED;
    if (result == OK) _world->mixerSuspended = false;
    return _world->record("mixerResume", result);
}

Result LowLevelSystem::isMixerSuspended(bool* suspended) const {
    if (!suspended) return ERR_INVALID_PARAM;
    *suspended = _world->mixerSuspended;
    return OK;
}

}  // namespace snd
