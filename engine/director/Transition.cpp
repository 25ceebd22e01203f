// Fade and cross-fade transitions: scenes that hold the outgoing and incoming scene for the
// length of the fade, on the frame clock, with touches off, then hand over to the incoming one.
#include "engine/director/Transition.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/schedule/Scheduler.h"

namespace eng {

namespace {
// Frame times summed in float fall a hair short of the duration; that must not cost a frame.
constexpr float END_TOLERANCE = 1e-4f;
constexpr float FADE_SWITCH_PROGRESS = 0.5f;
}  // namespace

TransitionScene::~TransitionScene() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    GF_ASSERT(scene != nullptr, "Argument scene must be non-nil");
    if (!scene || !Scene::init()) return false;
    _duration = std::max(duration, 0.0f);
    assignRetained(_inScene, scene);
    Scene* outgoing = Director::getInstance()->getRunningScene();
    if (!outgoing) outgoing = Scene::create();  // nothing to fade from: an empty scene
    assignRetained(_outScene, outgoing);
    GF_ASSERT(_inScene != _outScene, "Incoming scene must be different from the outgoing scene");
    return true;
}

float TransitionScene::getProgress() const {
    if (_duration <= 0) return 1;
    return std::min(1.0f, _elapsed / _duration);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->setDispatchEvents(false);
    _cleanupOutScene = director->isSendCleanupToScene();
    _elapsed = 0;
    _finished = false;
    _successor = nullptr;
    _outScene->onExitStarting();
    // A fade to the scene an earlier fade is already bringing in must not enter it twice.
    _enteredInScene = !_inScene->isRunning();
    if (_enteredInScene) _inScene->onEnter();
    onProgress(0);
    director->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { step(dt); });
}

void TransitionScene::step(float dt) {
    if (_finished) return;
    _elapsed += dt;
    onProgress(getProgress());
    if (_elapsed + END_TOLERANCE >= _duration) finish();
}

void TransitionScene::finish() {
    if (_finished) return;
    _finished = true;
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleUpdate(this);
    _inScene->setVisible(true);
    if (!sharesScene()) _outScene->setVisible(false);
    director->replaceScene(_inScene);
}

void TransitionScene::onExitStarting() {
    Scene::onExitStarting();
    _finished = true;  // frozen: only the transition that replaced it hands over
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleUpdate(this);
    director->getTouchDispatcher()->setDispatchEvents(true);
    _outScene->setVisible(true);  // it may come back (a pushed transition's scene below)
    _outScene->onExit();
    if (handsOver()) {
        _inScene->setVisible(true);  // a fade cut short may have left it hidden
        if (_enteredInScene) _inScene->onEnterFinished();
    } else if (_enteredInScene && _inScene->isRunning()) {
        // Never handed over: the scene it brought in leaves with it.
        _inScene->onExitStarting();
        _inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_cleanupOutScene && _outScene != _successor) _outScene->cleanup();
    if (_enteredInScene && !handsOver()) _inScene->cleanup();
}

void TransitionScene::leaveFor(Scene* next, bool cleanup) {
    retain();
    setSuccessorAlongChain(next);
    onExitStarting();
    onExit();
    if (cleanup) this->cleanup();
    setSuccessorAlongChain(nullptr);
    release();
}

// A transition replaced by another one is the outgoing scene of the newer one: the whole
// chain leaves together and each link must know which scene to spare.
void TransitionScene::setSuccessorAlongChain(Scene* next) {
    for (TransitionScene* link = this; link; link = dynamic_cast<TransitionScene*>(link->_outScene))
        link->_successor = next;
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade;
    if (!transition->initWithDuration(duration, scene)) {
        transition->release();
        return nullptr;
    }
    transition->_color = color;
    transition->autorelease();
    return transition;
}

// Out to the colour during the first half, in from it during the second.
void TransitionFade::onProgress(float progress) {
    const bool incomingShown = progress >= FADE_SWITCH_PROGRESS;
    _inScene->setVisible(incomingShown);
    if (!sharesScene()) _outScene->setVisible(!incomingShown);
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* transition = new TransitionCrossFade;
    if (!transition->initWithDuration(duration, scene)) {
        transition->release();
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

}  // namespace eng
