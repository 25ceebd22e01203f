// The low-level sound table over the runtime's sounds and channels; failures log through ERRCHECK.
#include "frame/audio/LowLevelSoundTable.h"

#include "frame/audio/AudioManager.h"

// Calls that take a slot reach it through loaded(), which turns a bad index or an empty slot into
// null, so they do nothing or give a fixed answer. load() fills the lowest empty slot, play()
// stores the channel it started there, and later pause, stop, volume and position calls act on
// that channel. A slot is occupied exactly while its sound handle is valid. The system pointer is
// borrowed and not released here, so it must outlive the table, whose destructor still releases
// sounds.
LowLevelSoundTable::LowLevelSoundTable(snd::LowLevelSystem* system, int slotCount)
    : _system(system), _slots(static_cast<size_t>(slotCount > 0 ? slotCount : 0)) {}

LowLevelSoundTable::~LowLevelSoundTable() {
    for (int slot = 0; slot < slotCount(); ++slot) free(slot);
}

// The range test comes before the index is used, so the -1 of a failed load() can be passed on:
// with 20 slots, 0 to 19 may pass while -1 and 20 give null. The pointer aims into the vector,
// which keeps its size after construction.
LowLevelSoundTable::Slot* LowLevelSoundTable::loaded(int slot) {
    if (slot < 0 || slot >= slotCount() || !_slots[slot].sound.isValid()) return nullptr;
    return &_slots[slot];
}

// Casting const away is allowed here because the other overload only looks; it has to stay free of
// changes.
const LowLevelSoundTable::Slot* LowLevelSoundTable::loaded(int slot) const {
    return const_cast<LowLevelSoundTable*>(this)->loaded(slot);
}

int LowLevelSoundTable::load(const std::string& fullPath, bool stream) {
    if (!_system) return NO_SLOT;
    for (int slot = 0; slot < slotCount(); ++slot) {
        if (_slots[slot].sound.isValid()) continue;
        // Filled as a local first, so a failed create leaves the table's slot empty for the next
        // load.
        Slot fresh;
        const int result = stream ? _system->createStream(fullPath, snd::MODE_DEFAULT, &fresh.sound)
                                  : _system->createSound(fullPath, snd::MODE_DEFAULT, &fresh.sound);
        AudioManager::ERRCHECK(result);
        if (result != snd::OK) return NO_SLOT;
        fresh.file = fullPath;
        _slots[slot] = fresh;
        return slot;
    }
    return NO_SLOT;
}

void LowLevelSoundTable::free(int slot) {
    if (Slot* s = loaded(slot)) {
        // The release comes before the reset, which would otherwise lose the handle. The reset
        // also drops the channel and the file name, and the slot becomes free even if the release
        // reported an error.
        AudioManager::ERRCHECK(s->sound.release());
        *s = Slot();
    }
}

bool LowLevelSoundTable::isLoaded(int slot) const { return loaded(slot) != nullptr; }

void LowLevelSoundTable::play(int slot, float volume, int loops) {
    Slot* s = loaded(slot);
    if (!s || !_system) return;
    // With 0 the loop mode is off and no count is set; with 3 the mode is on and the count is 3,
    // giving four passes in all.
    const unsigned mode = loops == 0 ? snd::MODE_LOOP_OFF : snd::MODE_LOOP_NORMAL;
    AudioManager::ERRCHECK(s->sound.setMode(mode));
    if (loops != 0) AudioManager::ERRCHECK(s->sound.setLoopCount(loops));
    // Paused until its volume is set, so not a moment of it plays too loud.
    AudioManager::ERRCHECK(_system->playSound(s->sound, true, &s->channel));
    AudioManager::ERRCHECK(s->channel.setVolume(volume));
    AudioManager::ERRCHECK(s->channel.setPaused(false));
}

void LowLevelSoundTable::setLoopCount(int slot, int count) {
    if (Slot* s = loaded(slot)) {
        AudioManager::ERRCHECK(s->sound.setLoopCount(count));
        // A channel already started gets the count as well as the sound. A later play() with
        // non-zero loops sets the sound's count again.
        if (s->channel.isValid()) AudioManager::ERRCHECK(s->channel.setLoopCount(count));
    }
}

void LowLevelSoundTable::setLoopPoints(int slot, unsigned startMilliseconds, unsigned endMilliseconds) {
    if (Slot* s = loaded(slot)) AudioManager::ERRCHECK(s->sound.setLoopPoints(startMilliseconds, endMilliseconds));
}

void LowLevelSoundTable::stop(int slot) {
    Slot* s = loaded(slot);
    if (s && s->channel.isValid()) AudioManager::ERRCHECK(s->channel.stop());
}

int LowLevelSoundTable::getLength(int slot) const {
    const Slot* s = loaded(slot);
    unsigned length = 0;
    // A failed read gives the same -1 as an empty slot and is not logged.
    if (!s || s->sound.getLength(&length) != snd::OK) return EMPTY_SLOT_ANSWER;
    return static_cast<int>(length);
}

int LowLevelSoundTable::getPosition(int slot) const {
    const Slot* s = loaded(slot);
    if (!s) return EMPTY_SLOT_ANSWER;
    unsigned position = 0;
    // A loaded sound whose channel cannot be read, for example before its first play, answers 0;
    // only an empty slot answers -1.
    return s->channel.getPosition(&position) == snd::OK ? static_cast<int>(position) : 0;
}

snd::Channel* LowLevelSoundTable::getChannel(int slot) {
    Slot* s = loaded(slot);
    // Non-null for a loaded slot even before its first play, so test the channel's isValid(). The
    // next play() replaces what it points to, and free() resets it.
    return s ? &s->channel : nullptr;
}

bool LowLevelSoundTable::isPlaying(int slot) const {
    const Slot* s = loaded(slot);
    bool playing = false;
    // A failed query counts as not playing, so the answer is true only when the runtime confirms
    // it.
    return s && s->channel.isPlaying(&playing) == snd::OK && playing;
}

void LowLevelSoundTable::setPaused(int slot, bool paused) {
    Slot* s = loaded(slot);
    if (s && s->channel.isValid()) AudioManager::ERRCHECK(s->channel.setPaused(paused));
}

bool LowLevelSoundTable::isPaused(int slot) const {
    const Slot* s = loaded(slot);
    bool paused = false;
    return s && s->channel.getPaused(&paused) == snd::OK && paused;
}

void LowLevelSoundTable::setVolume(int slot, float volume) {
    Slot* s = loaded(slot);
    if (s && s->channel.isValid()) AudioManager::ERRCHECK(s->channel.setVolume(volume));
}

void LowLevelSoundTable::setAllPaused(bool paused) {
    for (int slot = 0; slot < slotCount(); ++slot) setPaused(slot, paused);
}

void LowLevelSoundTable::stopAll() {
    for (int slot = 0; slot < slotCount(); ++slot) stop(slot);
}

void LowLevelSoundTable::setAllVolumes(float volume) {
    for (int slot = 0; slot < slotCount(); ++slot) setVolume(slot, volume);
}
