// The storm of the stormy path-finding puzzle: one particle system, by the board's dominant
// element, entering from the right edge and thickening over the last ten seconds.
#pragma once

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/layout/LayoutBindings.h"

namespace eng {
class ParticleSystemQuad;
}
class Puzzle;

class StormGraphics : public eng::Layer, public eng::MemberBinder {
public:
    static constexpr float OFF_SCREEN_X = 40;
    // The storm thickens from its start rate to its full rate over these last seconds.
    static constexpr float RAMP_SECONDS = 10;
    static constexpr float NO_RATE = -1;

    // Read from its layout file; null (logged) when it cannot be read. The puzzle is retained.
    static StormGraphics* createNew(Puzzle* puzzle);
    ~StormGraphics() override;

    void onEnter() override;
    void setTimeLeft(float seconds);
    // The storm no longer follows the time (the puzzle is won).
    void stop() { _stopped = true; }

    // The emission rate for the time left, between the start and the full rate.
    static float rateFor(float secondsLeft, float startRate, float fullRate);

    eng::ParticleSystemQuad* getActiveParticles() const { return _active; }
    float getStartRate() const { return _startRate; }
    float getFullRate() const { return _fullRate; }
    bool isStopped() const { return _stopped; }

    static const layoutbind::Table<StormGraphics> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;

    eng::ParticleSystemQuad* _particlesEarth = nullptr;
    eng::ParticleSystemQuad* _particlesFire = nullptr;
    eng::ParticleSystemQuad* _particlesLight = nullptr;
    eng::ParticleSystemQuad* _particlesLife = nullptr;
    eng::ParticleSystemQuad* _particlesFog = nullptr;
    eng::ParticleSystemQuad* _particlesWater = nullptr;

private:
    Puzzle* _puzzle = nullptr;  // retained
    eng::ParticleSystemQuad* _active = nullptr;
    float _startRate = NO_RATE;
    float _fullRate = NO_RATE;
    bool _stopped = false;
};
