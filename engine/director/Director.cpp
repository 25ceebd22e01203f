// The director: one frame of the loop, the scene stack and the switch between scenes at the
// end of a frame, and the shared scheduler, action manager and input dispatchers.
#include "engine/director/Director.h"

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/GLView.h"
#include "engine/director/Transition.h"
#include "engine/input/Touch.h"
#include "engine/schedule/Scheduler.h"
#include "engine/textures/TextureCache.h"

namespace eng {

namespace {

// Runs the frame loop and hands the running state from scene to scene. The scene calls only edit
// the stack and record a pending scene; mainLoop() makes the switch after the scheduler step, so a
// callback can ask for a change without its own scene leaving beneath it. The stack, _runningScene
// and _nextScene each hold their own reference, so one scene may carry several at once. The last
// scene call before the switch also decides, through _sendCleanupToScene, whether an outgoing
// scene is cleaned up.
constexpr double DEFAULT_ANIMATION_INTERVAL = 1.0 / 60;

// The full way out of the running state: exit callbacks, then (when asked) cleanup. A
// transition takes the scenes it holds along, all but `next`.
void leaveScene(Scene* scene, Scene* next, bool cleanup) {
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        transition->leaveFor(next, cleanup);
        return;
    }
    scene->onExitStarting();
    scene->onExit();
    if (cleanup) scene->cleanup();
}

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: objects released at exit still reach the scheduler through it.
    static Director* instance = new Director;
    return instance;
}

Director::Director() {
    _scheduler = new Scheduler;
    _actionManager = new ActionManager;
    _scheduler->linkTargets();
    _actionManager->linkTargets();
    _touchDispatcher = new TouchDispatcher;
    _keypadDispatcher = new KeypadDispatcher;
    scheduleActionManager();
}

Director::~Director() {
    tearDown();
    _scheduler->unscheduleAll();
    _actionManager->release();
    delete _scheduler;
    delete _touchDispatcher;
    delete _keypadDispatcher;
}

// Actions advance through a scheduler update, which is why pausing the director stops them too.
// reset() has to call this again after unscheduleAll().
void Director::scheduleActionManager() {
    ActionManager* actions = _actionManager;
    _scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false, [actions](float dt) { actions->update(dt); });
}

void Director::tearDown() {
    if (_runningScene) {
        Scene* running = _runningScene;
        // Cleared before the exit callbacks, so getRunningScene() returns null while they run. The
        // pending scene is dropped only afterwards, which also catches one queued by those
        // callbacks.
        _runningScene = nullptr;
        leaveScene(running, nullptr, true);
        running->release();
    }
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    for (Scene* scene : _sceneStack) scene->release();
    _sceneStack.clear();
    AutoreleasePool::getInstance().clear();
}

void Director::reset() {
    Director* director = getInstance();
    director->tearDown();
    director->_scheduler->unscheduleAll();
    director->_actionManager->removeAllActions();
    director->_touchDispatcher->removeAllDelegates();
    director->_touchDispatcher->setDispatchEvents(true);
    director->_keypadDispatcher->removeAllDelegates();
    TextureCache::getInstance()->reset();
    // Objects autoreleased while tearDown() was draining the pool were left for the next drain;
    // this one releases them.
    AutoreleasePool::getInstance().clear();

    director->_scheduler->setTimeScale(1);
    director->scheduleActionManager();
    if (director->_view) {
        director->_view->release();
        director->_view = nullptr;
    }
    director->_drawer = nullptr;
    director->_sendCleanupToScene = false;
    director->_contentScale = 1;
    director->_displayStats = false;
    director->_animationInterval = DEFAULT_ANIMATION_INTERVAL;
    director->_animating = true;
    director->_paused = false;
    director->_ended = false;
    director->_totalFrames = 0;
    director->_elapsed = 0;
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::DEFAULT);
    gl::clearJournal();
}

// The new view is retained before the old one is released, so setting the same view again is
// harmless. Null detaches the view.
void Director::setOpenGLView(GLView* view) { assignRetained(_view, view); }

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size::ZERO; }

Size Director::getWinSizeInPixels() const { return getWinSize() * _contentScale; }

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::setContentScaleFactor(float scale) {
    if (scale > 0) _contentScale = scale;
}

void Director::setDefaultValues() {
    _animationInterval = DEFAULT_ANIMATION_INTERVAL;
    _displayStats = false;
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::DEFAULT);
}

void Director::setGLDefaultValues() { gl::record("setGLDefaultValues"); }

void Director::setPendingScene(Scene* scene) { assignRetained(_nextScene, scene); }

// With a scene already on the stack this acts as replaceScene() and leaves a stopped loop stopped.
// Either way the scene enters only at the next switch in mainLoop().
void Director::runWithScene(Scene* scene) {
    GF_ASSERT(scene != nullptr, "the scene should not be null");
    if (!scene) return;
    if (!_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    GF_ASSERT(scene != nullptr, "the scene should not be null");
    if (!scene) return;
    if (_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    _sendCleanupToScene = true;
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it.
    // If the old top is running, _runningScene keeps it alive until the switch.
    scene->retain();
    _sceneStack.back()->release();
    _sceneStack.back() = scene;
    setPendingScene(scene);
}

void Director::pushScene(Scene* scene) {
    GF_ASSERT(scene != nullptr, "the scene should not be null");
    if (!scene) return;
    // The covered scene exits without cleanup, because it stays on the stack and popScene() can
    // bring it back.
    _sendCleanupToScene = false;
    scene->retain();
    _sceneStack.push_back(scene);
    setPendingScene(scene);
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    _sceneStack.back()->release();
    _sceneStack.pop_back();
    // Popping the last scene queues no successor: the loop ends, and a scene that is running stays
    // referenced by _runningScene.
    if (_sceneStack.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    setPendingScene(_sceneStack.back());
}

void Director::setNextScene() {
    Scene* next = _nextScene;  // its reference passes to _runningScene
    // Cleared before any callback runs, so a scene change requested from an exit or entry callback
    // is queued for the next frame and not overwritten here.
    _nextScene = nullptr;
    Scene* old = _runningScene;
    // A transition keeps the outgoing scene running until it ends; otherwise it leaves now.
    if (old && !dynamic_cast<TransitionScene*>(next)) leaveScene(old, next, _sendCleanupToScene);
    _runningScene = next;
    // Released only after _runningScene has moved on, so a destructor run here does not find the
    // dying scene still set as the running one. After pushScene() the stack's reference keeps the
    // old scene alive.
    if (old) old->release();
    // A scene a transition entered early is running already; its entry finished as the
    // transition left.
    if (_runningScene && !_runningScene->isRunning()) {
        _runningScene->onEnter();
        _runningScene->onEnterFinished();
    }
}

void Director::startAnimation() { _animating = true; }

void Director::stopAnimation() { _animating = false; }

void Director::pause() { _paused = true; }

void Director::resume() { _paused = false; }

// Sets a flag only: the current frame runs to its end and later mainLoop() calls return at once.
// reset() clears the flag; startAnimation() does not.
void Director::end() { _ended = true; }

void Director::mainLoop(float dt) {
    if (!_animating || _ended) return;
    // Pausing skips just this step. Scene switches, drawing, the pool drain, the frame count and
    // _elapsed all go on.
    if (!_paused) _scheduler->update(dt);
    if (_nextScene) setNextScene();
    if (_drawer && _runningScene) _drawer(_runningScene);
    // Drained after drawing, so objects autoreleased during the update or a scene's entry are
    // still alive for the drawer.
    AutoreleasePool::getInstance().clear();
    ++_totalFrames;
    _elapsed += dt;
}

void Director::onBackKey() { _keypadDispatcher->dispatchBackKey(_runningScene); }

}  // namespace eng
