// The director: owns the frame loop, the running scene, the scheduler, the action manager
// and the input dispatchers. mainLoop(dt) is one frame:
//   1. if the loop is stopped, nothing happens;
//   2. the scheduler advances by dt (actions first, then updates by priority, then timers);
//   3. a scene set by replaceScene/runWithScene/pushScene/popScene during the frame becomes
//      the running scene (the old one exits and is released);
//   4. the renderer, when one is attached, draws the running scene;
//   5. the autorelease pool is drained.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();
    // Tears down every scene, timer, action, delegate and cached texture and starts afresh (tests).
    static void reset();

    void setOpenGLView(GLView* view);  // retained
    GLView* getOpenGLView() const { return _view; }

    Size getWinSize() const;        // design resolution
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return _contentScale; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDefaultValues();
    void setGLDefaultValues();  // recorded in the GL journal

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);  // takes effect at the end of the frame
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }
    Scene* getNextScene() const { return _nextScene; }
    // Whether the scene leaving at the next switch gets cleanup() (replace and pop: yes; push: no).
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return _animating; }
    void pause();   // timers and actions stop, frames still drawn
    void resume();
    bool isPaused() const { return _paused; }
    void end();     // quit at the end of the frame
    bool isEnded() const { return _ended; }

    void mainLoop(float dt);
    void mainLoop() { mainLoop(static_cast<float>(_animationInterval)); }
    unsigned getTotalFrames() const { return _totalFrames; }
    double getElapsedTime() const { return _elapsed; }  // sum of the frames' dt

    // Called after each frame's scheduler step with the running scene (the renderer hooks here).
    void setFrameDrawer(std::function<void(Scene*)> drawer) { _drawer = std::move(drawer); }
    // Draws the running scene now, inside a long frame (a screen that changes during work).
    void drawScene() {
        if (_drawer && _runningScene) _drawer(_runningScene);
    }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return _touchDispatcher; }
    KeypadDispatcher* getKeypadDispatcher() const { return _keypadDispatcher; }

    // Back key from the host: goes to the running scene's keypad-enabled layers (none during a fade).
    void onBackKey();

private:
    Director();
    ~Director();
    void setNextScene();
    void setPendingScene(Scene* scene);
    void tearDown();
    void scheduleActionManager();
    GLView* _view = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    std::vector<Scene*> _sceneStack;
    bool _sendCleanupToScene = false;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    TouchDispatcher* _touchDispatcher = nullptr;
    KeypadDispatcher* _keypadDispatcher = nullptr;
    std::function<void(Scene*)> _drawer;
    float _contentScale = 1;
    bool _displayStats = false;
    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _paused = false;
    bool _ended = false;
    unsigned _totalFrames = 0;
    double _elapsed = 0;
};

}  // namespace eng
