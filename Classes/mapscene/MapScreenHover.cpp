// The map scene's hover look (the glow over the tile under the finger, in one of three looks)
// and the path preview (a dot on each cell of the way, an arrow at each end).
#include "mapscene/MapScreen.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "frame/kit/Check.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "frame/values/PuzzleDifficulty.h"
#include "world/WorldMap.h"
#include "world/WorldTile.h"
#include "world/camera/Camera.h"

namespace {

// The enter look's tint by majority colour: no colour, red, yellow, blue, green, purple, orange.
const eng::Color3B ENTER_TINTS[] = {
    {255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {0, 225, 255}, {0, 255, 0}, {255, 0, 255}, {255, 128, 0},
};

// The offset from a tile node's origin to its middle, used here to centre the glow and the path
// icons on a tile.
eng::Vec2 halfCell() {
    const eng::Size half = ZelbarUtilities::getWorldTileHalfSize();
    return {half.width, half.height};
}

// Walks the tags 0 to childCount - 1 and skips those without a child. A shownTag outside that
// range, such as -1, hides the whole set.
void showOnlyChild(eng::Node* parent, int shownTag, int childCount) {
    for (int tag = 0; tag < childCount; ++tag) {
        if (eng::Node* child = parent->getChildByTag(tag)) child->setVisible(tag == shownTag);
    }
}

// These counts bound the tag loop in showOnlyChild: a child whose tag is at or past the count is
// neither shown nor hidden by it.
constexpr int GLOW_LOOKS = 3;
constexpr int PATH_ICON_PARTS = 3;

}  // namespace

eng::Color3B MapScreen::enterTint(const PuzzleDifficulty* difficulty) {
    if (!difficulty) return ENTER_TINTS[PuzzleDifficulty::NO_COLOR];
    const int colour = difficulty->getMajorityColor();
    // Void has no tint of its own: it reads as no colour rather than past the table.
    if (colour < 0 || colour >= int(std::size(ENTER_TINTS))) return ENTER_TINTS[PuzzleDifficulty::NO_COLOR];
    // The colour number is the index itself, so the order of ENTER_TINTS has to follow the
    // numbering that getMajorityColor uses.
    return ENTER_TINTS[colour];
}

// The row is compared first, so a pair that differs in both row and column turns by its row. From
// (4,4) to (5,4) gives -90, a quarter turn counterclockwise to point up; from (4,4) to (4,3) gives
// 180. Equal cells give 0, the same as a step to a higher column.
float MapScreen::arrowDegrees(const ZelbarGridPosition& from, const ZelbarGridPosition& to) {
    // Map cells are (row, column) with rows growing north; screen turns are clockwise.
    if (to.x > from.x) return -90;
    if (to.x < from.x) return 90;
    return to.y >= from.y ? 0 : 180;
}

void MapScreen::hideGlow() {
    if (_glow) _glow->setVisible(false);
}

void MapScreen::showGlowLook(GlowLook look) {
    if (_glow) showOnlyChild(_glow.get(), look, GLOW_LOOKS);
}

void MapScreen::updateTileHoverVisuals(WorldTile* tile) {
    if (!tile || !_glow) return;
    const Camera* camera = _worldMap->getCamera();
    const float zoom = camera ? camera->zoom : NEAR_ZOOM;
    if (eng::Node* tileNode = tile->getNode()) {
        // The glow goes under the tile just long enough to be centred in the tile's own
        // coordinates, then back under the screen. That finds the tile's place on the screen
        // without working out the map's scroll and zoom here.
        screenkit::reparentKeepingPlace(_glow.get(), tileNode);
        _glow->setPosition(halfCell());
        screenkit::reparentKeepingPlace(_glow.get(), this);
    }
    _glow->setVisible(Camera::zoomFraction(zoom) >= GLOW_HIDDEN_BELOW_ZOOM_FRACTION);
    // The glow lives under the screen rather than under the map, so it has to be given the map's
    // zoom itself.
    _glow->setScale(zoom);
    eng::playTimeline(_glow.get(), DEFAULT_TIMELINE);

    // The tile a move would lead to can differ from the touched one, and may be null. The look and
    // the path follow this target, while the glow sits on the touched tile.
    ZelbarTile* target = _worldMap->getMoveTarget(tile);
    auto* targetTile = static_cast<WorldTile*>(target);
    if (!targetTile || !targetTile->isRevealed()) {
        removePathToDesiredDestination();
        showGlowLook(GLOW_BLOCKED);
        return;
    }
    if (targetTile->isInteractive()) {
        showGlowLook(GLOW_ENTER);
        if (eng::Node* enter = _glow->getChildByTag(GLOW_ENTER)) enter->setColor(enterTint(tile->getPuzzleDifficulty()));
        displayPathToDesiredDestination(target);
        return;
    }
    const ZelbarGridPosition playerCell = _manager->getPlayer()->getMapPosition();
    if (ZelbarUtilities::arePositionsNeighbors(targetTile->gridPosition, playerCell) && !targetTile->isWalkable()) {
        showGlowLook(GLOW_BLOCKED);  // the preview stays as it was
        return;
    }
    showGlowLook(GLOW_WALK);
    displayPathToDesiredDestination(target);
}

void MapScreen::removePathToDesiredDestination() {
    // The icons hang under _pathNode, so taking that one node out clears the whole preview. The
    // pointer is null afterwards, which makes a repeated call harmless.
    if (_pathNode) _pathNode->removeFromParent();
    _pathNode.reset();
}

// The old preview goes first, so a null target simply leaves the map without one.
void MapScreen::displayPathToDesiredDestination(ZelbarTile* target) {
    removePathToDesiredDestination();
    if (!target) return;
    _pathNode.reset(eng::Node::create());
    addChild(_pathNode.get(), PATH_Z);
    const std::vector<ZelbarGridPosition> path =
        _worldMap->reverseShortestPath(_manager->getPlayer()->getMapPosition(), target->gridPosition);
    if (path.size() > size_t(MAX_PREVIEW_CELLS)) GF_ASSERT(false, "The path vector is MASSIVE!!!");
    for (size_t i = 0; i < path.size(); ++i) markTileAsBeingOnPathToExit(path, i);
}

// The path lists the target first and leaves the player's cell out.
void MapScreen::markTileAsBeingOnPathToExit(const std::vector<ZelbarGridPosition>& path, size_t index) {
    const ZelbarGridPosition cell = path[index];
    const size_t count = path.size();
    WorldTile* tile = _worldMap->getTileAt(cell);
    if (!tile || !tile->getNode()) return;
    eng::Node* icon = SpriteLoader::loadLayout(PATH_ICON_LAYOUT);
    if (!icon) return;
    // -1 matches no tag, so every part starts hidden and the branches below turn on what this cell
    // needs.
    showOnlyChild(icon, -1, PATH_ICON_PARTS);
    const ZelbarGridPosition playerCell = _manager->getPlayer()->getMapPosition();
    // A single cell means that the target is right beside the player, so the arrow points from the
    // player's cell to it.
    if (count < 2) {
        if (eng::Node* out = icon->getChildByTag(PATH_ARROW_OUT_OF_PLAYER)) {
            out->setVisible(true);
            out->setRotation(arrowDegrees(playerCell, cell));
        }
    } else if (index > 1) {
        if (eng::Node* dot = icon->getChildByTag(PATH_DOT)) dot->setVisible(true);
    } else if (index == 1) {
        if (eng::Node* into = icon->getChildByTag(PATH_ARROW_INTO_TARGET)) {
            into->setVisible(true);
            // This is the last cell before the target, and the arrow on it points on to path[0].
            into->setRotation(arrowDegrees(cell, path[0]));
        }
    }
    // The icon is placed with the same detour as the glow: it is centred while under the tile,
    // then moved to _pathNode, where the preview can be removed as one.
    tile->getNode()->addChild(icon);
    icon->setPosition(halfCell());
    screenkit::reparentKeepingPlace(icon, _pathNode.get());
    // Multiplied rather than set, so the scale the icon already has after the move still counts.
    icon->setScale(icon->getScale() * PATH_ICON_SCALE);
    eng::playTimeline(icon, DEFAULT_TIMELINE);
}
