// The item base: its nodes, its board reactions, its pulse and its toggle graphics.
#include "game/items/Item.h"

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/LayoutCopies.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/values/Debug.h"

namespace {
constexpr const char* COLLECT_SOUND = "event:/FX_Puzzle/FX_ItemCollect";
}

const char* const Item::SHAPE_FAIL_TEXT = "None of your current [m]pieces[/m] have the required shape!";

Item::Item(ItemType type, int power) : _type(type), _power(power) { ++Debug::NB_GAME_OBJECTS; }

// The holder must detach the root node first, for instance through removeNodeFromParent. An item
// whose init never ran has no root node and only lowers the object count.
Item::~Item() {
    if (_rootNode) {
        GF_ASSERT(_rootNode->getParent() == nullptr, "Deleting an item which still has a parent");
        // A pulse step still queued on a node that outlives us must not call back into us.
        _rootNode->stopAllActions();
        _rootNode->removeAllChildren();
        _rootNode->release();
    }
    --Debug::NB_GAME_OBJECTS;
}

// This work cannot sit in the constructor, because getNewNodeFromLayout is pure virtual there and
// the kind's own version runs only once the object is complete.
bool Item::init() {
    _rootNode = eng::Node::create();
    // This reference is the item's own, so the root survives being taken off a board or shelf; the
    // destructor's release pairs with it.
    _rootNode->retain();
    _displayNode = getNewNodeFromLayout();
    if (!_displayNode) _displayNode = eng::Node::create();
    setOnPuzzle(false, _displayNode);
    // The root's box is the picture's, placed by its corner like a tile's look (a board tile puts
    // it at the cell's corner), and it pulses about its centre.
    if (!_displayNode->isIgnoreAnchorPointForPosition()) _displayNode->setPosition(_displayNode->getAnchorPointInPoints());
    _rootNode->addChild(_displayNode);
    _rootNode->setContentSize(_displayNode->getContentSize());
    _rootNode->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _rootNode->setIgnoreAnchorPointForPosition(true);
    return true;
}

eng::Node* Item::readLayoutNode(const std::string& name) {
    eng::Node* node = LayoutCopies::loadLayout(name + LAYOUT_FILE_EXTENSION);  // a copy while a board builds
    if (node) return node;
    GF_LOG("Item layout %s.layout is missing: the item shows nothing", name.c_str());
    return eng::Node::create();
}

void Item::setOnPuzzle(bool onPuzzle, eng::Node* node) {
    eng::Node* target = node ? node : _displayNode;
    if (!target) return;
    // The decoration is optional: a layout without that child is left as it is.
    if (eng::Node* decoration = target->getChildByTag(TAG_PUZZLE_ONLY)) decoration->setVisible(onPuzzle);
}

bool Item::isEqual(const Item* other) const {
    return other && other->getType() == getType() && other->getPower() == getPower();
}

void Item::onReached() {
    if (_rootNode) _rootNode->setVisible(false);
    // The call is virtual, so a kind that overrides onReachable gets its own reaction here; the
    // base version only marks the item as reachable.
    onReachable();
    if (AudioManager* audio = AudioStatic::manager()) audio->playPlayerSfx(AudioManager::PICKUP);
    AudioStatic::startEvent(COLLECT_SOUND);
}

void Item::onDestroyed() {
    if (_rootNode) _rootNode->setVisible(false);
}

// A cost of 15 gives about 10.5 and so a value of 10. getCost is virtual, so a kind with its own
// price changes this result too.
int Item::getMarketValue() const { return int(float(getCost()) * MARKET_VALUE_RATE); }

eng::Node* Item::getNewNode() {
    eng::Node* node = getNewNodeFromLayout();
    if (!node) node = eng::Node::create();
    // The new node is passed explicitly, because a null argument would change the item's own
    // display node instead.
    setOnPuzzle(false, node);
    return node;
}

void Item::removeNodeFromParent() {
    // Passing false asks for no cleanup: the root is only moved between holders, and a pulse step
    // on it should outlast the move.
    if (_rootNode && _rootNode->getParent()) _rootNode->removeFromParentAndCleanup(false);
}

void Item::shrinkAndGrowNode() {
    if (_pulsing) return;
    _pulsing = true;
    // A step of an earlier pulse still under way carries on into this one.
    if (!_pulseStepRunning) grow();
}

// The pulse checks for a stop only here, at scale 1. If it is stopped 0.1 seconds into a growth,
// the node still reaches 1.1 at 0.3 seconds, shrinks back by 0.6 and then rests.
void Item::grow() {
    if (!_pulsing) {
        // Clearing this lets the next shrinkAndGrowNode start a new chain; while it is set, that
        // call relies on the running step to carry on.
        _pulseStepRunning = false;
        return;
    }
    runPulseStep(PULSE_SCALE, &Item::shrink);
}

void Item::shrink() { runPulseStep(1.0f, &Item::grow); }

// Each step ends by calling the next, so grow and shrink keep each other going without a timer.
// The callback holds a plain pointer to the item, which is why the destructor stops the root's
// actions.
void Item::runPulseStep(float scale, void (Item::*next)()) {
    if (!_rootNode) return;
    _pulseStepRunning = true;
    auto* step = eng::Sequence::create(eng::ScaleTo::create(PULSE_HALF_SECONDS, scale),
                                       eng::CallFunc::create([this, next] { (this->*next)(); }));
    step->setTag(PULSE_ACTION_TAG);
    _rootNode->runAction(step);
}

// Needs the display node that init makes. A kind without these children gets null pointers, which
// showToggle skips.
void Item::initToggleSprites() {
    _toggleOnSprite = _displayNode ? _displayNode->getChildByTag(TAG_TOGGLE_ON) : nullptr;
    _toggleOffSprite = _displayNode ? _displayNode->getChildByTag(TAG_TOGGLE_OFF) : nullptr;
    refreshToggleSprites();
}

void Item::showToggle(eng::Node* onSprite, eng::Node* offSprite, bool on) {
    if (onSprite) onSprite->setVisible(on);
    if (offSprite) offSprite->setVisible(!on);
}

bool Item::switchToggle() {
    _toggleMode = !_toggleMode;
    refreshToggleSprites();
    return _toggleMode;
}

void Item::refreshToggleSprites() { showToggle(_toggleOnSprite, _toggleOffSprite, _toggleMode); }

// Only the picture changes, so refreshToggleSprites brings back the real mode.
void Item::invertToggleGraphically() { showToggle(_toggleOnSprite, _toggleOffSprite, !_toggleMode); }

void Item::setSpecificNodeWithToggleGraphics(eng::Node* node) const {
    if (!node) return;
    showToggle(node->getChildByTag(TAG_TOGGLE_ON), node->getChildByTag(TAG_TOGGLE_OFF), _toggleMode);
}
