// The player's node: a container holding the character's visual (read from its layout), an
// empty inner node that carries the movement and scale animations, and the focal node the
// camera follows. Each frame the visual and the focal node follow the inner node.
#include <cmath>

#include "engine/Engine.h"
#include "frame/kit/Check.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/player/Player.h"

namespace {

// The visual's layout: colour of the element, M male or F female; the red character is the
// same for both genders.
std::string visualLayoutFile(const Element& element, bool isMale) {
    // An element that is neither pure blue nor pure red, a mixed one included, ends up with the
    // yellow layout.
    if (element.isPureBlue()) return isMale ? "BlueMPlayer.layout" : "BlueFPlayer.layout";
    if (element.isPureRed()) return "RedFPlayer.layout";
    return isMale ? "YellowMPlayer.layout" : "YellowFPlayer.layout";
}

int sign(float value) { return (value > 0) - (value < 0); }

}  // namespace

// Has to run before the methods below, which use _node directly and find its three children by
// tag. The retain() keeps the node alive while it has no parent, as now and during a change of
// parent in addPlayerNodeToOtherNode().
void Player::buildNode() {
    _node = eng::Node::create();
    _node->retain();
    eng::Node* visual = SpriteLoader::loadLayout(visualLayoutFile(_element, _isMale));
    if (!visual) visual = eng::Node::create();  // the loader has logged it; the game goes on
    _node->addChild(visual, 0, VISUAL_TAG);
    _node->addChild(makeInnerNode(), 0, INNER_TAG);
    _node->addChild(eng::Node::create(), 0, FOCAL_TAG);
}

// A pulse belongs to the inner node it runs on, so both flags start again with a new one. If
// _pulseRunning stayed true, shrinkAndGrowNode() would wait for a pulse that this node does not
// have.
eng::Node* Player::makeInnerNode() {
    _pulsing = false;
    _pulseRunning = false;
    return eng::Node::create();
}

eng::Node* Player::getVisual() const { return _node->getChildByTag(VISUAL_TAG); }
eng::Node* Player::getInnerNode() const { return _node->getChildByTag(INNER_TAG); }
eng::Node* Player::getFocalNode() const { return _node->getChildByTag(FOCAL_TAG); }

void Player::playTimeline(const char* name) { ZelbarUtilities::playLayoutAnimation(getVisual(), name); }

// Moves the player into another scene's node. The inner node is replaced rather than reset, which
// drops its position, scale and actions in one step; _nodeScale is kept because update()
// multiplies it into the visual's scale each time.
void Player::addPlayerNodeToOtherNode(eng::Node* parent, float scale) {
    GF_CHECK_RETURN(parent, "No node to put the player in");
    _nodeScale = scale;
    getVisual()->setScale(scale);
    _node->removeChildByTag(INNER_TAG);
    _node->addChild(makeInnerNode(), 0, INNER_TAG);
    playTimeline(DEFAULT_TIMELINE);
    // A node can have only one parent, so it is detached first. Passing false leaves the actions
    // and timelines of the node and its children in place.
    if (_node->getParent()) _node->removeFromParentAndCleanup(false);
    parent->addChild(_node);
}

void Player::update() {
    eng::Node* inner = getInnerNode();
    // The focal node is a child of _node, yet it stores the sum of both positions, a point in the
    // space of _node's parent. With _node at (100, 50) and the inner node at (8, 0) it holds (108,
    // 50).
    getFocalNode()->setPosition(_node->getPosition() + inner->getPosition());
    eng::Node* visual = getVisual();
    visual->setPosition(inner->getPosition());
    visual->setScale(inner->getScaleX() * _nodeScale, inner->getScaleY() * _nodeScale);
}

// Clears the inner offset so that the player stands exactly on the point. The focal node is set
// here too, so the camera's target is right before the next update().
void Player::setNodePosition(const eng::Vec2& point) {
    _node->setPosition(point);
    getInnerNode()->setPosition(eng::Vec2(0, 0));
    getFocalNode()->setPosition(point);
}

void Player::updateMapZOrder() { _node->setLocalZOrder(MAP_Z_BASE - Z_PER_ROW * _mapPosition.x); }

// On the board the order depends on y, on the map on x. In the entrance column it is one fixed
// value, whatever the row.
void Player::updatePuzzleZOrder() {
    _node->setLocalZOrder(_puzzlePosition.x == BOARD_ENTRANCE_COLUMN ? BOARD_ENTRANCE_Z
                                                                     : BOARD_Z_BASE - Z_PER_ROW * _puzzlePosition.y);
}

eng::Vec2 Player::getPuzzleNodePosition() const { return _node->getPosition(); }

void Player::setInnerNodePosition(const eng::Vec2& point) { getInnerNode()->setPosition(point); }

void Player::givePlayerMoveSequence(eng::Action* action) { getInnerNode()->runAction(action); }

namespace {
eng::Action* moveThen(eng::FiniteTimeAction* move, eng::FiniteTimeAction* then) {
    return then ? static_cast<eng::Action*>(eng::Sequence::create({move, then})) : move;
}
}  // namespace

// The move is relative to where the inner node is now, and _node itself stays put. The offset
// therefore remains after the move until something such as setNodePosition() clears it.
void Player::moveInnerNodeInDirection(ZelbarEnums::directions direction, float distance, float duration,
                                      eng::FiniteTimeAction* then) {
    setFacing(direction);
    const eng::Vec2 way = ZelbarUtilities::directionToPoint(direction);
    givePlayerMoveSequence(moveThen(eng::MoveBy::create(duration, way * distance), then));
}

// Ends where the inner node is now: it is first set back by the distance, then moved home. The
// player faces along the movement, not towards the side it comes from.
void Player::moveInnerNodeFromDirection(ZelbarEnums::directions direction, float distance, float duration,
                                        eng::FiniteTimeAction* then) {
    setFacing(direction);
    const eng::Vec2 way = ZelbarUtilities::directionToPoint(direction);
    const eng::Vec2 home = getInnerNode()->getPosition();
    getInnerNode()->setPosition(home - way * distance);
    givePlayerMoveSequence(moveThen(eng::MoveTo::create(duration, home), then));
}

void Player::moveInnerNodeFromPosition(const eng::Vec2& offset, float duration, eng::FiniteTimeAction* then) {
    getInnerNode()->setPosition(offset);
    // Places the visual at once; otherwise it would stay at its old position until the next
    // update().
    getVisual()->setPosition(offset);
    // The player looks against the offset, towards the origin it walks to: an offset of (-30, 0)
    // gives the facing (1, 0).
    setFacing(ZelbarGridPosition(-sign(offset.x), -sign(offset.y)));
    givePlayerMoveSequence(moveThen(eng::MoveTo::create(duration, eng::Vec2(0, 0)), then));
}

void Player::setFacing(ZelbarEnums::directions direction) {
    switch (direction) {
        case ZelbarEnums::UP: setFacing(ZelbarGridPosition(0, 1)); break;
        case ZelbarEnums::RIGHT: setFacing(ZelbarGridPosition(1, 0)); break;
        case ZelbarEnums::DOWN: setFacing(ZelbarGridPosition(0, -1)); break;
        case ZelbarEnums::LEFT: setFacing(ZelbarGridPosition(-1, 0)); break;
        default: break;
    }
}

// A vertical delta keeps the horizontal look, and a delta without an upward part shows the front
// view. Either view may be absent, as in the empty node that stands in for a layout that failed to
// load.
void Player::setFacing(ZelbarGridPosition delta) {
    delta.normalize();
    eng::Node* visual = getVisual();
    eng::Node* front = visual->getChildByTag(FRONT_VIEW_TAG);
    eng::Node* back = visual->getChildByTag(BACK_VIEW_TAG);
    // Both views look the same way: the sign of their horizontal scale.
    for (eng::Node* view : {front, back}) {
        // Flips the view without changing its size: a scale of -0.5 with delta.x 1 becomes 0.5.
        // This relies on delta.x being -1, 0 or 1.
        if (view && delta.x != 0 && sign(view->getScaleX()) != delta.x)
            view->setScaleX(float(delta.x) * std::fabs(view->getScaleX()));
    }
    const bool showBack = delta.y > 0;
    if (front) front->setVisible(!showBack);
    if (back) back->setVisible(showBack);
}

void Player::playShakeAnimation() { playTimeline(SHAKE_TIMELINE); }

void Player::onDefeated() { playTimeline(DEATH_TIMELINE); }

void Player::shrinkAndGrowNode() {
    _pulsing = true;
    // While a pulse is under way, setting the flag is enough, since its last step starts the next
    // one. A second sequence would scale the same node at the same time.
    if (!_pulseRunning) runPulse();
}

// The running pulse is left to finish, so the scale comes back to 1 instead of stopping halfway.
void Player::stopShrinkingAndGrowingNode() { _pulsing = false; }

// One grow-and-shrink; the next follows only while the pulse is still wanted.
void Player::runPulse() {
    _pulseRunning = true;
    getInnerNode()->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(PULSE_HALF_SECONDS, PULSE_SCALE), eng::ScaleTo::create(PULSE_HALF_SECONDS, 1.0f),
         eng::CallFunc::create([this] {
             // Cleared before the flag check, so that after a stop the next shrinkAndGrowNode()
             // can start a pulse again.
             _pulseRunning = false;
             if (_pulsing) runPulse();
         })}));
}
