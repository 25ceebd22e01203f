// Where a quest marker goes: on the tile, or at the screen's edge in the quest's direction.
#include "world/effects/MapQuestIndicator.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "story/GlobalPosition.h"
#include "world/WorldMap.h"
#include "world/camera/Camera.h"

namespace {

// Points the player to a quest with two markers, of which update() shows at most one. It works out
// the way from the screen's centre to the quest, and place() chooses between the tile and the
// screen's edge. The on-tile marker hangs under the map node and takes map points; the edge marker
// hangs under the given parent and takes window points. The location and the world map are kept as
// plain pointers and must outlive the indicator.
constexpr float REGION_WIDTH = ZelbarUtilities::REGION_SIZE * ZelbarUtilities::WORLD_TILE_WIDTH;
constexpr float REGION_HEIGHT = ZelbarUtilities::REGION_SIZE * ZelbarUtilities::WORLD_TILE_HEIGHT;

eng::Node* readMarker(const char* file) {
    eng::Node* marker = SpriteLoader::loadLayout(file);
    if (!marker) eng::log("Could not read the quest marker layout %s", file);
    return marker;
}

}  // namespace

MapQuestIndicator::Placement MapQuestIndicator::place(const eng::Vec2& v, const eng::Size& window,
                                                     bool inCurrentRegion) {
    const eng::Vec2 c(window.width / 2, window.height / 2);
    // A quest across a border is never drawn on a tile: the tile there is this region's, not its.
    if (inCurrentRegion && std::abs(v.x) < c.x - ONSCREEN_SIDE_MARGIN &&
        std::abs(v.y) < c.y - ONSCREEN_TOP_BOTTOM_MARGIN)
        return {true, RIGHT, eng::Vec2()};
    eng::Vec2 edge = v;
    Facing facing;
    // Compares the slope of v with that of the window to pick the edge. A quest straight above or
    // below has v.x 0, which makes the quotient infinite and picks this branch, so the other one
    // does not divide by that 0.
    if (std::abs(v.y / v.x) > window.height / (window.width - SLOPE_WIDTH_INSET)) {
        facing = v.y > 0 ? UP : DOWN;
        // Scales both parts alike to keep the direction: if the edge lies 140 from the centre, v
        // (50, -280) is halved to (25, -140).
        edge = v * ((c.y - TOP_BOTTOM_MARGIN) / std::abs(v.y));
    } else {
        const float margin = v.x > 0 ? RIGHT_MARGIN : LEFT_MARGIN;
        facing = v.x > 0 ? RIGHT : LEFT;
        edge = v * ((c.x - margin) / std::abs(v.x));
    }
    return {false, facing, c + edge};
}

MapQuestIndicator::MapQuestIndicator(const GlobalPosition* location, WorldMap* worldMap, eng::Node* parent)
    : _worldMap(worldMap), _location(location) {
    if (_worldMap) _mapNode.reset(_worldMap->getMapNode());
    _offscreen.reset(readMarker(OFFSCREEN_LAYOUT));
    _onscreen.reset(readMarker(ONSCREEN_LAYOUT));
    if (_offscreen) {
        // A plain pointer into the marker's own tree, valid while _offscreen is held.
        _upright = _offscreen->getChildByTag(UPRIGHT_CHILD_TAG);
        _offscreen->setVisible(false);
        if (parent) parent->addChild(_offscreen.get());
    }
    if (_onscreen) {
        _onscreen->setVisible(false);
        if (_mapNode) _mapNode->addChild(_onscreen.get());
    }
}

MapQuestIndicator::~MapQuestIndicator() {
    // The map node also holds this marker and would go on showing it after the indicator is gone.
    if (_onscreen) _onscreen->removeFromParent();
}

void MapQuestIndicator::update(float) {
    // Hiding both first means the early return below shows neither, and a change from one marker
    // to the other leaves no stale one.
    if (_offscreen) _offscreen->setVisible(false);
    if (_onscreen) _onscreen->setVisible(false);
    if (!_location || !_worldMap || !_mapNode || !_worldMap->getCamera()) return;

    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Vec2 c(window.width / 2, window.height / 2);
    const eng::Vec2 q = ZelbarUtilities::mapPositionToPoint(_location->tilePosition) +
                        eng::Vec2(ZelbarUtilities::WORLD_TILE_WIDTH / 2, ZelbarUtilities::WORLD_TILE_HEIGHT / 2);
    const ZelbarGridPosition current = _worldMap->getCurrentRegionIndex();
    // Region keys are (row, column), so the y difference moves along x: a quest one column further
    // on lies one REGION_WIDTH to the right.
    const eng::Vec2 regionOffset((_location->regionKey.y - current.y) * REGION_WIDTH,
                                 (_location->regionKey.x - current.x) * REGION_HEIGHT);
    // The screen's centre is taken into map points for the subtraction; multiplying by the zoom
    // turns the result back into screen points, the unit of the window and margins in place().
    const eng::Vec2 v = (q - _mapNode->convertToNodeSpace(c) + regionOffset) * _worldMap->getCamera()->zoom;

    const Placement placement = place(v, window, _location->regionKey == current);
    if (placement.onscreen) {
        if (_onscreen) {
            // No region offset is needed, since place() answers onscreen only for the current
            // region.
            _onscreen->setPosition(q);
            _onscreen->setVisible(true);
        }
        return;
    }
    if (_offscreen) _offscreen->setPosition(placement.position);
    setIndicatorFacing(placement.facing);
}

void MapQuestIndicator::setIndicatorFacing(int facing) {
    if (!_offscreen) return;
    _offscreen->setVisible(true);
    _offscreen->setRotation(facing * DEGREES_PER_FACING);
    // The child turns back by the angle its parent turned, so it stays level while the marker
    // points to the quest.
    if (_upright) _upright->setRotation(-facing * DEGREES_PER_FACING);
}
