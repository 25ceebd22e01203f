// Particle systems: settings, the particle file and the deterministic simulation.
#include "engine/widgets/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

bool parseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end != text.c_str();
}

// "r,g,b,a" with components 0..1.
bool parseColor4F(const std::string& text, Color4F& out) {
    float c[4] = {1, 1, 1, 1};
    const char* p = text.c_str();
    for (int i = 0; i < 4 && *p; ++i) {
        char* end = nullptr;
        c[i] = std::strtof(p, &end);
        if (end == p) return false;
        p = *end == ',' ? end + 1 : end;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

ParticleSystem* ParticleSystem::create() {
    return createWith<ParticleSystem>([](ParticleSystem* p) { return p->init(); });
}
ParticleSystem* ParticleSystem::create(const std::string& particleFile) {
    return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithFile(particleFile); });
}
ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned total) {
    return createWith<ParticleSystem>([&](ParticleSystem* p) {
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

bool ParticleSystem::initWithFile(const std::string& particleFile) {
    _file = particleFile;
    auto contents = FileUtils::getInstance()->getContents(particleFile);
    if (!contents) {
        log("particle file not found: %s (using default settings)", particleFile.c_str());
        return init();
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(contents->data(), contents->size());
    pugi::xml_node root = doc.child("particles");
    if (!parsed || !root) {
        log("particle file %s is damaged at offset %td: %s", particleFile.c_str(), parsed.offset,
            parsed ? "no <particles> element" : parsed.description());
        return init();
    }
    for (pugi::xml_attribute a : root.attributes())
        if (!applySetting(a.name(), a.value()))
            log("particle file %s: setting %s=\"%s\" ignored", particleFile.c_str(), a.name(), a.value());
    return init();
}

bool ParticleSystem::applySetting(const std::string& name, const std::string& value) {
    struct FloatSetting {
        const char* name;
        float ParticleSystem::*field;
    };
    static const FloatSetting floats[] = {
        {"duration", &ParticleSystem::_duration}, {"emissionRate", &ParticleSystem::_emissionRate},
        {"life", &ParticleSystem::_life},         {"lifeVar", &ParticleSystem::_lifeVar},
        {"speed", &ParticleSystem::_speed},       {"speedVar", &ParticleSystem::_speedVar},
        {"angle", &ParticleSystem::_angle},       {"angleVar", &ParticleSystem::_angleVar},
        {"startSize", &ParticleSystem::_startSize}, {"endSize", &ParticleSystem::_endSize},
    };
    for (const FloatSetting& s : floats)
        if (name == s.name) return parseFloat(value, this->*s.field);
    float number = 0;
    if (name == "totalParticles") {
        if (!parseFloat(value, number) || number < 0) return false;
        setTotalParticles(static_cast<unsigned>(number));
        return true;
    }
    if (name == "startColor") return parseColor4F(value, _startColor);
    if (name == "endColor") return parseColor4F(value, _endColor);
    if (name == "texture") {
        setTexture(TextureCache::getInstance()->addImage(value));
        return true;
    }
    if (name == "blendAdditive") {
        _blendAdditive = value == "true";
        return value == "true" || value == "false";
    }
    if (name == "positionType") {
        static const std::pair<const char*, PositionType> types[] = {
            {"free", PositionType::FREE}, {"relative", PositionType::RELATIVE}, {"grouped", PositionType::GROUPED}};
        for (auto& [text, type] : types)
            if (value == text) {
                _positionType = type;
                return true;
            }
        return false;
    }
    return false;
}

void ParticleSystem::setTotalParticles(unsigned n) {
    _totalParticles = n;
    if (_particles.size() > n) _particles.resize(n);
}

void ParticleSystem::setTexture(Texture2D* texture) { assignRetained(_texture, texture); }

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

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
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::random01() {
    _seed = _seed * 1664525u + 1013904223u;
    return static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emitOne() {
    Particle p;
    p.life = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    float angle = (_angle + _angleVar * randomMinus1To1()) * DEGREES_TO_RADIANS;
    float speed = _speed + _speedVar * randomMinus1To1();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.startSize = _startSize;
    p.endSize = _endSize;
    if (p.life > 0) _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    for (Particle& p : _particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });

    if (_active && _emissionRate > 0) {
        const float interval = 1.0f / _emissionRate;
        _emitCounter += dt;
        while (_emitCounter + 1e-5f >= interval) {
            _emitCounter -= interval;
            if (!isFull()) emitOne();
        }
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _elapsed >= _duration) stopSystem();
    }

    if (!_active && _particles.empty() && _autoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace eng
