// The cheat menu for testing a running game, reached from the map only through the options
// button that exists with the map's debug switch on. Its flags live with the game state
// (DebugFlags) because the map tiles and the puzzle controller read them.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "frame/layout/LayoutBindings.h"
#include "game/state/DebugFlags.h"

namespace eng {
class ControlButton;
}  // namespace eng
class GameManager;

class DebugScreen : public eng::Layer, public DebugFlags, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static const eng::Color3B FLAG_ON_COLOR;
    static const eng::Color3B FLAG_OFF_COLOR;
    // What "addDebugItems" adds, in order: (item type, power).
    static const std::vector<std::pair<int, int>>& debugItems();

    static eng::Scene* scene(GameManager* manager);
    static void setGameManager(GameManager* manager) { _manager = manager; }
    static GameManager* _manager;

    void onEnter() override;

    void toggleFlight(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void toggleInstantWin(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void taplessSet(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void unlockElements(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void addDebugItems(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void increaseEndurance(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void increaseKnowledge(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onIncreaseAttPtsBtnTapped(eng::Ref* sender = nullptr,
                                   eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void activateGolemsAndVillages(eng::Ref* sender = nullptr,
                                   eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void back(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);

    static const layoutbind::Table<DebugScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    eng::ControlButton* _toggleFlightButton = nullptr;
    eng::ControlButton* _toggleTaplessButton = nullptr;
    eng::ControlButton* _toggleInstantWinButton = nullptr;

private:
    void colourToggles();
};
