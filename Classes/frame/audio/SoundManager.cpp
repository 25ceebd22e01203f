// The older sound wrapper over a low-level system of its own.
#include "frame/audio/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "frame/audio/AudioManager.h"
#include "frame/audio/LowLevelSoundTable.h"

namespace {
// Calls are passed by index to a LowLevelSoundTable built on a sound system that this object owns.
// The constructor creates and initialises the system, then builds the table. If no system comes
// back the table stays null, and each later call tests for that and gives nothing, false or
// NO_SLOT.
constexpr int CHANNELS = SoundManager::SOUND_SLOTS;
constexpr float FULL_VOLUME = 1;
}  // namespace

// Kept out of the header so that its users need no runtime types. The system is a raw pointer,
// released by hand in the destructor.
struct SoundManager::Runtime {
    snd::LowLevelSystem* system = nullptr;
    std::unique_ptr<LowLevelSoundTable> sounds;
};

SoundManager::SoundManager() : _runtime(std::make_unique<Runtime>()) {
    AudioManager::ERRCHECK(snd::LowLevelSystem::create(&_runtime->system));
    if (!_runtime->system) return;
    AudioManager::ERRCHECK(_runtime->system->init(CHANNELS, 0));
    _runtime->sounds = std::make_unique<LowLevelSoundTable>(_runtime->system, SOUND_SLOTS);
}

SoundManager::~SoundManager() {
    // The table goes first, since its destructor releases sounds that belong to the system
    // released next.
    _runtime->sounds.reset();
    if (_runtime->system) _runtime->system->release();
}

int SoundManager::loadSoundFromFile(const std::string& name, bool stream) {
    const std::string fullPath = eng::FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty() || !_runtime->sounds) {
        // Only a file that was not found is logged here; a missing table is silent.
        if (fullPath.empty()) eng::log("Sound %s not found on the search paths", name.c_str());
        return LowLevelSoundTable::NO_SLOT;
    }
    return _runtime->sounds->load(fullPath, stream);
}

void SoundManager::freeSound(int index) {
    if (_runtime->sounds) _runtime->sounds->free(index);
}

void SoundManager::playSound(int index) {
    if (_runtime->sounds) _runtime->sounds->play(index, FULL_VOLUME, 0);
}

void SoundManager::setSoundLoopCount(int index, int count) {
    if (_runtime->sounds) _runtime->sounds->setLoopCount(index, count);
}

void SoundManager::setSoundLoopPoints(int index, unsigned startMilliseconds, unsigned endMilliseconds) {
    if (_runtime->sounds) _runtime->sounds->setLoopPoints(index, startMilliseconds, endMilliseconds);
}

bool SoundManager::isLoaded(int index) const { return _runtime->sounds && _runtime->sounds->isLoaded(index); }

bool SoundManager::isPlaying(int index) const { return _runtime->sounds && _runtime->sounds->isPlaying(index); }
