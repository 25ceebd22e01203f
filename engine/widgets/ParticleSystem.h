// A particle emitter with a small deterministic simulation: particles are emitted at the
// emission rate while the system is active (for its duration, or for ever at DURATION_INFINITY),
// from the source point spread over the emitter area, fly at their speed and angle under
// gravity, change size, colour and spin over their life, and die after it. Each update emits
// floor(time owed / interval) particles, no more than there are free slots, so a long frame or
// a huge rate never loops without bound. Randomness comes from the system's own seeded
// generator, so every run is the same.
//
// Where living particles are kept (`positionType`): FREE in the world, so a moving emitter
// leaves a trail (the finger trail, touch sparkles); RELATIVE in the emitter's parent, so they
// follow the parent but not the emitter; GROUPED in the emitter, so they move with it.
//
// Settings come from code (clamped to the limits below), from layout attributes, or from a
// particle file: an XML file with one <particles> element whose attributes are the setting
// names (see docs/layout-format.md). A setting outside its limits is refused. A missing or
// damaged file is logged and the default settings stay.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/textures/TextureCache.h"

namespace eng {

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;
    // Limits: counts, rates, sizes and times a system may have.
    static constexpr unsigned MAX_PARTICLES = 10000;
    static constexpr float MAX_EMISSION_RATE = 10000;   // per second
    static constexpr float MAX_PARTICLE_SIZE = 2048;    // points
    static constexpr float MAX_SECONDS = 3600;          // durations and lives
    static constexpr float MAX_SPEED = 100000;          // points per second (and per second² for gravity)
    static constexpr float MAX_DISTANCE = 100000;       // emitter area half-sizes
    static constexpr float MAX_DEGREES = 36000;         // angles and spins
    static constexpr uint32_t DEFAULT_SEED = 0x2545F491u;
    enum class PositionType { FREE, RELATIVE, GROUPED };

    struct Particle {
        Vec2 origin;    // the emission point: in the world (FREE), the parent (RELATIVE) or the system (GROUPED)
        Vec2 position;  // travelled from the origin, in the same space
        Vec2 velocity;
        float age = 0, life = 0;
        float startSize = 0, endSize = 0;
        float startSpin = 0, endSpin = 0;  // clockwise degrees
        Color4F startColor, endColor;
        float progress() const { return life > 0 ? std::min(age / life, 1.0f) : 0.0f; }
        float size() const { return startSize + (endSize - startSize) * progress(); }
        float spin() const { return startSpin + (endSpin - startSpin) * progress(); }
        Color4F color() const;
    };

    static ParticleSystem* create();  // default settings, active
    static ParticleSystem* create(const std::string& particleFile);
    static ParticleSystem* createWithTotalParticles(unsigned total);
    ParticleSystem();
    ~ParticleSystem() override;
    bool init() override;
    bool initWithFile(const std::string& particleFile);
    // One setting by its file/attribute name; false for an unknown name or a bad value.
    bool applySetting(const std::string& name, const std::string& value);

    void resetSystem();  // starts emitting afresh (existing particles go)
    void restart() { resetSystem(); }
    void stopSystem();   // stops emitting; living particles fade out
    bool isActive() const { return _active; }
    bool isFull() const { return _particles.size() >= _totalParticles; }
    unsigned getParticleCount() const { return static_cast<unsigned>(_particles.size()); }
    const std::vector<Particle>& getParticles() const { return _particles; }
    float getElapsed() const { return _elapsed; }
    // Maps a particle's space (see positionType) to this node's space, for drawing.
    AffineTransform getParticleToNodeTransform() const;
    // A particle's centre in this node's space.
    Vec2 particleCentre(const Particle& p, const AffineTransform& particleToNode) const {
        return particleToNode.apply(p.origin + p.position);
    }

    void setDuration(float seconds);  // negative: for ever
    float getDuration() const { return _duration; }
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return _emissionRate; }
    void setTotalParticles(unsigned n);
    unsigned getTotalParticles() const { return _totalParticles; }
    void setLife(float v);
    float getLife() const { return _life; }
    void setLifeVar(float v);
    float getLifeVar() const { return _lifeVar; }
    void setSpeed(float v);
    float getSpeed() const { return _speed; }
    void setSpeedVar(float v);
    float getSpeedVar() const { return _speedVar; }
    void setAngle(float degrees);
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees);
    float getAngleVar() const { return _angleVar; }
    void setStartSize(float v);
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float v);
    float getStartSizeVar() const { return _startSizeVar; }
    void setEndSize(float v);
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float v);
    float getEndSizeVar() const { return _endSizeVar; }
    void setStartSpin(float degrees);
    float getStartSpin() const { return _startSpin; }
    void setStartSpinVar(float degrees);
    float getStartSpinVar() const { return _startSpinVar; }
    void setEndSpin(float degrees);
    float getEndSpin() const { return _endSpin; }
    void setEndSpinVar(float degrees);
    float getEndSpinVar() const { return _endSpinVar; }
    void setGravity(const Vec2& g);
    const Vec2& getGravity() const { return _gravity; }
    // Half the width and height of the area particles start from, around the source point.
    void setPosVar(const Vec2& halfSize);
    const Vec2& getPosVar() const { return _posVar; }
    void setStartColor(const Color4F& c);
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& c);
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setEndColor(const Color4F& c);
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& c);
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setSourcePosition(const Vec2& p);
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setBlendAdditive(bool additive) { _blendAdditive = additive; }
    bool isBlendAdditive() const { return _blendAdditive; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    const std::string& getFile() const { return _file; }
    // The generator's start; the same seed and the same frames give the same particles.
    void setRandomSeed(uint32_t seed) { _seed = seed; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    float random01();  // [0, 1)
    float randomMinus1To1() { return random01() * 2 - 1; }
    Color4F variedColor(const Color4F& base, const Color4F& variance);
    void emit(unsigned count);
    void emitOne(const AffineTransform& nodeToParticle);

    std::string _file;
    std::vector<Particle> _particles;
    bool _active = true;
    float _elapsed = 0;
    float _emitCounter = 0;  // emission time owed, in seconds
    float _duration = DURATION_INFINITY;
    float _emissionRate = 10;
    unsigned _totalParticles = 50;
    float _life = 1, _lifeVar = 0;
    float _speed = 0, _speedVar = 0;
    float _angle = 90, _angleVar = 0;
    float _startSize = 8, _startSizeVar = 0, _endSize = 8, _endSizeVar = 0;
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    Vec2 _gravity, _posVar;
    Color4F _startColor, _endColor;
    Color4F _startColorVar{0, 0, 0, 0}, _endColorVar{0, 0, 0, 0};
    Vec2 _sourcePosition;
    PositionType _positionType = PositionType::FREE;
    bool _autoRemoveOnFinish = false;
    bool _blendAdditive = false;
    Texture2D* _texture = nullptr;  // retained
    uint32_t _seed = DEFAULT_SEED;
};

// The emitter the layouts and the game call a quad particle system; no difference here.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& particleFile);
};

}  // namespace eng
