// Low-level sounds in fixed slots, each with the channel of its last playing: load into the
// first free slot, play, loop, pause, stop and read back. The sound manager keeps a table of
// 200 (nothing in the game loads a sound into it; the map scene only stops them all), the
// older SoundManager one of 20. Runtime-facing: included only by the audio folder.
#pragma once

#include <string>
#include <vector>

#include "platform/sound/StudioSystem.h"

class LowLevelSoundTable {
public:
    static constexpr int NO_SLOT = -1;
    static constexpr int EMPTY_SLOT_ANSWER = -1;  // length and position of an empty slot

    LowLevelSoundTable(snd::LowLevelSystem* system, int slotCount);
    ~LowLevelSoundTable();  // releases every sound still loaded
    LowLevelSoundTable(const LowLevelSoundTable&) = delete;
    LowLevelSoundTable& operator=(const LowLevelSoundTable&) = delete;

    int slotCount() const { return static_cast<int>(_slots.size()); }
    // The slot the file (a full path) was loaded into, as a stream or a whole sound; NO_SLOT
    // when the table is full or the file cannot be loaded (the runtime's error is logged).
    int load(const std::string& fullPath, bool stream);
    void free(int slot);
    bool isLoaded(int slot) const;
    // Plays the slot's sound on a new channel at the volume, looping `loops` more times (-1: for
    // ever; 0: once through).
    void play(int slot, float volume, int loops);
    void setLoopCount(int slot, int count);
    void setLoopPoints(int slot, unsigned startMilliseconds, unsigned endMilliseconds);
    void stop(int slot);
    int getLength(int slot) const;    // milliseconds, EMPTY_SLOT_ANSWER for an empty slot
    int getPosition(int slot) const;  // milliseconds, EMPTY_SLOT_ANSWER for an empty slot
    snd::Channel* getChannel(int slot);
    bool isPlaying(int slot) const;
    void setPaused(int slot, bool paused);
    bool isPaused(int slot) const;
    void setVolume(int slot, float volume);
    // Over every slot.
    void setAllPaused(bool paused);
    void stopAll();
    void setAllVolumes(float volume);

private:
    struct Slot {
        snd::Sound sound;
        snd::Channel channel;
        std::string file;
    };
    Slot* loaded(int slot);
    const Slot* loaded(int slot) const;
    snd::LowLevelSystem* _system;
    std::vector<Slot> _slots;
};
