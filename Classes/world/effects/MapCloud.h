// A cloud drifting over the region with its shadow on the ground. It drifts at a fixed
// velocity; when it leaves its bounds it fades out, jumps to just outside the opposite edge and
// fades back in as it drifts in again. Zoomed in, the cloud itself thins away and only its
// shadow stays.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "frame/kit/RefHolder.h"
#include "world/RegionType.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class MapCloud {
public:
    static constexpr int CLOUD_Z_ORDER = 10000;
    static constexpr int SHADOW_Z_ORDER = 9999;
    static constexpr int VARIANTS = 2;
    // A fade covers the whole way in 1 / FADE_RATE seconds.
    static constexpr float FADE_RATE = 0.5f;
    // Below this scalar a finished fade counts as faded out.
    static constexpr float FADED_OUT = 0.1f;
    // The respawn point lies this many frames of velocity outside the opposite edge.
    static constexpr float RESPAWN_STEPS_OUTSIDE = 2;

    MapCloud(RegionType::Type kind, eng::Node* parent, float altitude, const eng::Rect& bounds);
    MapCloud(const MapCloud&) = delete;
    MapCloud& operator=(const MapCloud&) = delete;

    // The cloud and shadow images of a kind and variant (1 or 2).
    static std::string cloudImage(RegionType::Type kind, int variant);
    static std::string shadowImage(RegionType::Type kind, int variant);

    void setPosition(const eng::Vec2& position);
    void setVelocity(const eng::Vec2& velocity) { _velocity = velocity; }
    void update(float dt, float zoomFraction);
    void checkBounds();
    void fadeToOpacityScalar(float value);
    void updateOpacityScalarFade();
    void onFadeComplete();
    void setVisible(bool visible);
    eng::Rect getBoundingBox() const;

    const eng::Vec2& getPosition() const { return _position; }
    const eng::Vec2& getVelocity() const { return _velocity; }
    const eng::Vec2& getRespawnPoint() const { return _respawnPoint; }
    float getAltitude() const { return _altitude; }
    float getOpacityScalar() const { return _opacityScalar; }
    bool isFading() const { return _fading; }
    eng::Sprite* getCloudNode() const { return _cloud.get(); }
    eng::Sprite* getShadowNode() const { return _shadow.get(); }

private:
    // Where a cloud that has just left the bounds comes back: carried to the opposite edge.
    eng::Vec2 oppositeEdgePoint() const;

    kit::RefHolder<eng::Sprite> _cloud;
    kit::RefHolder<eng::Sprite> _shadow;
    float _altitude;
    eng::Vec2 _position{-1, -1};
    eng::Vec2 _size;
    eng::Vec2 _velocity;
    eng::Rect _bounds;
    eng::Vec2 _respawnPoint{-1, -1};
    bool _fading = false;
    float _opacityScalar = 1;
    float _fadeStartValue = -1, _fadeTarget = -1, _fadeStartTime = -1;
    bool _wasInside = true;
};
