// The walking character token: placement, facing looks, moves between cells at its speed, paths.
#include "puzzle/components/CharacterIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/AnimationManager.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/ZelbarUtilities.h"

// Walks a character token over the board with two nodes: the anchor travels between cell points
// and the visual follows it at a sideways offset. The grid position changes when a step begins,
// while the anchor catches up over later frames. update() drives this, and at the end of each step
// checkEndOfMovement either starts the next path step or tells the observer that the walk is over.
CharacterIcon::CharacterIcon(const std::string& layoutName, eng::Node* parent) {
    anchorNode.reset(eng::Node::create());
    eng::Node* visual = SpriteLoader::loadLayout(layoutName + LAYOUT_FILE_EXTENSION);
    // A layout that fails to load is replaced by an empty node, so later code can use visualNode
    // without a null check.
    visualNode.reset(visual ? visual : eng::Node::create());
    if (parent) {
        parent->addChild(anchorNode.get());
        parent->addChild(visualNode.get());
    }
    if (eng::AnimationManager* timelines = eng::getAnimationManager(visualNode.get());
        timelines && timelines->hasTimeline(DEFAULT_TIMELINE))
        timelines->play(DEFAULT_TIMELINE);
    updatePuzzleZOrder();
    updateFacingVisuals();
}

CharacterIcon::~CharacterIcon() {
    anchorNode->removeFromParent();
    visualNode->removeFromParent();
}

void CharacterIcon::placeVisual() {
    visualNode->setPosition(anchorNode->getPosition() + eng::Vec2{VISUAL_OFFSET_X, 0});
}

// With `place` false only the stored cell changes; nodes and drawing order stay as they were.
void CharacterIcon::setPosition(const ZelbarGridPosition& cell, bool place) {
    position = cell;
    if (!place) return;
    anchorNode->setPosition(ZelbarUtilities::puzzlePositionToPoint(cell));
    placeVisual();
    updatePuzzleZOrder();
}

void CharacterIcon::updatePuzzleZOrder() {
    const int z = Z_BASE - position.y * Z_PER_ROW;
    if (eng::Node* parent = visualNode->getParent()) parent->reorderChild(visualNode.get(), z);
    else visualNode->setLocalZOrder(z);
}

void CharacterIcon::updateFacingVisuals() {
    eng::Node* front = visualNode->getChildByTag(FRONT_VIEW_TAG);
    eng::Node* back = visualNode->getChildByTag(BACK_VIEW_TAG);
    // A vertical step has facing.x 0 and keeps the last mirroring, since a scale of 0 would
    // flatten the sprite.
    if (facing.x != 0 && front && front->getScaleX() != float(facing.x)) {
        front->setScaleX(float(facing.x));
        if (back) back->setScaleX(float(facing.x));
    }
    const bool up = facing.y >= 1;
    if (front) front->setVisible(!up);
    if (back) back->setVisible(up);
}

void CharacterIcon::animateToPoint(const eng::Vec2& point, float pointsPerSecond) {
    fromPoint = anchorNode->getPosition();
    toPoint = point;
    const float distance = std::hypot(toPoint.x - fromPoint.x, toPoint.y - fromPoint.y);
    // A move of no length (or at no speed) is over at once: no division by zero.
    moveDuration = pointsPerSecond > 0 ? distance / pointsPerSecond : 0;
    // Measured on the icon's own clock, which update() advances by dt.
    moveStartTime = now;
    isMoving = true;
    updateFacingVisuals();
    updatePuzzleZOrder();
}

// Snaps the anchor to `from` before moving; the stored position is left to the caller.
void CharacterIcon::animateNodeFromToPosition(const ZelbarGridPosition& from, const ZelbarGridPosition& to) {
    facing = (to - from).normalized();
    anchorNode->setPosition(ZelbarUtilities::puzzlePositionToPoint(from));
    animateToPoint(ZelbarUtilities::puzzlePositionToPoint(to), speed);
}

void CharacterIcon::moveToPosition(const ZelbarGridPosition& cell) {
    animateNodeFromToPosition(position, cell);
    position = cell;
    if (observer) observer->onMoveIntoNewPosition();
}

void CharacterIcon::moveInDirection(const ZelbarGridPosition& step) {
    facing = step.normalized();
    // Set before animateToPoint, which takes the drawing order from the new row.
    position = position + step;
    animateToPoint(ZelbarUtilities::puzzlePositionToPoint(position), speed);
    if (observer) observer->onMoveIntoNewPosition();
}

// Steps are relative and taken from the back, so {(0,1), (1,0)} goes right first, then up. An
// empty path ends at once and still notifies the observer.
void CharacterIcon::moveAlongPath(const std::vector<ZelbarGridPosition>& steps) {
    path = steps;
    isFollowingPath = true;
    moveInNextPathDirection();
}

void CharacterIcon::moveInNextPathDirection() {
    if (path.empty()) {
        checkEndOfMovement();
        return;
    }
    const ZelbarGridPosition step = path.back();
    path.pop_back();
    moveInDirection(step);
}

void CharacterIcon::checkEndOfMovement() {
    if (!path.empty()) {
        moveInNextPathDirection();
        return;
    }
    // State is cleared before the observer is called, so a new move started from that callback is
    // not wiped out.
    isMoving = false;
    isFollowingPath = false;
    path.clear();
    if (observer) observer->onReachEndOfMovement();
}

void CharacterIcon::playShakeAnimation() { eng::playTimeline(visualNode.get(), SHAKE_TIMELINE); }

void CharacterIcon::update(float dt) {
    now += dt;
    if (isMoving) {
        // A 2-second move begun at 5.0 has t = 0.25 at 5.5, a quarter of the way. The cap at 1
        // stops a long frame from overshooting the target.
        const float t = moveDuration > 0 ? std::min(1.0f, (now - moveStartTime) / moveDuration) : 1.0f;
        anchorNode->setPosition(fromPoint * (1 - t) + toPoint * t);
        if (t >= 1.0f) checkEndOfMovement();
    }
    placeVisual();
}
