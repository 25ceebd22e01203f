// How sound time moves every instance of a system along.
#include "platform/sound/SoundWorld.h"

#include <cmath>
#include <cstdio>

namespace snd::detail {

std::string formatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

namespace {

bool holdsInLoop(const LoadedEvent& event, const InstanceData& instance) {
    return event.def.loop && !event.def.cues.empty() && !instance.loopReleased;
}

void advancePlaying(const LoadedEvent& event, InstanceData& instance, float dt) {
    const float length = event.def.length;
    instance.position += dt;
    if (event.def.loop && !instance.loopReleased) {
        instance.position = std::fmod(instance.position, length);
        return;
    }
    if (instance.position >= length) {
        instance.position = 0;
        instance.state = PlaybackState::Stopped;
    }
}

}  // namespace

void World::advance(float dt) {
    if (mixerSuspended) return;
    soundTime += dt;
    for (auto& instance : instances) {
        if (instance.paused) continue;
        const LoadedEvent& event = events[instance.event];
        switch (instance.state) {
            case PlaybackState::Starting:
                instance.position = 0;
                instance.state = holdsInLoop(event, instance) ? PlaybackState::Sustaining : PlaybackState::Playing;
                break;
            case PlaybackState::Playing:
            case PlaybackState::Sustaining:
                advancePlaying(event, instance, dt);
                break;
            case PlaybackState::Stopping:
                instance.fadeLeft -= dt;
                if (instance.fadeLeft <= 0) {
                    instance.fadeLeft = 0;
                    instance.position = 0;
                    instance.state = PlaybackState::Stopped;
                }
                break;
            case PlaybackState::Stopped:
                break;
        }
    }
}

}  // namespace snd::detail
