// The runtime-facing part of the sound manager: the sound runtime's objects it drives. Only
// the audio folder's sources and the tests include this; callers need only AudioManager.h.
#pragma once

#include <memory>

#include "frame/audio/AudioManager.h"
#include "frame/audio/LowLevelSoundTable.h"
#include "platform/sound/StudioSystem.h"

struct AudioManager::Runtime {
    snd::LowLevelSystem* lowLevel = nullptr;
    snd::StudioSystem* studio = nullptr;
    std::unique_ptr<LowLevelSoundTable> sounds;  // the dormant table, on the low-level system
    snd::Bank banks[BANK_COUNT];
    snd::EventInstance instances[EVENT_COUNT];
};
