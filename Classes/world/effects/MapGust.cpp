// A gust's cycle: waiting, then blowing along a sine of opacity while it accelerates.
#include "world/effects/MapGust.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/widgets/Sprite.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/WorldTile.h"

// Runs one wind sprite over a tile through alternating pauses and blows. update() measures the
// current phase by the clock; the end of a pause calls respawn(), the end of a blow draws a new
// pause, and both restart the timer through setTimer(). The sprite starts at opacity 0, so nothing
// shows before the first blow, and if it fails to load the cycle runs on without it.
MapGust::MapGust(WorldTile* tile, eng::Node* parent) : _tile(tile) {
    if (_tile && _tile->getNode()) _origin = _tile->getNode()->getPosition();
    const int variant = ZelbarUtilities::randBetween(1, VARIANTS);
    const std::string image = "cloud-everflect_" + std::to_string(variant) + "-cloud.png";
    _node.reset(SpriteLoader::loadSprite(image.c_str(), eng::Vec2(0.5f, 0.5f), _origin));
    if (!_node) return;
    _node->setOpacity(0);
    if (parent) parent->addChild(_node.get(), Z_ORDER);
}

void MapGust::setTimer(float duration) {
    _duration = duration;
    _startTime = ZelbarTime::getSeconds();
}

float MapGust::phaseProgress() const {
    // randBetween may give a pause of exactly 0; dividing by it would leave the gust stuck.
    if (_duration <= 0) return 1;
    return std::min((ZelbarTime::getSeconds() - _startTime) / _duration, 1.0f);
}

void MapGust::update(float dt) {
    if (!_tile || !_tile->isRevealed()) return;
    // The first pause is drawn here and not in the constructor, so it counts from the first update
    // with the tile revealed.
    if (_firstUpdate) {
        _firstUpdate = false;
        setTimer(ZelbarUtilities::randBetween(FIRST_PAUSE_MIN, FIRST_PAUSE_MAX));
    }
    const float t = phaseProgress();
    if (!_moving) {
        if (t >= 1) respawn();
        return;
    }
    // The sine is 0 at the start, 1 halfway and about 0 at the end; rounding can take it just
    // below 0, hence the clamp before the cast.
    _opacity = std::sin(t * std::numbers::pi_v<float>);
    _speed += ACCELERATION * dt;
    if (_node) {
        _node->setOpacity(static_cast<uint8_t>(std::clamp(_opacity, 0.0f, 1.0f) * 255));
        _node->setPosition(_node->getPosition() + _direction * (_speed * dt));
    }
    if (t >= 1) {
        _moving = false;
        setTimer(ZelbarUtilities::randBetween(PAUSE_MIN, PAUSE_MAX));
    }
}

void MapGust::respawn() {
    _moving = true;
    _speed = static_cast<float>(ZelbarUtilities::randBetween(SPEED_MIN, SPEED_MAX));
    _duration = ZelbarUtilities::randBetween(BLOW_MIN, BLOW_MAX);
    // Starts upwind by the way the starting speed alone would cover: speed 50 for 3 seconds gives
    // 150 points east of the origin. The acceleration then carries the gust past the origin.
    if (_node) _node->setPosition(_origin - _direction * (_speed * _duration));
    setTimer(_duration);
}
