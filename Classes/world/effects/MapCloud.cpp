// A drifting cloud: images by region kind, drift, leaving and coming back, fading.
#include "world/effects/MapCloud.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/widgets/Sprite.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"

namespace {

// Everflect blows gusts instead of clouds: a cloud there would be an invisible cloud over a wisp
// of wind (nothing spawns one).
std::string kindPrefix(RegionType::Type kind) {
    switch (kind) {
        case RegionType::Cascaides: return "cloud-cascaides_";
        case RegionType::Everflect: return "cloud-everflect_";
        default: return "cloud-fraust_";
    }
}

const eng::Vec2 CENTRED{0.5f, 0.5f};

// A share of full opacity as the node's 0..255, cut to a whole number.
uint8_t opacityByte(float share) { return static_cast<uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255); }

}  // namespace

std::string MapCloud::cloudImage(RegionType::Type kind, int variant) {
    // The Everflect image goes into the shadow's place instead, where zooming in does not thin it.
    if (kind == RegionType::Everflect) return "invisiblePixel.png";
    return kindPrefix(kind) + std::to_string(variant) + "-cloud.png";
}

std::string MapCloud::shadowImage(RegionType::Type kind, int variant) {
    if (kind == RegionType::Everflect) return kindPrefix(kind) + std::to_string(variant) + "-cloud.png";
    return kindPrefix(kind) + std::to_string(variant) + "-shadow.png";
}

// Either image may fail to load; the uses of the sprites here check for null, and a missing one
// counts as size zero.
MapCloud::MapCloud(RegionType::Type kind, eng::Node* parent, float altitude, const eng::Rect& bounds)
    : _altitude(altitude), _bounds(bounds) {
    const int variant = ZelbarUtilities::randBetween(1, VARIANTS);
    _cloud.reset(SpriteLoader::loadSprite(cloudImage(kind, variant).c_str(), CENTRED, eng::Vec2()));
    _shadow.reset(SpriteLoader::loadSprite(shadowImage(kind, variant).c_str(), CENTRED, eng::Vec2()));
    if (parent) {
        if (_cloud) parent->addChild(_cloud.get(), CLOUD_Z_ORDER);
        if (_shadow) parent->addChild(_shadow.get(), SHADOW_Z_ORDER);
    }
    const eng::Size cloudSize = _cloud ? _cloud->getContentSize() : eng::Size();
    const eng::Size shadowSize = _shadow ? _shadow->getContentSize() : eng::Size();
    // The height runs from the shadow's bottom to the cloud's top, as the two centres lie
    // _altitude apart: heights 100 and 60 with altitude 200 give 50 + 30 + 200 = 280.
    _size = eng::Vec2(std::max(cloudSize.width, shadowSize.width),
                      cloudSize.height / 2 + shadowSize.height / 2 + _altitude);
}

void MapCloud::setPosition(const eng::Vec2& position) {
    // The position is the shadow's point on the ground; the cloud is drawn _altitude above it.
    _position = position;
    if (_shadow) _shadow->setPosition(position);
    if (_cloud) _cloud->setPosition(position + eng::Vec2(0, _altitude));
}

void MapCloud::update(float dt, float zoomFraction) {
    // Moving comes first so that checkBounds sees the new position, and the opacity comes last so
    // that it uses this frame's fade. A zoom fraction of 0.25 and a scalar of 0.5 give 0.375, or
    // 95 of 255.
    setPosition(_position + _velocity * dt);
    checkBounds();
    if (_cloud) _cloud->setOpacity(opacityByte((1 - zoomFraction) * _opacityScalar));
}

eng::Vec2 MapCloud::oppositeEdgePoint() const {
    // The sides are tested before top and bottom, so a cloud leaving past a corner is carried
    // across horizontally and keeps its y.
    if (_position.x < _bounds.getMinX()) return {_bounds.getMaxX(), _position.y};
    if (_position.x > _bounds.getMaxX()) return {_bounds.getMinX(), _position.y};
    if (_position.y < _bounds.getMinY()) return {_position.x, _bounds.getMaxY()};
    return {_position.x, _bounds.getMinY()};
}

void MapCloud::checkBounds() {
    const bool inside = _bounds.containsPoint(_position);
    // Acts on the crossing alone; testing only for outside would restart the fade in each frame
    // and it would never finish.
    if (_wasInside && !inside) {
        // Steps back against the drift: with bounds 0..1000 and velocity -30, a cloud leaving on
        // the left returns at 1000 + 60 = 1060 and drifts in from there.
        _respawnPoint = oppositeEdgePoint() - _velocity * RESPAWN_STEPS_OUTSIDE;
        fadeToOpacityScalar(0);
    } else if (_fading) {
        updateOpacityScalarFade();
        // The shadow ignores zoom, so its opacity needs writing only while a fade runs.
        if (_shadow) _shadow->setOpacity(opacityByte(_opacityScalar));
    }
    _wasInside = inside;
}

void MapCloud::fadeToOpacityScalar(float value) {
    // Starting from the current scalar lets a new fade take over a running one without a jump.
    _fadeStartValue = _opacityScalar;
    _fadeTarget = value;
    _fadeStartTime = ZelbarTime::getSeconds();
    _fading = true;
}

void MapCloud::updateOpacityScalarFade() {
    // One second into a fade from 1 to 0, t is 0.5 and the scalar 0.5; the cap makes it end
    // exactly on the target.
    const float t = std::min((ZelbarTime::getSeconds() - _fadeStartTime) * FADE_RATE, 1.0f);
    _opacityScalar = _fadeStartValue + (_fadeTarget - _fadeStartValue) * t;
    if (t >= 1) {
        // Must be cleared before onFadeComplete, which may start the fade back in and set it
        // again.
        _fading = false;
        onFadeComplete();
    }
}

void MapCloud::onFadeComplete() {
    // Both fades end here. After the fade in the scalar is 1, so the cycle stops until the cloud
    // next leaves.
    if (_opacityScalar >= FADED_OUT) return;
    setPosition(_respawnPoint);
    fadeToOpacityScalar(1);
}

void MapCloud::setVisible(bool visible) {
    if (_cloud) _cloud->setVisible(visible);
    if (_shadow) _shadow->setVisible(visible);
}

eng::Rect MapCloud::getBoundingBox() const {
    // The box starts at the shadow's lower left corner, and _size carries it up to the cloud's
    // top.
    const eng::Vec2 origin = _shadow ? _shadow->getBoundingBox().origin : _position;
    return eng::Rect(origin, eng::Size(_size.x, _size.y));
}
