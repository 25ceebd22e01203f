// The meditation room: its scene, opening, the two purchases and the way back.
#include "screens/MeditationScreen.h"

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/SingleInstance.h"
#include "frame/screenkit/ScreenKit.h"
#include "hub/GameManager.h"

// Sells one point of knowledge or endurance at a time. Both menu handlers lead to askToBuy, which
// words the question from the spire's current price and leaves the spending to the callback given
// to request. Until that callback runs, nothing has been bought.
GF_STATE_DEFINE(MeditationScreen, _manager, nullptr);

namespace {
// Goes into the wording of the question only. The purchase itself takes no amount, so raising this
// would change what the player reads and not what is bought.
constexpr int ONE_POINT = 1;
}

// The colon is part of the menu names and must match the layout's spelling; the control name has
// none.
const layoutbind::Table<MeditationScreen> MeditationScreen::LAYOUT_BINDINGS = {
    .members = {GF_LAYOUT_MEMBER(MeditationScreen, _statsText)},
    .controls = {{"onBackBtnTapped", GF_CONTROL_HANDLER(MeditationScreen::onBackBtnTapped)}},
    .menus =
        {
            {"buyKnowledge:", GF_MENU_HANDLER(MeditationScreen::buyKnowledge)},
            {"buyEndurance:", GF_MENU_HANDLER(MeditationScreen::buyEndurance)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(MeditationScreen);

bool MeditationScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::MenuHandler MeditationScreen::resolveMenuHandler(eng::Ref* target, const char* name) {
    return layoutbind::menuHandler(*this, target, name, LAYOUT_BINDINGS);
}

eng::ControlHandler MeditationScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

eng::Scene* MeditationScreen::scene(GameManager* hub) {
    return screenkit::hubScene<MeditationScreen>(hub, "MeditationScreen", "meditation room");
}

void MeditationScreen::onEnter() {
    HavenRoom::onEnter();
    openRoom(_manager);
    refreshStats();
}

// Without a spire or a label the text already in the label stays as it is.
void MeditationScreen::refreshStats() {
    if (_statsText && getSpire()) _statsText->setString(getSpire()->getStats());
}

void MeditationScreen::buyKnowledge(eng::Ref*) { askToBuy(Spire::KNOWLEDGE); }

void MeditationScreen::buyEndurance(eng::Ref*) { askToBuy(Spire::ENDURANCE); }

void MeditationScreen::askToBuy(Spire::SpireGoods goods) {
    Spire* spire = getSpire();
    // Leaves before the price is read, so a refused tap puts up no question and changes nothing.
    if (!isAllowingRequests() || !spire) return;
    const std::string description = Spire::getShortDescription(goods, ONE_POINT);
    // Price and affordability are read now, for the question. The callback runs later, so it holds
    // the goods by value and asks for the spire again instead of keeping the local pointer.
    request(purchaseQuestion(description, spire->getCost(goods), spire->canAfford(goods)), [this, goods] {
        AudioStatic::startEvent(AudioManager::FX_GainStats);
        getSpire()->buy(goods);
    });
}

void MeditationScreen::onBackBtnTapped(eng::Ref*, eng::Control::EventType) { backToHaven(_manager); }
