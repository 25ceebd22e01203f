// Banks, event descriptions and event instances: the handles the game holds.
#include <algorithm>

#include "platform/sound/SoundWorld.h"

namespace snd {

using detail::answer;
using detail::formatNumber;
using detail::InstanceData;
using detail::LoadedEvent;
using detail::World;

// Implements the handles as a weak pointer to the World plus an index into one of its vectors, so
// copying a handle copies no sound state. Calls first check that the world still exists and the
// index is in range, and answer ERR_INVALID_HANDLE otherwise. A description creates instances by
// appending to the world's list, and an instance reaches its event's definition through the index
// stored with it. Instance calls only change stored state and record themselves in the world;
// nothing here advances time, so positions and fades move elsewhere.
const char* playbackStateName(PlaybackState state) {
    switch (state) {
        case PlaybackState::Playing: return "playing";
        case PlaybackState::Sustaining: return "sustaining";
        case PlaybackState::Stopped: return "stopped";
        case PlaybackState::Starting: return "starting";
        case PlaybackState::Stopping: return "stopping";
    }
    return "?";
}

// ---- Bank ----

bool Bank::isValid() const {
    auto w = _world.lock();
    return w && _index >= 0 && _index < static_cast<int>(w->banks.size());
}

Result Bank::getName(std::string* name) const {
    // The lambda uses the locked world without a check of its own, so it may run only when
    // isValid() was true. The other getters built this way rely on the same rule.
    return answer(isValid(), name, [this] { return _world.lock()->banks[_index].name; });
}

Result Bank::loadSampleData() {
    if (!isValid()) return ERR_INVALID_HANDLE;
    auto w = _world.lock();
    w->banks[_index].sampleDataLoaded = true;
    w->record("loadSampleData " + w->banks[_index].name, OK);
    return OK;
}

Result Bank::getSampleDataLoaded(bool* loaded) const {
    return answer(isValid(), loaded, [this] { return _world.lock()->banks[_index].sampleDataLoaded; });
}

// ---- EventDescription ----

bool EventDescription::isValid() const {
    auto w = _world.lock();
    return w && _index >= 0 && _index < static_cast<int>(w->events.size());
}

Result EventDescription::createInstance(EventInstance* instance) const {
    // Emptied before the checks, so a failed call does not leave the caller holding an older
    // instance.
    if (instance) *instance = EventInstance();
    if (!isValid()) return ERR_INVALID_HANDLE;
    if (!instance) return ERR_INVALID_PARAM;
    auto w = _world.lock();
    LoadedEvent& event = w->events[_index];
    InstanceData data;
    data.event = _index;
    data.subject = event.def.path;
    // Gives each instance its own name in the records: the first is the bare path, the second gets
    // "#2", the third "#3".
    if (++event.instanceCount > 1) data.subject += "#" + std::to_string(event.instanceCount);
    // Filled in the order of the definition's parameters. parameterIndex() yields one index that
    // is used for both lists, so they must stay parallel.
    for (const auto& p : event.def.parameters) data.parameters.push_back(p.defaultValue);
    w->instances.push_back(std::move(data));
    *instance = EventInstance(_world, static_cast<int>(w->instances.size()) - 1);
    // Reads the subject back from the list because data was moved from two lines earlier.
    w->record("createInstance " + w->instances.back().subject, OK);
    return OK;
}

namespace {
// The description's event; only for a valid handle.
const LoadedEvent& eventOf(const std::weak_ptr<World>& world, int index) { return world.lock()->events[index]; }
}  // namespace

Result EventDescription::getPath(std::string* path) const {
    return answer(isValid(), path, [this] { return eventOf(_world, _index).def.path; });
}

Result EventDescription::getID(Guid* id) const {
    // Derived from the position in the world's event list, so it is not stable across different
    // loads. The + 1 keeps the first event from getting 0.
    return answer(isValid(), id, [this] { return Guid{static_cast<uint64_t>(_index) + 1}; });
}

Result EventDescription::getLength(float* seconds) const {
    return answer(isValid(), seconds, [this] { return eventOf(_world, _index).def.length; });
}

Result EventDescription::isLooping(bool* looping) const {
    return answer(isValid(), looping, [this] { return eventOf(_world, _index).def.loop; });
}

Result EventDescription::getParameterCount(int* count) const {
    return answer(isValid(), count, [this] { return static_cast<int>(eventOf(_world, _index).def.parameters.size()); });
}

Result EventDescription::getCueCount(int* count) const {
    return answer(isValid(), count, [this] { return static_cast<int>(eventOf(_world, _index).def.cues.size()); });
}

Result EventDescription::getInstanceCount(int* count) const {
    return answer(isValid(), count, [this] { return eventOf(_world, _index).instanceCount; });
}

// ---- EventInstance ----

namespace {

// The instance behind a handle, with its world kept alive for the call; empty when invalid.
struct Resolved {
    // Must be held as long as the two raw pointers are used: they point into this world's vectors.
    // Appending to those vectors may move the elements, so a Resolved should not be kept across
    // calls that do so.
    std::shared_ptr<World> world;
    InstanceData* instance = nullptr;
    const LoadedEvent* event = nullptr;
    explicit operator bool() const { return instance != nullptr; }
};

// Leaves instance null for an expired world or an index out of range, and the bool conversion
// reports just that. Callers must test it before touching world, which may be null too.
Resolved resolve(const std::weak_ptr<World>& weak, int index) {
    Resolved r;
    r.world = weak.lock();
    if (!r.world || index < 0 || index >= static_cast<int>(r.world->instances.size())) return r;
    r.instance = &r.world->instances[index];
    r.event = &r.world->events[r.instance->event];
    return r;
}

// Gives -1 for an unknown name. If a name occurs twice, the first one is found.
int parameterIndex(const LoadedEvent& event, const std::string& name) {
    const auto& params = event.def.parameters;
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool EventInstance::isValid() const { return static_cast<bool>(resolve(_world, _index)); }

bool EventInstance::sameWorld(const EventInstance& other) const {
    // Compares which world the handles share, not whether they are the same instance. owner_before
    // looks at ownership without locking, so the answer holds even after the world is gone, and
    // two empty handles count as equal.
    return !_world.owner_before(other._world) && !other._world.owner_before(_world);
}

Result EventInstance::start() {
    auto r = resolve(_world, _index);
    if (!r) return ERR_INVALID_HANDLE;
    // Works from any state, so starting a playing instance restarts it from 0. Volume, pause and
    // parameter values are kept.
    r.instance->state = PlaybackState::Starting;
    r.instance->position = 0;
    r.instance->fadeLeft = 0;
    // Forgets a cue triggered during the earlier run; otherwise a looping event would start with
    // its loop already released.
    r.instance->loopReleased = false;
    r.world->record("start " + r.instance->subject, OK);
    return OK;
}

Result EventInstance::stop(StopMode mode) {
    auto r = resolve(_world, _index);
    if (!r) return ERR_INVALID_HANDLE;
    InstanceData& in = *r.instance;
    const bool immediate = mode == StopMode::Immediate;
    if (immediate) {
        in.state = PlaybackState::Stopped;
        in.position = 0;
        in.fadeLeft = 0;
    } else if (in.state != PlaybackState::Stopped && in.state != PlaybackState::Stopping) {
        in.state = PlaybackState::Stopping;
        in.fadeLeft = r.event->def.fadeOut;
    }
    r.world->record("stop " + in.subject + (immediate ? " immediate" : " fadeout"), OK);
    return OK;
}

Result EventInstance::getPlaybackState(PlaybackState* state) const {
    auto r = resolve(_world, _index);
    return answer(bool(r), state, [&r] { return r.instance->state; });
}

Result EventInstance::getTimelinePosition(float* seconds) const {
    auto r = resolve(_world, _index);
    return answer(bool(r), seconds, [&r] { return r.instance->position; });
}

Result EventInstance::setParameterValue(const std::string& name, float value) {
    auto r = resolve(_world, _index);
    if (!r) return ERR_INVALID_HANDLE;
    const int i = parameterIndex(*r.event, name);
    // Holds the value as requested, before clamping: with a range of 0 to 10, setting 12 records
    // 12 but stores 10.
    const std::string line = "setParameter " + r.instance->subject + " " + name + "=" + formatNumber(value);
    if (i < 0) return r.world->record(line, ERR_PARAMETER_NOT_FOUND);
    const ParameterDef& def = r.event->def.parameters[i];
    r.instance->parameters[i] = std::clamp(value, def.minimum, def.maximum);
    return r.world->record(line, OK);
}

// Returns the stored, clamped value, which may differ from the one last set. Unlike the setter it
// records nothing, not even an unknown name.
Result EventInstance::getParameterValue(const std::string& name, float* value) const {
    auto r = resolve(_world, _index);
    if (!r) return ERR_INVALID_HANDLE;
    if (!value) return ERR_INVALID_PARAM;
    const int i = parameterIndex(*r.event, name);
    if (i < 0) return ERR_PARAMETER_NOT_FOUND;
    *value = r.instance->parameters[i];
    return OK;
}

Result EventInstance::getCueCount(int* count) const {
    auto r = resolve(_world, _index);
    return answer(bool(r), count, [&r] { return static_cast<int>(r.event->def.cues.size()); });
}

Result EventInstance::triggerCue(int index) {
    auto r = resolve(_world, _index);
    if (!r) return ERR_INVALID_HANDLE;
    const std::string line = "triggerCue " + r.instance->subject + " " + std::to_string(index);
    if (index < 0 || index >= static_cast<int>(r.event->def.cues.size()))
        return r.world->record(line, ERR_INVALID_PARAM);
    // A cue lets a looping event leave its loop: it plays out the current pass and stops.
    r.instance->loopReleased = true;
    // Only a sustaining instance changes state at once. In other states the flag alone is set, and
    // start() clears it again.
    if (r.instance->state == PlaybackState::Sustaining) r.instance->state = PlaybackState::Playing;
    return r.world->record(line, OK);
}

Result EventInstance::setVolume(float volume) {
    auto r = resolve(_world, _index);
    if (!r) return ERR_INVALID_HANDLE;
    const std::string line = "setVolume " + r.instance->subject + " " + formatNumber(volume);
    // Written as a negation so that NaN is refused as well; volume < 0 would let it through.
    if (!(volume >= 0)) return r.world->record(line, ERR_INVALID_PARAM);
    // Values above 1 are lowered rather than refused: 1.5 is stored as 1 and answers OK, though
    // the record shows 1.5.
    r.instance->volume = std::min(volume, 1.0f);
    return r.world->record(line, OK);
}

// Gives the set volume and, if asked, the volume after the fade. With volume 0.8, a fadeout of 2
// seconds and 0.5 left, the fade is 0.25 and the final volume 0.2. finalVolume may be null, volume
// may not.
Result EventInstance::getVolume(float* volume, float* finalVolume) const {
    auto r = resolve(_world, _index);
    if (!r) return ERR_INVALID_HANDLE;
    if (!volume) return ERR_INVALID_PARAM;
    *volume = r.instance->volume;
    if (finalVolume) {
        float fade = 1;
        const float fadeOut = r.event->def.fadeOut;
        // An event without a fadeout counts as silent as soon as it is stopping, which also avoids
        // dividing by zero.
        if (r.instance->state == PlaybackState::Stopping) fade = fadeOut > 0 ? r.instance->fadeLeft / fadeOut : 0;
        if (r.instance->state == PlaybackState::Stopped) fade = 0;
        *finalVolume = r.instance->volume * fade;
    }
    return OK;
}

Result EventInstance::setPaused(bool paused) {
    auto r = resolve(_world, _index);
    if (!r) return ERR_INVALID_HANDLE;
    // Kept apart from the playback state, so getPlaybackState() does not reveal a pause.
    r.instance->paused = paused;
    r.world->record("setPaused " + r.instance->subject + (paused ? " 1" : " 0"), OK);
    return OK;
}

Result EventInstance::getPaused(bool* paused) const {
    auto r = resolve(_world, _index);
    return answer(bool(r), paused, [&r] { return r.instance->paused; });
}

Result EventInstance::getPath(std::string* path) const {
    auto r = resolve(_world, _index);
    return answer(bool(r), path, [&r] { return r.event->def.path; });
}

}  // namespace snd
