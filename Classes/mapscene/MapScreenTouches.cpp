// The map scene's touches: who owns a touch (the sidebar or the map), the hit tests, and what
// touching and releasing the map does (hover, path preview, walking, border crossings).
#include "mapscene/MapScreen.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/widgets/MenuItemSprite.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "hub/PuzzleSidebar.h"
#include "world/Region.h"
#include "world/WorldMap.h"
#include "world/WorldTile.h"

namespace {

// A bounding box is given in the parent's coordinates, so the parent is needed to convert it. A
// missing node, or one without a parent, is never hit.
bool containsOnScreen(const eng::Node* node, const eng::Vec2& point) {
    return node && node->getParent() &&
           ZelbarUtilities::getWorldRect(node->getBoundingBox(), node->getParent()).containsPoint(point);
}

}  // namespace

// --- routing ---

bool MapScreen::handleTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!_manager || !_worldMap) return false;
    // The touch is still accepted while the player walks, though neither the sidebar nor the map
    // gets it: its release is what lets handleTouchEnded cancel the walk.
    if (_manager->isMoving()) return true;
    if (isTouchingSidebar(touch)) {
        _sidebar->onTouchesBegan(touch);
        _touchTarget = TARGET_SIDEBAR;
    } else {
        if (_sidebar) _sidebar->onTouchesBeganOutsideOfSidebar();
        touchMap(touch);
        _touchTarget = TARGET_MAP;
    }
    return true;
}

void MapScreen::handleTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!_manager || _manager->isMoving()) return;
    if (_touchTarget == TARGET_SIDEBAR) {
        if (_sidebar) _sidebar->onTouchesMoved(touch);
    } else if (_touchTarget == TARGET_MAP) {
        // A drag that began on the map can be handed to the sidebar midway. The test is false
        // without a sidebar, so _sidebar is set inside this branch.
        if (isDraggingNearSidebar(touch)) {
            _sidebar->onTouchesMoved(touch);
            _touchTarget = TARGET_SIDEBAR;
            // This has to be set before touchMapEnded, which then clears the hover and the path
            // but returns before it would walk the player anywhere.
            _draggingTowardSidebar = true;
            touchMapEnded(touch);
        } else {
            touchMap(touch);
        }
    }
}

void MapScreen::handleTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!_manager) return;
    if (_manager->isMoving()) {
        const eng::Vec2 screen = ZelbarUtilities::convertTouchToScreenPoint(touch);
        // A release during a walk does not pick a new target by the usual route; the cell under
        // the finger is passed along with the cancellation.
        _manager->cancelPlayerMovement(
            ZelbarUtilities::pointToMapPosition(_worldMap->getMapNode()->convertToNodeSpace(screen)));
        return;
    }
    if (_touchTarget == TARGET_SIDEBAR) {
        if (_sidebar) _sidebar->onTouchesEnded(touch);
    } else if (_touchTarget == TARGET_MAP) {
        touchMapEnded(touch);
    }
    _touchTarget = TARGET_NONE;
    _draggingTowardSidebar = false;
}

void MapScreen::handleTouchCancelled(eng::Touch* touch, eng::Event* event) { handleTouchEnded(touch, event); }

bool MapScreen::isTouchingSidebar(eng::Touch* touch) const {
    if (!_sidebar) return false;
    return _sidebar->containsScreenPoint(ZelbarUtilities::convertTouchToScreenPoint(touch));
}

// The finger must be inside the area the sidebar covers when open. With a tab open that is enough.
// Otherwise there must be a tab to the right of the finger, and the latest movement must go left
// by more than DRAG_LEFT_MIN while staying nearly level, so an up or down drag stays with the map.
bool MapScreen::isDraggingNearSidebar(eng::Touch* touch) const {
    if (!_sidebar) return false;
    const eng::Vec2 inSidebar = _sidebar->convertToNodeSpace(ZelbarUtilities::convertTouchToScreenPoint(touch));
    if (!_sidebar->getExtentsWhenOpenRect().containsPoint(inSidebar)) return false;
    if (_sidebar->isTabOpen()) return true;
    if (_sidebar->getTabToRightOfTouchPoint(inSidebar) == NO_TAB_TO_THE_RIGHT) return false;
    const eng::Vec2 delta = touch->getDelta();
    return delta.x < -DRAG_LEFT_MIN && std::fabs(delta.y) < DRAG_VERTICAL_MAX;
}

// --- hit tests ---

bool MapScreen::canTouchMap(const eng::Vec2& point) const {
    // False means that something lying over the map owns the point: one of the two buttons, the
    // zoom button or the sidebar. The zoom rectangle counts only while the widget exists.
    if (containsOnScreen(_scavengeButton, point) || containsOnScreen(_teleportToHavenButton, point)) return false;
    if (_mapZoomWidget && _zoomButtonRect.containsPoint(point)) return false;
    if (_sidebar && _sidebar->containsScreenPoint(point)) return false;
    return true;
}

// Null tells the callers that the point is on no tile, and they go on to test the region's
// borders.
WorldTile* MapScreen::getTileHitFromTouchPoint(const eng::Vec2& point) const {
    const eng::Vec2 inMap = _worldMap->getMapNode()->convertToNodeSpace(point);
    const ZelbarGridPosition cell = ZelbarUtilities::pointToMapPosition(inMap);
    const ZelbarGridPosition playerCell = _manager->getPlayer()->getMapPosition();
    if (!(cell == playerCell)) return _worldMap->getTileAt(cell);
    // On the player's own tile, a touch off its middle is a step toward the side touched.
    const eng::Size half = ZelbarUtilities::getWorldTileHalfSize();
    const eng::Vec2 offset = inMap - (ZelbarUtilities::mapPositionToPoint(cell) + eng::Vec2(half.width, half.height));
    // What is left between the touch and the nearest edge on each axis. With a half size of 50 by
    // 50, a touch 40 right and 10 up of the middle leaves h = 10 and v = 40. If 10 is below
    // OWN_TILE_KEEP, the smaller h wins and the column goes up by one, to the tile on the right. A
    // tie goes to the row.
    const float h = half.width - std::fabs(offset.x);
    const float v = half.height - std::fabs(offset.y);
    if (h >= OWN_TILE_KEEP && v >= OWN_TILE_KEEP) return _worldMap->getTileAt(cell);
    ZelbarGridPosition neighbour = cell;
    if (h < v) {
        neighbour.y += offset.x >= 0 ? 1 : -1;
    } else {
        neighbour.x += offset.y >= 0 ? 1 : -1;
    }
    return _worldMap->getTileAt(neighbour);
}

// Cells hold the row in x and the column in y, so up and down test x while left and right test y.
// With rows growing north, the last row is the upper border.
bool MapScreen::isPlayerStandingNextToMapBorder(int direction) const {
    const ZelbarGridPosition cell = _manager->getPlayer()->getMapPosition();
    const int last = ZelbarUtilities::REGION_SIZE - 1;
    switch (direction) {
        case ZelbarEnums::UP: return cell.x == last;
        case ZelbarEnums::RIGHT: return cell.y == last;
        case ZelbarEnums::DOWN: return cell.x == 0;
        case ZelbarEnums::LEFT: return cell.y == 0;
        default: return false;
    }
}

// --- touching and releasing the map ---

void MapScreen::touchMap(eng::Touch* touch) {
    if (!_inputEnabled) return;
    const eng::Vec2 point = ZelbarUtilities::convertTouchToScreenPoint(touch);
    if (!canTouchMap(point)) {
        // Every point the map may not use comes here, also those over the sidebar or another
        // button; the zoom widget checks its own rectangle again.
        touchMapZoomWidget(touch);
        return;
    }
    if (_zoomButtonPressed) {
        rolloverZoomWidget(false);
        _zoomButtonPressed = false;
    }
    // Runs on each move, so a border button lit by the previous one goes out before the new point
    // is judged.
    releaseBorderButtons();
    if (WorldTile* tile = getTileHitFromTouchPoint(point)) {
        // A finger moving within one tile changes nothing, which keeps the glow's timeline from
        // restarting and the path from being searched again on each move.
        if (tile != _hoveredTile) {
            _hoveredTile = tile;
            updateTileHoverVisuals(tile);
        }
        return;
    }
    hideGlow();
    _hoveredTile = nullptr;
    const ZelbarEnums::directions border = _worldMap->getBorderTouched(point);
    if (border == ZelbarEnums::NO_DIRECTION) {
        removePathToDesiredDestination();
        return;
    }
    if (Region* region = _worldMap->getCurrentRegionObject()) region->touchRegionButton(border, true);
    if (isPlayerStandingNextToMapBorder(border)) {
        removePathToDesiredDestination();  // a release here crosses the border
        return;
    }
    // The nearest tiles along the border are tried in turn, at most BORDER_TILES_TRIED of them,
    // and the first that has a move target is previewed.
    for (ZelbarTile* borderTile : _worldMap->getNearestWorldTilesToPointOnBorder(border, point, BORDER_TILES_TRIED)) {
        ZelbarTile* target = _worldMap->getMoveTarget(borderTile);
        if (!target) continue;
        displayPathToDesiredDestination(target);
        auto* targetTile = static_cast<WorldTile*>(target);
        if (targetTile != _hoveredTile) {
            // What is remembered here is the move target, not the border tile, so sliding on to
            // that very tile does not start its look again.
            _hoveredTile = targetTile;
            updateTileHoverVisuals(targetTile);
        }
        return;
    }
}

void MapScreen::touchMapEnded(eng::Touch* touch) {
    // The clearing comes before the early returns, so the hover also ends when input is off or the
    // touch has passed to the sidebar.
    _hoveredTile = nullptr;
    removePathToDesiredDestination();
    hideGlow();
    releaseBorderButtons();
    if (!_inputEnabled || _draggingTowardSidebar) return;
    const eng::Vec2 point = ZelbarUtilities::convertTouchToScreenPoint(touch);
    if (!canTouchMap(point)) {
        touchMapZoomWidgetEnded(touch);
        return;
    }
    if (WorldTile* tile = getTileHitFromTouchPoint(point)) {
        if (tile->isRevealed()) {
            _manager->movePlayerToTile(tile);
        } else {
            shakePlayer();
        }
        return;
    }
    const ZelbarEnums::directions border = _worldMap->getBorderTouched(point);
    if (border == ZelbarEnums::NO_DIRECTION) {
        shakePlayer();
        return;
    }
    if (isPlayerStandingNextToMapBorder(border)) {
        const ZelbarGridPosition target =
            _worldMap->getCurrentRegionIndex() + ZelbarUtilities::directionToMapPosition(border);
        // Only the row of the region is limited here. From row HIGHEST_ENTERABLE_REGION_ROW, a
        // crossing one row further up gives a greater x and brings the popup instead.
        if (target.x > HIGHEST_ENTERABLE_REGION_ROW) {
            showInaccessibleRegionPopup();
        } else {
            _manager->crossRegionBorder(border);
        }
        return;
    }
    // The same search as in touchMap, so the release picks the tile that the preview was drawn
    // for. The border tile itself is passed on here, and its move target only decides whether it
    // qualifies.
    for (ZelbarTile* borderTile : _worldMap->getNearestWorldTilesToPointOnBorder(border, point, BORDER_TILES_TRIED)) {
        if (!_worldMap->getMoveTarget(borderTile)) continue;
        _manager->movePlayerToTile(static_cast<WorldTile*>(borderTile));
        return;
    }
    shakePlayer();
}

void MapScreen::touchMapZoomWidget(eng::Touch* touch) {
    // The touch must have started on the button and be on it now. Sliding in from the map does not
    // light it, while sliding off and back does.
    const bool inside = _zoomButtonRect.containsPoint(touch->getStartLocation()) &&
                        _zoomButtonRect.containsPoint(ZelbarUtilities::convertTouchToScreenPoint(touch));
    rolloverZoomWidget(inside);
}

void MapScreen::touchMapZoomWidgetEnded(eng::Touch* touch) {
    const bool inside = _zoomButtonRect.containsPoint(touch->getStartLocation()) &&
                        _zoomButtonRect.containsPoint(ZelbarUtilities::convertTouchToScreenPoint(touch));
    if (inside) onZoomButtonPressed();
    // The look is reset whether or not the press counted.
    rolloverZoomWidget(false);
}
