// The base of the touch-gesture recognisers: a node added to a screen's layer that, while it
// runs, is a targeted touch delegate asked before the game's layers and buttons. It claims
// the touches it follows without swallowing them (unless told to), so the screen below still
// gets them; once it recognises its gesture it may cancel those touches for every other
// claimant (setCancelsTouchesInView). All timing runs on the frame clock (node timers).
//
// Discrete gestures (tap, swipe) report once, with the state Ended. Continuous ones (long
// press, pan, pinch) report Began, then Changed, then Ended, or Cancelled when the system
// cancelled a touch. A handler may remove the recogniser (or its whole screen).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace gfgesture {

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizer : public eng::Node, public eng::TargetedTouchDelegate {
public:
    // Before menus and buttons, so a popup's buttons do not hide a double tap from the screen.
    static constexpr int DEFAULT_TOUCH_PRIORITY = -1000;

    ~GestureRecognizer() override;

    void onEnter() override;
    void onExit() override;

    // A disabled recogniser lets go of its touches and claims no new ones.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Once recognised, the gesture's touches are cancelled for every other claimant.
    void setCancelsTouchesInView(bool cancels) { _cancelsTouches = cancels; }
    bool getCancelsTouchesInView() const { return _cancelsTouches; }
    // Swallowing: nobody after it sees the touches it follows, recognised or not.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }

    GestureState getState() const { return _state; }
    // Where the gesture is, in design coordinates (a pinch: the middle of its two touches).
    eng::Vec2 getLocation() const { return _location; }

    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) final;
    void handleTouchMoved(eng::Touch* touch, eng::Event* event) final;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) final;
    void handleTouchCancelled(eng::Touch* touch, eng::Event* event) final;

protected:
    GestureRecognizer() = default;

    // True to follow the touch (claim it); the touch is then in touches() until it ends.
    virtual bool touchBegan(eng::Touch* touch) = 0;
    virtual void touchMoved(eng::Touch* touch) {}
    // The touch is still in touches() during this call.
    virtual void touchEnded(eng::Touch* touch, bool cancelled) = 0;
    // Back to waiting for a gesture: counters cleared (timers and touches are the base's).
    virtual void resetGesture() = 0;
    virtual void callHandler() = 0;

    const std::vector<eng::Touch*>& touches() const { return _touches; }
    // Sets the state and place, takes the followed touches from the others when recognising
    // (Began, or Ended of a discrete gesture) and calls the handler.
    void report(GestureState state, eng::Vec2 location);
    // Runs once after delay seconds of frame time, unless stopped or the recogniser leaves.
    void startTimer(const std::string& key, float delay, std::function<void()> fire);
    void stopTimer(const std::string& key);
    // Starts a new gesture: the state goes back to Possible.
    void beginWatching() { _state = GestureState::Possible; }
    void markFailed() { _state = GestureState::Failed; }
    bool hasFailed() const { return _state == GestureState::Failed; }

private:
    void registerWithDispatcher();
    void unregisterFromDispatcher();
    void reregister();
    void letGoOfEverything();
    void forget(eng::Touch* touch);
    bool isFollowing(const eng::Touch* touch) const;
    std::vector<eng::Touch*> _touches;  // retained
    GestureState _state = GestureState::Possible;
    eng::Vec2 _location;
    bool _enabled = true;
    bool _cancelsTouches = false;
    bool _swallowsTouches = false;
    bool _registered = false;
    int _touchPriority = DEFAULT_TOUCH_PRIORITY;
};

// Gives each recogniser a handler that receives the recogniser itself.
template <class Self>
class Recognizer : public GestureRecognizer {
public:
    using Handler = std::function<void(Self&)>;
    void setHandler(Handler handler) { _handler = std::move(handler); }

protected:
    void callHandler() override {
        // A copy: the handler may remove the recogniser and with it this member.
        if (Handler handler = _handler) handler(static_cast<Self&>(*this));
    }

private:
    Handler _handler;
};

// The node-factory shape of the engine: autoreleased, or null when init fails.
template <class T, class... Args>
T* createRecognizer(Args&&... args) {
    auto* recognizer = new T(std::forward<Args>(args)...);
    if (!recognizer->init()) {
        recognizer->release();
        return nullptr;
    }
    recognizer->autorelease();
    return recognizer;
}

}  // namespace gfgesture
