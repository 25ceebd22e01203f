// A region's flavour: drifting clouds over most kinds, wind gusts over Everflect. The region
// holds one, fills it after its tiles are built, steps it each frame with the camera (which
// hides what it cannot see) and clears it with the region.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "frame/grid/ZelbarTile.h"
#include "world/RegionType.h"

namespace eng {
class Node;
}
class Camera;
class MapCloud;
class MapGust;

class RegionFlavorEffectManager {
public:
    static constexpr int CLOUD_COUNT = 50;  // what a region spawns
    static constexpr int GUST_COUNT = 50;
    static constexpr int ALTITUDE_MIN = 100, ALTITUDE_MAX = 200;
    static constexpr float SPAWN_MARGIN = 10;  // clouds start this far inside the region
    // Every cloud drifts up and to the right, 1.4 to 14 points a second on each axis.
    static constexpr float DRIFT_MIN = 1.4f, DRIFT_MAX = 14.0f;
    // Where clouds may drift: the region.
    static constexpr eng::Rect CLOUD_BOUNDS{0, 0, 2800, 1700};

    RegionFlavorEffectManager() = default;
    RegionFlavorEffectManager(const RegionFlavorEffectManager&) = delete;
    RegionFlavorEffectManager& operator=(const RegionFlavorEffectManager&) = delete;
    ~RegionFlavorEffectManager();

    void spawnClouds(int count, RegionType::Type kind, eng::Node* parent);
    // The kind is not used: gusts look the same everywhere. The grid is [row][column].
    void spawnGusts(int count, RegionType::Type kind, eng::Node* parent, const ZelbarTileGrid& grid);
    void update(float dt, const Camera* camera);
    void clearAllEffects();

    const std::vector<MapCloud*>& getClouds() const { return _clouds; }
    const std::vector<MapGust*>& getGusts() const { return _gusts; }

private:
    std::vector<MapCloud*> _clouds;  // owned
    std::vector<MapGust*> _gusts;    // owned
};
