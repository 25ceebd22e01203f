// The credits: thirteen cards shown one after another over the theme song (1 s in, 3 s shown,
// 1 s out), then back to the haven. A tap shows the back button for 3 s as an early way out.
#pragma once

#include <vector>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "frame/layout/LayoutBindings.h"

class CreditsScreen : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr int CARD_COUNT = 13;
    static constexpr float CARD_FADE_SECONDS = 1.0f;
    static constexpr float CARD_HOLD_SECONDS = 3.0f;
    static constexpr float BACK_BUTTON_SHOWN_SECONDS = 3.0f;
    static constexpr float BACK_BUTTON_SECONDS = 0.3f;
    static constexpr float HAVEN_FADE_SECONDS = 0.3f;

    static eng::Scene* scene();

    CreditsScreen();
    void onEnter() override;
    void onExit() override;
    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onBackBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);

    static const layoutbind::Table<CreditsScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    int getNextCardIndex() const { return _nextCard; }
    const std::vector<eng::Node*>& getCards() const { return _cards; }
    bool areTouchesOn() const { return _touchesOn; }

    // The seven people's cards, then the further credits and the maker's card.
    eng::Node* _person1 = nullptr;
    eng::Node* _person2 = nullptr;
    eng::Node* _person3 = nullptr;
    eng::Node* _person4 = nullptr;
    eng::Node* _person5 = nullptr;
    eng::Node* _person6 = nullptr;
    eng::Node* _person7 = nullptr;
    eng::Node* _adtlProgramming = nullptr;
    eng::Node* _adtlArt = nullptr;
    eng::Node* _vo = nullptr;
    eng::Node* _specialThanks = nullptr;
    eng::Node* _fmod = nullptr;
    eng::Node* _maker = nullptr;
    eng::Node* _backBtn = nullptr;
    eng::Node* _fadeCover = nullptr;

private:
    void showNextCard();
    void holdCard();
    void hideCard();
    void leave();

    std::vector<eng::Node*> _cards;
    int _nextCard = 0;
    float _backButtonX = 0;
    bool _touchesOn = false;
    bool _leaving = false;
};
