// The spire screen's touches (the active knowledge button pressed and tapped, the add-endurance
// button), the two explanation popups of a game's first visit, and the purchase questions.
#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/state/StateManager.h"
#include "hub/popups/GenericPopup.h"
#include "screens/SpireScreen.h"

namespace {

constexpr const char* FIRST_TITLE = "ALVERTIST SPIRE";
constexpr const char* FIRST_MESSAGE =
    "Here you can spend your * [a]attribute points[/a] to raise your # [e]endurance[/e] or your @ "
    "[k]knowledge[/k].";
constexpr const char* SECOND_TITLE = "CHOOSE WISELY";
constexpr const char* SECOND_MESSAGE =
    "# [e]Endurance[/e] lets you use more pieces in each puzzle.\n"
    "@ [k]Knowledge[/k] teaches you new piece shapes.";

bool showExplanation(screenkit::PopupGuard* guard, const char* title, const char* message) {
    GenericPopup* popup = GenericPopup::createNew(title, message);
    if (!popup) {
        eng::log("SpireScreen: the popup \"%s\" could not be read", title);
        return false;
    }
    return guard && guard->show(popup, SpireScreen::POPUP_Z);
}

}  // namespace

std::string SpireScreen::purchaseQuestion(Spire::SpireGoods goods, int cost) {
    std::string question = "Spend " + std::to_string(cost);
    question += cost == 1 ? " * [a]attribute point[/a]" : " * [a]attribute points[/a]";
    question += goods == Spire::KNOWLEDGE ? " to increase @ [k]knowledge[/k]?" : " to increase # [e]endurance[/e] by 1?";
    return question;
}

// --- touches ---

// The button's box on the screen, through the frame's fit to narrow screens.
bool SpireScreen::isInActiveBtn(const eng::Vec2& point) const {
    eng::Node* parent = _activeBtn ? _activeBtn->getParent() : nullptr;
    if (!parent || !_activeBtn->isVisible()) return false;
    const eng::Rect box = _activeBtn->getBoundingBox();
    const eng::Vec2 low = parent->convertToWorldSpace(box.origin);
    const eng::Vec2 high = parent->convertToWorldSpace(box.origin + eng::Vec2(box.size.width, box.size.height));
    return eng::Rect(low, eng::Size(high.x - low.x, high.y - low.y)).containsPoint(point);
}

// The screen claims only a touch that begins in the active button, so the others reach the
// add-endurance and back buttons, which are controls of their own.
bool SpireScreen::handleTouchBegan(eng::Touch* touch, eng::Event*) {
    _pressStartedInActive = !_busy && touch && isInActiveBtn(touch->getLocation());
    if (_pressStartedInActive) pressActiveBtn(true);
    return _pressStartedInActive;
}

void SpireScreen::handleTouchMoved(eng::Touch* touch, eng::Event*) {
    if (_busy || !_pressStartedInActive || !touch) return;
    pressActiveBtn(isInActiveBtn(touch->getLocation()));
}

void SpireScreen::handleTouchEnded(eng::Touch* touch, eng::Event*) {
    const bool tapped = !_busy && _pressStartedInActive && touch && isInActiveBtn(touch->getLocation());
    _pressStartedInActive = false;
    pressActiveBtn(false);
    if (!tapped) return;
    AudioStatic::startEvent(AudioManager::FX_Button);
    askToBuy(Spire::KNOWLEDGE);
}

void SpireScreen::handleTouchCancelled(eng::Touch*, eng::Event*) {
    _pressStartedInActive = false;
    pressActiveBtn(false);
}

// --- buttons ---

// The buttons are controls of their own, which the popup guard's touch switch does not reach:
// they answer only when the screen would.
bool SpireScreen::buttonsAnswer() const { return !_busy && !(_popupGuard && _popupGuard->isShown()); }

void SpireScreen::onBackBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (!buttonsAnswer()) return;
    AudioStatic::startEvent(AudioManager::FX_Button);
    transitionOut();
}

void SpireScreen::onIncreaseEnduranceBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (!buttonsAnswer()) return;
    AudioStatic::startEvent(AudioManager::FX_Button);
    askToBuy(Spire::ENDURANCE);
}

// --- the first visit's explanations ---

void SpireScreen::showFirstExplanation() { showExplanation(_popupGuard.get(), FIRST_TITLE, FIRST_MESSAGE); }

// The pair shows once per game: the second follows the first and sets the flag.
void SpireScreen::onClosedExplanation() {
    StateManager* state = StateManager::_instance;
    if (!state || state->hasShownSpirePopup) return;
    showExplanation(_popupGuard.get(), SECOND_TITLE, SECOND_MESSAGE);
    state->hasShownSpirePopup = true;
}

// --- purchases ---

void SpireScreen::askToBuy(Spire::SpireGoods goods) {
    _asking = goods;
    AreYouSurePopup::createNew(this, GF_CALL(SpireScreen::onPurchaseConfirmed), GF_CALL(SpireScreen::onPurchaseDeclined),
                               purchaseQuestion(goods, _spire.getCost(goods)), true);
}

void SpireScreen::onPurchaseConfirmed() {
    if (!_spire.buy(_asking)) {
        AreYouSurePopup::createNew(this, GF_CALL(SpireScreen::onTooPoorClosed), TOO_POOR, true);
        return;
    }
    refreshStatsBar();
    createKnowledgeBtns();
    if (_asking == Spire::ENDURANCE) refreshEnduranceCost();
    AudioStatic::startEvent(AudioManager::FX_GainStats);
}
