// The main menu (play and credits). It exists, but no path in the game creates it.
#pragma once

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "frame/layout/LayoutBindings.h"

class MainMenuScreen : public eng::Layer, public eng::HandlerResolver {
public:
    static eng::Scene* scene();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onPlayBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onCreditsBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);

    static const layoutbind::Table<MainMenuScreen> LAYOUT_BINDINGS;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;
};
