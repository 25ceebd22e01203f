// The runtime-facing part of the sound manager: the sound runtime's objects it drives. Only
// the audio folder's sources and the tests include this; callers need only AudioManager.h.
#pragma once

#include "frame/audio/AudioManager.h"
#include "platform/sound/StudioSystem.h"

struct AudioManager::Runtime {
    snd::LowLevelSystem* lowLevel = nullptr;
    snd::StudioSystem* studio = nullptr;
    snd::Bank banks[BANK_COUNT];
    snd::EventInstance instances[EVENT_COUNT];
};
