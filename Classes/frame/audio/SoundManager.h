// The older sound wrapper: a low-level sound system of its own with 20 sound slots (load from
// a file, free, play, loop count and loop points). Dormant: nothing in the game creates one;
// all sound goes through AudioManager.
#pragma once

#include <memory>
#include <string>

class SoundManager {
public:
    static constexpr int SOUND_SLOTS = 20;

    // Creates and initialises its low-level system; without one every call does nothing.
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The first free slot for the file (found through the search paths); -1 when the slots are
    // full or the file cannot be loaded.
    int loadSoundFromFile(const std::string& name, bool stream = false);
    void freeSound(int index);
    void playSound(int index);
    void setSoundLoopCount(int index, int count);
    void setSoundLoopPoints(int index, unsigned startMilliseconds, unsigned endMilliseconds);
    bool isLoaded(int index) const;
    bool isPlaying(int index) const;

private:
    struct Runtime;
    std::unique_ptr<Runtime> _runtime;
};
