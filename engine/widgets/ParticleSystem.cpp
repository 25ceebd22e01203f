// Particle systems: the clamped setters and the deterministic simulation.
#include "engine/widgets/ParticleSystem.h"

#include <cmath>

#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

namespace {

// Runs the emitter: code sets clamped values, and each update moves the living particles, removes
// the expired ones and then emits new ones. update works out how many are due, emit picks the
// space they live in, and emitOne draws each particle's values from the generator state in _seed.
// A particle stores its emission point apart from the distance travelled, and
// getParticleToNodeTransform later brings their sum back to the node for drawing. Updates are
// scheduled between onEnter and onExit.
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
// Emission times within this of an interval count as reached, so a rate of 60 at 1/60 s
// emits once a frame.
constexpr float EMIT_TOLERANCE = 1e-5f;

// Code may hand any float: non-finite values become `fallback`, the rest are kept in range.
float clampFinite(float v, float lo, float hi, float fallback = 0) {
    // The finite test comes first because std::clamp would let NaN through. Infinity also becomes
    // the fallback, not the nearer limit.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

Vec2 clampFinite(const Vec2& v, float lo, float hi) { return {clampFinite(v.x, lo, hi), clampFinite(v.y, lo, hi)}; }

Color4F clampUnit(const Color4F& c) {
    return {clampFinite(c.r, 0, 1), clampFinite(c.g, 0, 1), clampFinite(c.b, 0, 1), clampFinite(c.a, 0, 1)};
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Blends each channel by the share of life used: at age 0.5 of a life of 2, t is 0.25, so red
// going from 1 to 0 is at 0.75.
Color4F ParticleSystem::Particle::color() const {
    const float t = progress();
    return {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t), lerp(startColor.b, endColor.b, t),
            lerp(startColor.a, endColor.a, t)};
}

ParticleSystem* ParticleSystem::create() {
    return createWith<ParticleSystem>([](ParticleSystem* p) { return p->init(); });
}
ParticleSystem* ParticleSystem::create(const std::string& particleFile) {
    return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithFile(particleFile); });
}
ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned total) {
    return createWith<ParticleSystem>([&](ParticleSystem* p) {
        // Set before init, which reserves storage for this many particles.
        p->setTotalParticles(total);
        return p->init();
    });
}

ParticleSystemQuad* ParticleSystemQuad::create() {
    return createWith<ParticleSystemQuad>([](ParticleSystemQuad* p) { return p->init(); });
}
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& particleFile) {
    return createWith<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithFile(particleFile); });
}

ParticleSystem::ParticleSystem() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

bool ParticleSystem::init() {
    _particles.reserve(_totalParticles);
    return true;
}

// --- settings from code ---

void ParticleSystem::setDuration(float seconds) {
    // Negative and non-finite values all become DURATION_INFINITY, so the exact comparison in
    // update recognises them. 5000 is cut to 3600.
    _duration = std::isfinite(seconds) && seconds >= 0 ? std::min(seconds, MAX_SECONDS) : DURATION_INFINITY;
}
void ParticleSystem::setEmissionRate(float r) { _emissionRate = clampFinite(r, 0, MAX_EMISSION_RATE); }
void ParticleSystem::setTotalParticles(unsigned n) {
    _totalParticles = std::min(n, MAX_PARTICLES);
    // New particles are appended and removal keeps their order, so shrinking drops the most
    // recently emitted ones.
    if (_particles.size() > _totalParticles) _particles.resize(_totalParticles);
}
void ParticleSystem::setLife(float v) { _life = clampFinite(v, 0, MAX_SECONDS); }
void ParticleSystem::setLifeVar(float v) { _lifeVar = clampFinite(v, 0, MAX_SECONDS); }
void ParticleSystem::setSpeed(float v) { _speed = clampFinite(v, -MAX_SPEED, MAX_SPEED); }
void ParticleSystem::setSpeedVar(float v) { _speedVar = clampFinite(v, 0, MAX_SPEED); }
void ParticleSystem::setAngle(float d) { _angle = clampFinite(d, -MAX_DEGREES, MAX_DEGREES); }
void ParticleSystem::setAngleVar(float d) { _angleVar = clampFinite(d, 0, MAX_DEGREES); }
void ParticleSystem::setStartSize(float v) { _startSize = clampFinite(v, 0, MAX_PARTICLE_SIZE); }
void ParticleSystem::setStartSizeVar(float v) { _startSizeVar = clampFinite(v, 0, MAX_PARTICLE_SIZE); }
void ParticleSystem::setEndSize(float v) { _endSize = clampFinite(v, 0, MAX_PARTICLE_SIZE); }
void ParticleSystem::setEndSizeVar(float v) { _endSizeVar = clampFinite(v, 0, MAX_PARTICLE_SIZE); }
void ParticleSystem::setStartSpin(float d) { _startSpin = clampFinite(d, -MAX_DEGREES, MAX_DEGREES); }
void ParticleSystem::setStartSpinVar(float d) { _startSpinVar = clampFinite(d, 0, MAX_DEGREES); }
void ParticleSystem::setEndSpin(float d) { _endSpin = clampFinite(d, -MAX_DEGREES, MAX_DEGREES); }
void ParticleSystem::setEndSpinVar(float d) { _endSpinVar = clampFinite(d, 0, MAX_DEGREES); }
void ParticleSystem::setGravity(const Vec2& g) { _gravity = clampFinite(g, -MAX_SPEED, MAX_SPEED); }
void ParticleSystem::setPosVar(const Vec2& v) { _posVar = clampFinite(v, 0, MAX_DISTANCE); }
void ParticleSystem::setStartColor(const Color4F& c) { _startColor = clampUnit(c); }
void ParticleSystem::setStartColorVar(const Color4F& c) { _startColorVar = clampUnit(c); }
void ParticleSystem::setEndColor(const Color4F& c) { _endColor = clampUnit(c); }
void ParticleSystem::setEndColorVar(const Color4F& c) { _endColorVar = clampUnit(c); }
void ParticleSystem::setSourcePosition(const Vec2& p) { _sourcePosition = clampFinite(p, -MAX_DISTANCE, MAX_DISTANCE); }
void ParticleSystem::setTexture(Texture2D* texture) { assignRetained(_texture, texture); }

// --- life cycle ---

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// Living particles stay in the list, and update goes on ageing them until they expire.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    // Particles are not cleared on leaving, so they are still there when the node enters again.
    unscheduleUpdate();
    Node::onExit();
}

// --- simulation ---

float ParticleSystem::random01() {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on. Changing either
    // constant changes every replay.
    _seed = _seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the largest result is just below 1 and never rounds
    // up to it.
    return static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
}

Color4F ParticleSystem::variedColor(const Color4F& base, const Color4F& variance) {
    // The variance spreads to both sides of the base, then the result is clamped: base 0.9 with
    // variance 0.3 and a draw of 0.5 gives 1.05, stored as 1.
    auto vary = [this](float c, float v) { return std::clamp(c + v * randomMinus1To1(), 0.0f, 1.0f); };
    // Drawn in this order, so the sequence of draws (and with it every replay) stays fixed.
    const float r = vary(base.r, variance.r), g = vary(base.g, variance.g), b = vary(base.b, variance.b);
    return {r, g, b, vary(base.a, variance.a)};
}

// Inverse of the transform chosen in emit; the two must agree for each position type. It is worked
// out at the time of the call, so FREE particles stay put in the world while the node moves.
AffineTransform ParticleSystem::getParticleToNodeTransform() const {
    switch (_positionType) {
        case PositionType::FREE: return getWorldToNodeTransform();
        case PositionType::RELATIVE: return getParentToNodeTransform();
        case PositionType::GROUPED: break;
    }
    return AffineTransform::IDENTITY;
}

void ParticleSystem::emitOne(const AffineTransform& nodeToParticle) {
    Particle p;
    // A variance larger than the life can give a negative value, which becomes 0 and is discarded
    // at the end.
    p.life = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    const Vec2 area(_posVar.x * randomMinus1To1(), _posVar.y * randomMinus1To1());
    // Only the origin is transformed. Velocity is set directly in the particle's space, so
    // rotating a FREE emitter does not turn the direction of flight.
    p.origin = nodeToParticle.apply(_sourcePosition + area);
    const float angle = (_angle + _angleVar * randomMinus1To1()) * DEGREES_TO_RADIANS;
    const float speed = _speed + _speedVar * randomMinus1To1();
    // Angles run from the positive x axis, so 90 degrees gives a velocity along positive y.
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.startSize = std::clamp(_startSize + _startSizeVar * randomMinus1To1(), 0.0f, MAX_PARTICLE_SIZE);
    p.endSize = std::clamp(_endSize + _endSizeVar * randomMinus1To1(), 0.0f, MAX_PARTICLE_SIZE);
    p.startSpin = _startSpin + _startSpinVar * randomMinus1To1();
    p.endSpin = _endSpin + _endSpinVar * randomMinus1To1();
    p.startColor = variedColor(_startColor, _startColorVar);
    p.endColor = variedColor(_endColor, _endColorVar);
    // Tested after all draws, so a discarded particle uses up as many random numbers as a kept
    // one.
    if (p.life > 0) _particles.push_back(p);
}

void ParticleSystem::emit(unsigned count) {
    if (count == 0) return;
    // Computed once for the whole batch, as the node does not move within it. GROUPED keeps the
    // identity.
    AffineTransform nodeToParticle = AffineTransform::IDENTITY;
    if (_positionType == PositionType::FREE) nodeToParticle = getNodeToWorldTransform();
    else if (_positionType == PositionType::RELATIVE) nodeToParticle = getNodeToParentTransform();
    for (unsigned i = 0; i < count; ++i) emitOne(nodeToParticle);
}

void ParticleSystem::update(float dt) {
    // A bad time step counts as no time, so it cannot spoil ages and positions.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts in the first step: -100 over
        // 0.1 s gives a speed of -10 and a move of -1.
        p.velocity += _gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their slots can be refilled in the same frame. New
    // ones first age and move in the next update.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });

    if (_active && _emissionRate > 0) {
        const double interval = 1.0 / _emissionRate;
        const size_t freeSlots = _totalParticles - std::min<size_t>(_particles.size(), _totalParticles);
        // A full system gathers no emission time.
        if (freeSlots > 0) _emitCounter += dt;
        // At a rate of 10 the interval is 0.1, so 0.25 s owed gives 2 particles and leaves 0.05 s.
        // The tolerance can count an interval slightly early, which is why the remainder is held
        // at 0 or above.
        const double due = std::floor((_emitCounter + EMIT_TOLERANCE) / interval);
        // The limit is applied as a double before the cast, so a huge due count cannot overflow
        // the unsigned.
        const unsigned count = static_cast<unsigned>(std::min<double>(due, static_cast<double>(freeSlots)));
        emit(count);
        // What had no room is dropped, so a full system does not burst once slots free up.
        _emitCounter = static_cast<float>(std::max(0.0, _emitCounter - due * interval));
        _elapsed += dt;
        // Checked after emitting, so the frame that reaches the duration still emits its share.
        if (_duration != DURATION_INFINITY && _elapsed >= _duration) stopSystem();
    }

    // Waits until emission has stopped and the last particle has expired. Removal may free this
    // object, so nothing may touch a member after it.
    if (!_active && _particles.empty() && _autoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace eng
