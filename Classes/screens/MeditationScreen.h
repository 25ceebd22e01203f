// The haven's meditation room: attribute points spent on one more point of knowledge or of
// endurance at the spire's prices, each asked as a question that waits for its answer. Nothing
// in the game opens it yet (the spire's way there does nothing); the host opens it by option.
#pragma once

#include "engine/widgets/Control.h"
#include "frame/layout/LayoutBindings.h"
#include "game/player/Spire.h"
#include "screens/HavenRoom.h"

namespace eng {
class LabelTTF;
}

class MeditationScreen : public HavenRoom {
public:
    // The hub the scene shows; set by scene().
    static GameManager* _manager;
    static eng::Scene* scene(GameManager* hub);

    MeditationScreen() : HavenRoom("MeditationScreen") {}

    void onEnter() override;

    // --- menu and control handlers ---
    void buyKnowledge(eng::Ref* sender = nullptr);
    void buyEndurance(eng::Ref* sender = nullptr);
    void onBackBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);

    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::MenuHandler resolveMenuHandler(eng::Ref* target, const char* name) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;
    static const layoutbind::Table<MeditationScreen> LAYOUT_BINDINGS;

    eng::LabelTTF* _statsText = nullptr;

protected:
    void refreshStats() override;

private:
    // One point of the goods, asked at its price.
    void askToBuy(Spire::SpireGoods goods);
};
