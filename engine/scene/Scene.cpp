// Scenes and layers: full-screen nodes placed by their origin; layers take touches and the
// back key while they are running.
#include "engine/scene/Scene.h"

#include <typeinfo>

#include "engine/director/Director.h"

namespace eng {

namespace {

// Scenes and layers cover the design area and are placed by their origin.
void makeFullScreen(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setContentSize(Director::getInstance()->getWinSize());
}

template <class T>
T* createInitialised() {
    auto* object = new T;
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace

Scene* Scene::create() { return createInitialised<Scene>(); }

Scene::Scene() { setIgnoreAnchorPointForPosition(true); }

bool Scene::init() {
    makeFullScreen(this);
    return true;
}

Layer* Layer::create() { return createInitialised<Layer>(); }

Layer::Layer() { setIgnoreAnchorPointForPosition(true); }

Layer::~Layer() {
    // A layer normally leaves the dispatchers in onExit; this covers one destroyed while registered.
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    director->getTouchDispatcher()->removeDelegate(static_cast<StandardTouchDelegate*>(this));
    director->getKeypadDispatcher()->removeDelegate(this);
}

bool Layer::init() {
    makeFullScreen(this);
    return true;
}

Node* Layer::copyAlone() const {
    if (typeid(*this) != typeid(Layer)) return nullptr;
    Layer* copy = create();
    if (copy) copy->copyLayerFrom(*this);
    return copy;
}

void Layer::copyLayerFrom(const Layer& other) {
    copyPropertiesFrom(other);
    _touchEnabled = other._touchEnabled;
    _keypadEnabled = other._keypadEnabled;
    _touchMode = other._touchMode;
    _touchPriority = other._touchPriority;
    _swallowsTouches = other._swallowsTouches;
}

void Layer::onEnter() {
    Director* director = Director::getInstance();
    if (_touchEnabled) registerTouchHandler();
    if (_keypadEnabled) director->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (_touchEnabled) unregisterTouch();
    if (_keypadEnabled) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

void Layer::registerTouchHandler() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (_touchMode == TouchMode::OneByOne)
        dispatcher->addTargetedDelegate(this, _touchPriority, _swallowsTouches);
    else
        dispatcher->addStandardDelegate(this, _touchPriority);
}

void Layer::unregisterTouch() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    dispatcher->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    dispatcher->removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) registerTouchHandler();
    else unregisterTouchWithCancel();
}

// Turned off while it holds touches (a press, a drag), the layer hears their cancel: it will
// hear nothing more of them, and a press left pending would refuse every later touch.
void Layer::unregisterTouchWithCancel() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    std::vector<Touch*> targeted = dispatcher->touchesHeldBy(static_cast<TargetedTouchDelegate*>(this));
    std::vector<Touch*> standard = dispatcher->touchesHeldBy(static_cast<StandardTouchDelegate*>(this));
    unregisterTouch();
    if (targeted.empty() && standard.empty()) return;
    // A cancel handler may end the touches or remove this layer.
    retain();
    for (Touch* touch : targeted) touch->retain();
    for (Touch* touch : standard) touch->retain();
    Event event(Event::Type::TouchCancelled);
    for (Touch* touch : targeted) handleTouchCancelled(touch, &event);
    if (!standard.empty()) handleTouchesCancelled(standard, &event);
    for (Touch* touch : targeted) touch->release();
    for (Touch* touch : standard) touch->release();
    release();
}

namespace {
// A registration change of a running, touch-enabled layer: off and on again with the new settings.
template <class Apply>
void reregister(Layer* layer, Apply apply) {
    const bool live = layer->isRunning() && layer->isTouchEnabled();
    if (live) layer->setTouchEnabled(false);
    apply();
    if (live) layer->setTouchEnabled(true);
}
}  // namespace

void Layer::setTouchMode(TouchMode mode) {
    if (_touchMode == mode) return;
    reregister(this, [&] { _touchMode = mode; });
}

void Layer::setTouchPriority(int priority) {
    if (_touchPriority == priority) return;
    reregister(this, [&] { _touchPriority = priority; });
}

void Layer::setSwallowsTouches(bool swallows) {
    if (_swallowsTouches == swallows) return;
    reregister(this, [&] { _swallowsTouches = swallows; });
}

void Layer::setKeypadEnabled(bool enabled) {
    if (_keypadEnabled == enabled) return;
    _keypadEnabled = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled) keypad->addDelegate(this);
    else keypad->removeDelegate(this);
}

}  // namespace eng
