// Spawning, stepping and clearing a region's clouds and gusts.
#include "world/effects/RegionFlavorEffectManager.h"

#include "engine/base/Log.h"
#include "engine/widgets/Sprite.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/WorldTile.h"
#include "world/camera/Camera.h"
#include "world/effects/MapCloud.h"
#include "world/effects/MapGust.h"

// Fills a region with drifting clouds and tile-bound gusts, then moves them and hides those the
// camera cannot see. The spawn methods append heap objects to two lists, update walks both lists,
// and clearAllEffects deletes what they hold. Spawning adds to what is already there, so a refill
// needs a clear first. The destructor runs that same clear.
RegionFlavorEffectManager::~RegionFlavorEffectManager() { clearAllEffects(); }

void RegionFlavorEffectManager::spawnClouds(int count, RegionType::Type kind, eng::Node* parent) {
    const eng::Rect& b = CLOUD_BOUNDS;
    for (int i = 0; i < count; ++i) {
        const float altitude = static_cast<float>(ZelbarUtilities::randBetween(ALTITUDE_MIN, ALTITUDE_MAX));
        auto* cloud = new MapCloud(kind, parent, altitude, b);
        // One draw per statement: the order of the draws is the order of the axes.
        const float x = ZelbarUtilities::randBetween(b.getMinX() + SPAWN_MARGIN, b.getMaxX() - SPAWN_MARGIN);
        // With the 2800 by 1700 bounds and a margin of 10, x lies in 10 to 2790 and y in 10 to
        // 1690.
        const float y = ZelbarUtilities::randBetween(b.getMinY() + SPAWN_MARGIN, b.getMaxY() - SPAWN_MARGIN);
        cloud->setPosition(eng::Vec2(x, y));
        const float vx = ZelbarUtilities::randBetween(DRIFT_MIN, DRIFT_MAX);
        const float vy = ZelbarUtilities::randBetween(DRIFT_MIN, DRIFT_MAX);
        cloud->setVelocity(eng::Vec2(vx, vy));
        _clouds.push_back(cloud);
    }
}

void RegionFlavorEffectManager::spawnGusts(int count, RegionType::Type, eng::Node* parent,
                                           const ZelbarTileGrid& grid) {
    for (int i = 0; i < count; ++i) {
        const ZelbarGridPosition cell = ZelbarUtilities::getRandomMapPosition();
        // The row test must come first: grid[cell.x] is read only once that row is known to exist.
        const bool onGrid = cell.x < static_cast<int>(grid.size()) && cell.y < static_cast<int>(grid[cell.x].size());
        // A cell off the grid and a tile of another class both end as null, so fewer than count
        // gusts may appear.
        auto* tile = onGrid ? dynamic_cast<WorldTile*>(grid[cell.x][cell.y]) : nullptr;
        if (!tile) {
            eng::log("No world tile at %s for a gust; it is skipped", cell.toString().c_str());
            continue;
        }
        _gusts.push_back(new MapGust(tile, parent));
    }
}

void RegionFlavorEffectManager::update(float dt, const Camera* camera) {
    if (!camera) return;
    const float zoomFraction = Camera::zoomFraction(camera->zoom);
    for (MapCloud* cloud : _clouds) {
        cloud->update(dt, zoomFraction);
        // Tested after the step, so visibility follows this frame's position.
        cloud->setVisible(camera->isRectVisible(cloud->getBoundingBox()));
    }
    for (MapGust* gust : _gusts) {
        gust->update(dt);
        if (eng::Sprite* node = gust->getNode()) node->setVisible(camera->isRectVisible(node->getBoundingBox()));
    }
}

void RegionFlavorEffectManager::clearAllEffects() {
    for (MapCloud* cloud : _clouds) delete cloud;
    for (MapGust* gust : _gusts) delete gust;
    // Emptying the lists keeps a later update or the destructor from touching deleted objects.
    _clouds.clear();
    _gusts.clear();
}
