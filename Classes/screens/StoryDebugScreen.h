// The developer's story screen: the first six active story events by quest name, each
// completed (forced) by a tap on its button, and a way back to the map. Reached from the map
// only when the build switch MAP_DEBUG is on.
#pragma once

#include <vector>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "frame/layout/LayoutBindings.h"

namespace eng {
class ControlButton;
}

class StoryDebugScreen : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr int BUTTON_COUNT = 6;

    // A new scene holding the screen read from its layout (an empty scene, logged, without it).
    static eng::Scene* scene();
    // Offers scene() to the map (it stands beside the screens).
    static void registerScene();

    void onEnter() override;
    void back(eng::Ref* = nullptr, eng::Control::EventType = eng::Control::TOUCH_UP_INSIDE);
    void completeEvent_0(eng::Ref* = nullptr, eng::Control::EventType = eng::Control::TOUCH_UP_INSIDE);
    void completeEvent_1(eng::Ref* = nullptr, eng::Control::EventType = eng::Control::TOUCH_UP_INSIDE);
    void completeEvent_2(eng::Ref* = nullptr, eng::Control::EventType = eng::Control::TOUCH_UP_INSIDE);
    void completeEvent_3(eng::Ref* = nullptr, eng::Control::EventType = eng::Control::TOUCH_UP_INSIDE);
    void completeEvent_4(eng::Ref* = nullptr, eng::Control::EventType = eng::Control::TOUCH_UP_INSIDE);
    void completeEvent_5(eng::Ref* = nullptr, eng::Control::EventType = eng::Control::TOUCH_UP_INSIDE);
    // Forces entry i of the active list to complete, then shows the new list.
    void completeStoryEvent(int i);
    void refreshStoryEventButtons();

    // The layout binds no members and no custom properties, only the control handlers.
    static const layoutbind::Table<StoryDebugScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    const std::vector<eng::ControlButton*>& getEventButtons() const { return eventButtons; }

private:
    std::vector<eng::ControlButton*> eventButtons;  // the children tagged 0..5, in tag order
};
