// The screen kit: what every screen and popup does the same way. A one-shot step on the frame
// clock that unschedules itself, moving a node to another parent keeping its place on screen,
// a layout-built scene and its registration by name, and the popup guard that turns an owner's
// touches off while its popup shows.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/SceneRegistry.h"
#include "frame/values/ZelbarEnums.h"


namespace screenkit {

// A step of a timed sequence: runs once, `delay` seconds of frame time from now, under `key`
// (arming the same key again replaces the pending step). The step unschedules itself first,
// from copies, so dropping its timer cannot take the step away while it runs.
void runOnce(eng::Node* owner, float delay, const std::string& key, std::function<void()> step);

// Moves a node under another parent at `z` (without one: its own z-order), keeping where it
// stands on the screen. A move is not a removal: the node lives through it and its actions and
// timers go on. Either node null: nothing moves.
void reparentKeepingPlace(eng::Node* node, eng::Node* newParent);
void reparentKeepingPlace(eng::Node* node, eng::Node* newParent, int z);

// A new scene holding the screen read from its layout file, set up by `init` before it joins the
// scene; a layout that cannot be read leaves the scene empty, logged as
// "<Screen>: the layout could not be read; the <what> scene is empty".
template <class T, class Init>
eng::Scene* layoutScene(const char* screenName, const char* what, Init&& init) {
    eng::Scene* scene = eng::Scene::create();
    if (T* screen = readLayout<T>()) {
        init(screen);
        scene->addChild(screen);
    } else {
        eng::log("%s: the layout could not be read; the %s scene is empty", screenName, what);
    }
    return scene;
}
template <class T>
eng::Scene* layoutScene(const char* screenName, const char* what) {
    return layoutScene<T>(screenName, what, [](T*) {});
}
// The same for a screen that works for the hub: the class's hub pointer is set first, layout or not.
template <class T, class Hub>
eng::Scene* hubScene(Hub* hub, const char* screenName, const char* what) {
    T::_manager = hub;
    return layoutScene<T>(screenName, what);
}

// Registers a screen's scene under its name: the factory builds `T::scene(T::_manager)`,
// so the scene gets the hub the screen class was last handed.
template <class T>
void registerScene(ZelbarEnums::SceneName name) {
    SceneRegistry::setFactory(name, [] { return T::scene(T::_manager); });
}

// Turns its owner's touches off while one popup shows over it, and back on when the popup's
// close notification comes. The owner keeps it (retained) and shows its popups through it.
class PopupGuard : public eng::Ref {
public:
    // Null without an owner. `onClosed` runs after the touches are back on.
    static PopupGuard* create(eng::Layer* owner, const char* closedNotification, std::function<void()> onClosed = {});
    ~PopupGuard() override;

    // Adds the popup to the owner at `z` and turns the owner's touches off; false (and nothing
    // added) while another popup shows or when the popup is null.
    bool show(eng::Node* popup, int z);
    bool isShown() const { return _shown; }
    // Forgets a shown popup without touching the owner (the owner's view was rebuilt).
    void forget();

private:
    PopupGuard(eng::Layer* owner, std::string closedNotification, std::function<void()> onClosed);
    void onPopupClosed(eng::Ref*);

    eng::Layer* _owner;  // not retained: the owner keeps this guard
    std::string _closedNotification;
    std::function<void()> _onClosed;
    bool _shown = false;
};

}  // namespace screenkit
