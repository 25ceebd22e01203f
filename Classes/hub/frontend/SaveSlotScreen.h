// The save-slot screen: the three save slots from their summaries. It loads a saved slot, starts
// a new game in an empty one, erases a slot after two confirmations and, while a game is running,
// goes back to its map. Reached from the title screen and from the map's quit.
//
// Files: SaveSlotScreen.cpp (the screen, slots, taps, erasing), SaveSlotGame.cpp (destroyGame).
#pragma once

#include <string>
#include <vector>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "frame/layout/LayoutBindings.h"

namespace eng {
class Sprite;
}  // namespace eng

class SaveSlotScreen : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr float BACK_BUTTON_DELAY = 0.3f;
    static constexpr float BACK_BUTTON_SECONDS = 0.3f;
    static constexpr float LEAVE_DELAY = 0.1f;
    static constexpr float LOADING_FADE_SECONDS = 0.5f;
    static constexpr float NEW_GAME_FADE_SECONDS = 1.0f;
    static constexpr float MAP_FADE_SECONDS = 0.5f;
    static constexpr float PORTRAIT_SCALE = 0.7f;
    static constexpr float TEST_SOUND_INTERVAL = 2.5f;
    static constexpr int FADE_OVERLAY_Z_ORDER = 10;

    // The portraits of a saved slot, bottom first: the companions' (red, then yellow) and the
    // player's on top. A summary is name, gender flag (1 male), level, red flag, yellow flag.
    static std::vector<std::string> portraitsFor(const std::vector<std::string>& summary);

    static eng::Scene* scene();
    // Ends the running game so that another can start.
    static void destroyGame();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void onSlot1BtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onSlot2BtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onSlot3BtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onSlotEraseBtn1Tapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onSlotEraseBtn2Tapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onSlotEraseBtn3Tapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onYesEraseBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onOverlayTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE) {}
    void onBackBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    // Starts "event:/FX_UI/FX_Button" every 2.5 s (nothing starts it).
    void startTestSound();

    static const layoutbind::Table<SaveSlotScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    int getSelectedSlot() const { return _selectedSlot; }

    eng::Node* _loadingOverlay = nullptr;
    eng::Node* _fadeOverlay = nullptr;
    eng::Node* _backBtn = nullptr;
    eng::Node* _slotBtn1Empty = nullptr;
    eng::Node* _slotBtn1Red = nullptr;
    eng::Node* _slotBtn1Blue = nullptr;
    eng::Node* _slotBtn1Yellow = nullptr;
    eng::Node* _slotEraseBtn1 = nullptr;
    eng::Node* _emptyLbl1 = nullptr;
    eng::Node* _slot1Description = nullptr;
    eng::Node* _slotBtn2Empty = nullptr;
    eng::Node* _slotBtn2Red = nullptr;
    eng::Node* _slotBtn2Blue = nullptr;
    eng::Node* _slotBtn2Yellow = nullptr;
    eng::Node* _slotEraseBtn2 = nullptr;
    eng::Node* _emptyLbl2 = nullptr;
    eng::Node* _slot2Description = nullptr;
    eng::Node* _slotBtn3Empty = nullptr;
    eng::Node* _slotBtn3Red = nullptr;
    eng::Node* _slotBtn3Blue = nullptr;
    eng::Node* _slotBtn3Yellow = nullptr;
    eng::Node* _slotEraseBtn3 = nullptr;
    eng::Node* _emptyLbl3 = nullptr;
    eng::Node* _slot3Description = nullptr;

private:
    // One slot's nodes, in the table's order.
    struct SlotNodes {
        eng::Node *empty, *red, *blue, *yellow, *erase, *emptyLabel, *description;
    };
    SlotNodes slotNodes(int slot) const;
    void setUpSlot(int slot, const std::vector<std::string>& summary);
    // A saved slot whose game cannot be loaded: its card says so, with no level and no portrait.
    void showSlotAsDamaged(int slot);
    void onSlotTapped(int slot);
    void onEraseTapped(int slot);
    void onLoadConfirmed();
    void onEraseConfirmedOnce();
    void onEraseConfirmed();
    void leaveForSelectedSlot();
    void transitionOut();

    int _selectedSlot = 0;
    int _slotToErase = 0;
    bool _leaving = false;
};
