// How sound time moves every instance of a system along.
#include "platform/sound/SoundWorld.h"

#include <cmath>
#include <cstdio>

namespace snd::detail {

// Moves a World forward by dt seconds and formats numbers for the journal. World::advance first
// adds to the sound time, then steps the playing channels and after them the event instances,
// whose states it changes in place. Channels count in milliseconds and instances in seconds, so dt
// is converted for channels only.
std::string formatNumber(double value) {
    char text[32];
    // %g keeps six significant digits, so 44100 prints whole but 1234567 becomes 1.23457e+06.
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
        // The overshoot carries into the next pass: with length 2, position 1.9 and dt 0.3 give
        // 0.2.
        instance.position = std::fmod(instance.position, length);
        return;
    }
    if (instance.position >= length) {
        instance.position = 0;
        instance.state = PlaybackState::Stopped;
    }
}

}  // namespace

// A channel plays on in milliseconds; a looping one wraps at its loop end, as many times as it
// has loops left; the others end at the sound's end.
void advanceChannel(const SoundData& sound, ChannelData& channel, float dt) {
    const double end = sound.loopEnd > 0 ? sound.loopEnd : Sound::SOUND_LENGTH_MS;
    channel.position += dt * 1000.0;
    const bool looping = (channel.mode & MODE_LOOP_NORMAL) != 0;
    // One long step may cross several loops. With loop 200 to 600 and one loop left, 650 becomes
    // 250 and the count 0. An empty loop range is excluded, as it would never move the position
    // back.
    while (looping && channel.loopsLeft != 0 && channel.position >= end && end > sound.loopStart) {
        channel.position = sound.loopStart + (channel.position - end);
        if (channel.loopsLeft > 0) --channel.loopsLeft;
    }
    if (channel.position >= Sound::SOUND_LENGTH_MS) {
        channel.playing = false;
        channel.position = 0;
    }
}

void World::advance(float dt) {
    if (mixerSuspended) return;
    soundTime += dt;
    for (auto& channel : channels)
        if (channel.playing && !channel.paused) advanceChannel(sounds[channel.sound], channel, dt);
    for (auto& instance : instances) {
        if (instance.paused) continue;
        const LoadedEvent& event = events[instance.event];
        switch (instance.state) {
            case PlaybackState::Starting:
                // The step that leaves Starting uses none of dt, so playback begins at exactly 0.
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
