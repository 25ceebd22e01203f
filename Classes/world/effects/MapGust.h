// A gust of wind over one of Everflect's tiles: after a pause it blows in from the east, speeding
// up toward the west while it fades in and out, then waits for the next one. Gusts blow only over
// land the player has explored.
#pragma once

#include "engine/base/Types.h"
#include "frame/kit/RefHolder.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class WorldTile;

class MapGust {
public:
    static constexpr int Z_ORDER = 9000;
    static constexpr int VARIANTS = 2;
    static constexpr float ACCELERATION = 140;  // points per second each second
    static constexpr float FIRST_PAUSE_MIN = 0, FIRST_PAUSE_MAX = 3;
    static constexpr float PAUSE_MIN = 2, PAUSE_MAX = 5;
    static constexpr float BLOW_MIN = 2, BLOW_MAX = 4;
    static constexpr int SPEED_MIN = 35, SPEED_MAX = 70;

    MapGust(WorldTile* tile, eng::Node* parent);
    MapGust(const MapGust&) = delete;
    MapGust& operator=(const MapGust&) = delete;

    void update(float dt);
    void respawn();
    void setTimer(float duration);
    // How far the current phase has run, 0..1. A phase of no length is over at once.
    float phaseProgress() const;

    eng::Sprite* getNode() const { return _node.get(); }
    const eng::Vec2& getOrigin() const { return _origin; }
    bool isMoving() const { return _moving; }
    float getSpeed() const { return _speed; }
    float getDuration() const { return _duration; }
    float getOpacity() const { return _opacity; }

private:
    eng::Vec2 _origin;
    WorldTile* _tile;  // not owned: the region's
    float _speed = -1;
    eng::Vec2 _direction{-1, 0};  // toward the west
    bool _moving = false;
    bool _firstUpdate = true;
    float _duration = -1;
    float _startTime = -1;
    kit::RefHolder<eng::Sprite> _node;
    float _opacity = 0;
};
