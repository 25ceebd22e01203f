// Scene transitions. A transition is a scene: when it runs, the incoming scene enters at once
// (unless it is already running, as when a fade replaces another fade to the same scene), the
// outgoing scene stays alive (and drawn) until the end, touches are off during the fade, then
// the incoming scene becomes the running scene and the outgoing one exits.
// A transition replaced before it ends never hands over: when it leaves, every scene it holds
// leaves with it except the scene that comes next, which is never cleaned up on the way. A
// scene it had entered early and that comes next stays running (shown, finishing its entry);
// its outgoing scene coming next finishes leaving and enters afresh, timers and actions intact.
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    void onEnter() override;
    // Another transition is fading this one out: it stops where it is and never hands over.
    void onExitStarting() override;
    void onExit() override;
    void cleanup() override;
    void draw(Canvas& canvas, const AffineTransform& nodeToFrame, const Color4B& tint) const override {}
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    // 0..1 through the transition, for drawing.
    float getProgress() const;
    virtual void finish();
    // How the director ends this transition's run: it and the scenes it holds exit (and are
    // cleaned up when asked), all but `next`, the scene that replaces it.
    void leaveFor(Scene* next, bool cleanup);

protected:
    bool initWithDuration(float duration, Scene* scene);
    // Called each frame of the transition with the new progress (0..1).
    virtual void onProgress(float progress) {}
    void step(float dt);
    bool sharesScene() const { return _inScene == _outScene; }
    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0;
    float _elapsed = 0;
    bool _finished = false;
    bool _cleanupOutScene = true;  // false when the transition was pushed over the outgoing scene
    bool _enteredInScene = false;  // this transition entered its incoming scene (it was not running)
    Scene* _successor = nullptr;   // while leaving: the scene that comes next (not retained)

private:
    void setSuccessorAlongChain(Scene* next);
    bool handsOver() const { return _inScene == _successor; }
};

// Fades the outgoing scene to a colour, then the incoming scene in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    const Color3B& getColor() const { return _color; }

protected:
    void onProgress(float progress) override;
    Color3B _color;
};

// Blends the outgoing scene into the incoming one.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);
};

}  // namespace eng
