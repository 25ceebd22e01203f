// Particle settings by name, as layout attributes and particle files give them. Every number
// goes through the layout files' strict parser with the system's limits as its range.
#include "engine/widgets/ParticleSystem.h"

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutNumbers.h"

namespace eng {

namespace {

// Fills a particle system from text. initWithFile reads the XML and hands each attribute to
// applySetting, which looks the name up in tables of member pointers, then among the settings that
// need their own handling. A refused value is logged and the remaining attributes are still
// applied. The failure paths also end in init, so a system can be used without its file.
constexpr NumberRange UNIT{0, 1};

// "r,g,b,a", each from 0 to 1.
bool parseColor4F(const std::string& text, Color4F& out) {
    float c[4];
    // Parsed into a local array first, so a bad or incomplete list leaves the old colour
    // unchanged.
    if (!parseNumberList(text.c_str(), c, 4, UNIT)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool parseVec2(const std::string& text, NumberRange range, Vec2& out) {
    float v[2];
    // One range covers both coordinates, and out is written only when both parse.
    if (!parseNumberList(text.c_str(), v, 2, range)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

}  // namespace

bool ParticleSystem::initWithFile(const std::string& particleFile) {
    // Stored before loading, so getFile returns the requested name even when loading fails.
    _file = particleFile;
    auto contents = FileUtils::getInstance()->getContents(particleFile);
    if (!contents) {
        log("particle file not found: %s (using default settings)", particleFile.c_str());
        return init();
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(contents->data(), contents->size());
    pugi::xml_node root = doc.child("particles");
    // Both tests are needed: a well-formed document can still lack the expected root element.
    if (!parsed || !root) {
        log("particle file %s is damaged at offset %td: %s", particleFile.c_str(), parsed.offset,
            parsed ? "no <particles> element" : parsed.description());
        return init();
    }
    for (pugi::xml_attribute a : root.attributes())
        if (!applySetting(a.name(), a.value()))
            log("particle file %s: setting %s=\"%s\" ignored", particleFile.c_str(), a.name(), a.value());
    // Runs after the settings, so init reserves room for the totalParticles given in the file.
    return init();
}

bool ParticleSystem::applySetting(const std::string& name, const std::string& value) {
    // Pairs a name with the member it fills, so another plain float setting needs only a new row.
    struct FloatSetting {
        const char* name;
        float ParticleSystem::*field;
        NumberRange range;
    };
    static const FloatSetting floats[] = {
        {"emissionRate", &ParticleSystem::_emissionRate, {0, MAX_EMISSION_RATE}},
        {"life", &ParticleSystem::_life, {0, MAX_SECONDS}},
        {"lifeVar", &ParticleSystem::_lifeVar, {0, MAX_SECONDS}},
        {"speed", &ParticleSystem::_speed, {-MAX_SPEED, MAX_SPEED}},
        {"speedVar", &ParticleSystem::_speedVar, {0, MAX_SPEED}},
        {"angle", &ParticleSystem::_angle, {-MAX_DEGREES, MAX_DEGREES}},
        {"angleVar", &ParticleSystem::_angleVar, {0, MAX_DEGREES}},
        {"startSize", &ParticleSystem::_startSize, {0, MAX_PARTICLE_SIZE}},
        {"startSizeVar", &ParticleSystem::_startSizeVar, {0, MAX_PARTICLE_SIZE}},
        {"endSize", &ParticleSystem::_endSize, {0, MAX_PARTICLE_SIZE}},
        {"endSizeVar", &ParticleSystem::_endSizeVar, {0, MAX_PARTICLE_SIZE}},
        {"startSpin", &ParticleSystem::_startSpin, {-MAX_DEGREES, MAX_DEGREES}},
        {"startSpinVar", &ParticleSystem::_startSpinVar, {0, MAX_DEGREES}},
        {"endSpin", &ParticleSystem::_endSpin, {-MAX_DEGREES, MAX_DEGREES}},
        {"endSpinVar", &ParticleSystem::_endSpinVar, {0, MAX_DEGREES}},
    };
    // The parser writes straight into the member, bypassing the setter and its clamping. The
    // ranges in the table must therefore match the limits used by the setters.
    for (const FloatSetting& s : floats)
        if (name == s.name) return parseNumber(value.c_str(), this->*s.field, s.range);

    struct PointSetting {
        const char* name;
        Vec2 ParticleSystem::*field;
        NumberRange range;
    };
    static const PointSetting points[] = {
        {"gravity", &ParticleSystem::_gravity, {-MAX_SPEED, MAX_SPEED}},
        {"posVar", &ParticleSystem::_posVar, {0, MAX_DISTANCE}},
        {"sourcePosition", &ParticleSystem::_sourcePosition, {-MAX_DISTANCE, MAX_DISTANCE}},
    };
    for (const PointSetting& s : points)
        if (name == s.name) return parseVec2(value, s.range, this->*s.field);

    // No range is stored because parseColor4F holds every channel to 0 to 1.
    struct ColorSetting {
        const char* name;
        Color4F ParticleSystem::*field;
    };
    static const ColorSetting colors[] = {
        {"startColor", &ParticleSystem::_startColor},
        {"startColorVar", &ParticleSystem::_startColorVar},
        {"endColor", &ParticleSystem::_endColor},
        {"endColorVar", &ParticleSystem::_endColorVar},
    };
    for (const ColorSetting& s : colors)
        if (name == s.name) return parseColor4F(value, this->*s.field);

    if (name == "duration") {  // -1 (any negative) emits for ever
        float seconds = 0;
        // The lower bound is -1, so -0.5 passes and setDuration turns it into DURATION_INFINITY,
        // while -2 is refused.
        if (!parseNumber(value.c_str(), seconds, {DURATION_INFINITY, MAX_SECONDS})) return false;
        setDuration(seconds);
        return true;
    }
    if (name == "totalParticles") {
        long count = 0;
        // The bounds make the later cast to unsigned lossless.
        if (!parseInteger(value.c_str(), count, 0, MAX_PARTICLES)) return false;
        // Goes through the setter so that particles beyond a lowered limit are dropped as well.
        setTotalParticles(static_cast<unsigned>(count));
        return true;
    }
    if (name == "texture") {
        // The setter swaps the retained reference, so a texture set earlier is not left behind.
        setTexture(TextureCache::getInstance()->addImage(value));
        return true;
    }
    if (name == "blendAdditive") {
        // Only these exact lowercase words count; "1" or "True" is refused and the flag keeps its
        // value.
        if (value != "true" && value != "false") return false;
        _blendAdditive = value == "true";
        return true;
    }
    if (name == "positionType") {
        static const std::pair<const char*, PositionType> types[] = {
            {"free", PositionType::FREE}, {"relative", PositionType::RELATIVE}, {"grouped", PositionType::GROUPED}};
        // The match is exact and case-sensitive. An unknown word leaves the current type in place.
        for (auto& [text, type] : types)
            if (value == text) {
                _positionType = type;
                return true;
            }
        return false;
    }
    // Reached only by names that match no setting, which lets the caller report them.
    return false;
}

}  // namespace eng
