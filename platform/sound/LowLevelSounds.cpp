// The low-level system's sounds and channels: sounds made from files, their playings, loops.
#include <fcntl.h>
#include <unistd.h>

#include "platform/sound/SoundWorld.h"

namespace snd {

using detail::ChannelData;
using detail::answer;
using detail::formatNumber;
using detail::SoundData;
using detail::World;

namespace {

// Models sounds and their playings as entries in the World's lists, with Sound and Channel as
// index handles into them. createFromFile checks that a file can be opened and adds a sound;
// playSound adds a channel that starts from that sound's settings. Released sounds and ended
// channels are only flagged here, not erased, so indices held by other handles keep their meaning.
// The sound data itself is not read. Most changes pass through World::record, whose return value
// becomes the caller's result.
bool readable(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

// ---- the system ----

LowLevelSystem::LowLevelSystem(std::shared_ptr<World> world, bool ownsWorld)
    : _world(world.get()), _handles(world), _ownedWorld(ownsWorld ? world : nullptr) {}

LowLevelSystem::~LowLevelSystem() = default;

Result LowLevelSystem::create(LowLevelSystem** system) {
    // The new system is the caller's to end with release(). It owns its world, unlike one
    // constructed with ownsWorld false.
    if (!system) return ERR_INVALID_PARAM;
    *system = new LowLevelSystem(std::make_shared<World>(), true);
    return (*system)->_world->record("lowLevel.create", OK);
}

Result LowLevelSystem::release() {
    if (!_ownedWorld) return ERR_INVALID_HANDLE;  // a studio system's own goes with it
    // The caller's pointer is dead after this, and no member may be touched. The system's share of
    // the world goes too, so nothing is recorded.
    delete this;
    return OK;
}

// Shared by createSound and createStream. A null sound is refused first because the handle is
// cleared next; from then on a failure leaves the caller with an empty handle. Failures are
// recorded under the name of the call that was made.
Result LowLevelSystem::createFromFile(const std::string& file, unsigned mode, bool stream, Sound* sound) {
    const char* call = stream ? "createStream " : "createSound ";
    if (!sound) return _world->record(call + file, ERR_INVALID_PARAM);
    *sound = Sound();
    if (!_world->lowLevelInitialized) return _world->record(call + file, ERR_NOT_INITIALIZED);
    if (!readable(file)) return _world->record(call + file, ERR_FILE_NOT_FOUND);
    SoundData data;
    data.name = file;
    data.stream = stream;
    data.mode = mode;
    _world->sounds.push_back(data);
    *sound = Sound(_handles, static_cast<int>(_world->sounds.size()) - 1);
    return _world->record(call + file, OK);
}

Result LowLevelSystem::createSound(const std::string& file, unsigned mode, Sound* sound) {
    return createFromFile(file, mode, false, sound);
}

Result LowLevelSystem::createStream(const std::string& file, unsigned mode, Sound* sound) {
    // Adds the stream flag to the mode itself, so the caller need not pass it.
    return createFromFile(file, mode | MODE_CREATE_STREAM, true, sound);
}

Result LowLevelSystem::playSound(const Sound& sound, bool paused, Channel* channel) {
    if (!channel) return ERR_INVALID_PARAM;
    *channel = Channel();
    // The second test compares worlds: an index from another system could be in range here and
    // would play the wrong sound.
    if (!sound.isValid() || sound._world.lock().get() != _world) return _world->record("playSound", ERR_INVALID_HANDLE);
    const SoundData& data = _world->sounds[sound._index];
    ChannelData playing;
    playing.sound = sound._index;
    playing.playing = true;
    playing.paused = paused;
    // Mode and loop count are copied when playing starts. Later changes to the sound reach only
    // channels started afterwards, and a channel's own setters do not alter the sound.
    playing.mode = data.mode;
    playing.loopsLeft = data.loopCount;
    _world->channels.push_back(playing);
    *channel = Channel(_handles, static_cast<int>(_world->channels.size()) - 1);
    return _world->record("playSound " + data.name + (paused ? " paused" : ""), OK);
}

// ---- sounds ----

bool Sound::isValid() const {
    auto world = _world.lock();
    return world && _index >= 0 && _index < static_cast<int>(world->sounds.size()) && !world->sounds[_index].released;
}

Result Sound::release() {
    if (!isValid()) return ERR_INVALID_HANDLE;
    auto world = _world.lock();
    // The entry stays in the list, so its name can still be read for the record below and the
    // indices of other sounds do not shift.
    world->sounds[_index].released = true;
    // Its channels end with it.
    for (ChannelData& channel : world->channels)
        if (channel.sound == _index) channel.playing = false;
    return world->record("sound.release " + world->sounds[_index].name, OK);
}

Result Sound::getLength(unsigned* milliseconds) const {
    // Every sound reports the same constant length, whatever its file holds. setLoopPoints checks
    // against the same constant.
    return answer(isValid(), milliseconds, [] { return SOUND_LENGTH_MS; });
}

Result Sound::setMode(unsigned mode) {
    if (!isValid()) return ERR_INVALID_HANDLE;
    auto world = _world.lock();
    world->sounds[_index].mode = mode;
    return world->record("sound.setMode " + world->sounds[_index].name + " " + formatNumber(mode), OK);
}

Result Sound::setLoopCount(int count) {
    if (!isValid()) return ERR_INVALID_HANDLE;
    auto world = _world.lock();
    // -1 is the lowest value accepted; -2 is refused and the old count stays.
    if (count < -1) return world->record("sound.setLoopCount " + world->sounds[_index].name, ERR_INVALID_PARAM);
    world->sounds[_index].loopCount = count;
    return world->record("sound.setLoopCount " + world->sounds[_index].name + " " + formatNumber(count), OK);
}

Result Sound::getLoopCount(int* count) const {
    return answer(isValid(), count, [this] { return _world.lock()->sounds[_index].loopCount; });
}

Result Sound::setLoopPoints(unsigned startMilliseconds, unsigned endMilliseconds) {
    if (!isValid()) return ERR_INVALID_HANDLE;
    auto world = _world.lock();
    SoundData& data = world->sounds[_index];
    const std::string line = "sound.setLoopPoints " + data.name + " " + formatNumber(startMilliseconds) + " " +
                             formatNumber(endMilliseconds);
    // The end may equal the length but not pass it, and the loop may not be empty: 500 to 500 is
    // refused. Both points are checked before either is stored, so a refused call changes neither.
    if (startMilliseconds >= endMilliseconds || endMilliseconds > SOUND_LENGTH_MS)
        return world->record(line, ERR_INVALID_PARAM);
    data.loopStart = startMilliseconds;
    data.loopEnd = endMilliseconds;
    return world->record(line, OK);
}

Result Sound::getName(std::string* name) const {
    return answer(isValid(), name, [this] { return _world.lock()->sounds[_index].name; });
}

// ---- channels ----

bool Channel::isValid() const {
    auto world = _world.lock();
    return world && _index >= 0 && _index < static_cast<int>(world->channels.size()) &&
           world->channels[_index].playing;
}

namespace {
// The channel's data and its journal subject, for the setters.
template <class Change>
Result changeChannel(const std::weak_ptr<World>& handle, int index, bool valid, const std::string& what,
                     Change change) {
    if (!valid) return ERR_INVALID_HANDLE;
    auto world = handle.lock();
    ChannelData& channel = world->channels[index];
    const std::string line = "channel." + what + " " + world->sounds[channel.sound].name;
    return world->record(line, change(channel));
}
}  // namespace

Result Channel::stop() {
    return changeChannel(_world, _index, isValid(), "stop", [](ChannelData& c) {
        // This invalidates the handle too: a second stop() answers ERR_INVALID_HANDLE, and playing
        // again takes a new channel from playSound.
        c.playing = false;
        c.position = 0;
        return OK;
    });
}

Result Channel::setPaused(bool paused) {
    return changeChannel(_world, _index, isValid(), paused ? "pause" : "unpause", [paused](ChannelData& c) {
        // Leaves playing set, so a paused channel stays valid and can be unpaused.
        c.paused = paused;
        return OK;
    });
}

Result Channel::getPaused(bool* paused) const {
    return answer(isValid(), paused, [this] { return _world.lock()->channels[_index].paused; });
}

// A paused channel counts as playing.
Result Channel::isPlaying(bool* playing) const {
    // An ended channel answers "not playing", as the vendor's does, rather than an error.
    if (!playing) return ERR_INVALID_PARAM;
    *playing = isValid();
    return OK;
}

Result Channel::getPosition(unsigned* milliseconds) const {
    return answer(isValid(), milliseconds,
                  [this] { return static_cast<unsigned>(_world.lock()->channels[_index].position); });
}

Result Channel::setVolume(float volume) {
    return changeChannel(_world, _index, isValid(), "setVolume", [volume](ChannelData& c) {
        // Refuses values above 1, where EventInstance::setVolume lowers them: 1.5 is an error here
        // and the old volume stays.
        if (volume < 0 || volume > 1) return ERR_INVALID_PARAM;
        c.volume = volume;
        return OK;
    });
}

Result Channel::getVolume(float* volume) const {
    return answer(isValid(), volume, [this] { return _world.lock()->channels[_index].volume; });
}

Result Channel::setMode(unsigned mode) {
    return changeChannel(_world, _index, isValid(), "setMode", [mode](ChannelData& c) {
        c.mode = mode;
        return OK;
    });
}

Result Channel::setLoopCount(int count) {
    return changeChannel(_world, _index, isValid(), "setLoopCount", [count](ChannelData& c) {
        if (count < -1) return ERR_INVALID_PARAM;
        // Replaces the loops left for this playing only, with the same lower limit of -1 as on the
        // sound.
        c.loopsLeft = count;
        return OK;
    });
}

}  // namespace snd
