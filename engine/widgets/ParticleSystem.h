// A particle emitter with a small deterministic simulation: particles are emitted at the
// emission rate while the system is active (for its duration, or for ever at DURATION_INFINITY),
// fly straight from the source at their speed and angle, and die after their life.
// Randomness comes from the system's own seeded generator, so every run is the same.
//
// Settings come from code, from layout attributes, or from a particle file: an XML file with
// one <particles> element whose attributes are the setting names (see docs/layout-format.md).
// A missing or damaged file is logged and the default settings stay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/textures/TextureCache.h"

namespace eng {

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;
    enum class PositionType { FREE, RELATIVE, GROUPED };

    struct Particle {
        Vec2 position;  // relative to the source point, in the system's space
        Vec2 velocity;
        float age = 0, life = 0;
        float startSize = 0, endSize = 0;
        float size() const { return life > 0 ? startSize + (endSize - startSize) * (age / life) : startSize; }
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

    void setDuration(float d) { _duration = d; }
    float getDuration() const { return _duration; }
    void setEmissionRate(float r) { _emissionRate = r; }
    float getEmissionRate() const { return _emissionRate; }
    void setTotalParticles(unsigned n);
    unsigned getTotalParticles() const { return _totalParticles; }
    void setLife(float v) { _life = v; }
    float getLife() const { return _life; }
    void setLifeVar(float v) { _lifeVar = v; }
    float getLifeVar() const { return _lifeVar; }
    void setSpeed(float v) { _speed = v; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float v) { _speedVar = v; }
    float getSpeedVar() const { return _speedVar; }
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    float getAngleVar() const { return _angleVar; }
    void setStartSize(float v) { _startSize = v; }
    float getStartSize() const { return _startSize; }
    void setEndSize(float v) { _endSize = v; }
    float getEndSize() const { return _endSize; }
    void setStartColor(const Color4F& c) { _startColor = c; }
    const Color4F& getStartColor() const { return _startColor; }
    void setEndColor(const Color4F& c) { _endColor = c; }
    const Color4F& getEndColor() const { return _endColor; }
    void setSourcePosition(const Vec2& p) { _sourcePosition = p; }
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

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    float random01();  // [0, 1)
    float randomMinus1To1() { return random01() * 2 - 1; }
    void emitOne();
    std::string _file;
    std::vector<Particle> _particles;
    bool _active = true;
    float _elapsed = 0;
    float _emitCounter = 0;
    float _duration = DURATION_INFINITY;
    float _emissionRate = 10;
    unsigned _totalParticles = 50;
    float _life = 1, _lifeVar = 0;
    float _speed = 0, _speedVar = 0;
    float _angle = 90, _angleVar = 0;
    float _startSize = 8, _endSize = 8;
    Color4F _startColor, _endColor;
    Vec2 _sourcePosition;
    PositionType _positionType = PositionType::FREE;
    bool _autoRemoveOnFinish = false;
    bool _blendAdditive = false;
    Texture2D* _texture = nullptr;  // retained
    uint32_t _seed = 0x2545F491u;
};

// The emitter the layouts and the game call a quad particle system; no difference here.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& particleFile);
};

}  // namespace eng
