// The credits: the card sequence on timers, the tap that shows the back button, and the way out.
#include "hub/frontend/CreditsScreen.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/SceneRegistry.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "hub/frontend/FrontEndLinks.h"
#include "hub/frontend/TitleScreen.h"

namespace {

// Plays the credits as a chain of one-shot timers: showNextCard lifts the cover from a card,
// holdCard waits, hideCard lowers the cover again and goes back to showNextCard until the list
// runs out. _nextCard carries the position from one step to the next. A tap runs beside this chain
// and brings in the back button for a few seconds, with _touchesOn saying which of the two, the
// screen or the button, answers. Both the end of the list and the back button finish in leave,
// which acts only once.
constexpr const char* THEME = "event:/MX/MX_VoxTheme";

// Its sprites keep these while the screen lives; the cache lets go of them.
const char* const CREDITS_IMAGES[] = {
    "element-select_red-staff1.png", "element-select_yellow-mask1.png", "puzz-defeat_ghost.png",
    "element-select_blue-book1.png", "puzz-defeat_golem_orange.png",    "notification_hana.png",
    "LoadingBg.png",                 "jewel3-bunch3.png",               "jewel3-bunch4.png",
    "haven_fraust_memorial_sign_dn.png",
};

}  // namespace

// The layout reader fills the pointers and finds the tap handler by these names, so a renamed
// member or handler has to be renamed in the layout as well.
const layoutbind::Table<CreditsScreen> CreditsScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(CreditsScreen, _person1),         GF_LAYOUT_MEMBER(CreditsScreen, _person2),
            GF_LAYOUT_MEMBER(CreditsScreen, _person3),         GF_LAYOUT_MEMBER(CreditsScreen, _person4),
            GF_LAYOUT_MEMBER(CreditsScreen, _person5),         GF_LAYOUT_MEMBER(CreditsScreen, _person6),
            GF_LAYOUT_MEMBER(CreditsScreen, _person7),         GF_LAYOUT_MEMBER(CreditsScreen, _adtlProgramming),
            GF_LAYOUT_MEMBER(CreditsScreen, _adtlArt),         GF_LAYOUT_MEMBER(CreditsScreen, _vo),
            GF_LAYOUT_MEMBER(CreditsScreen, _specialThanks),   GF_LAYOUT_MEMBER(CreditsScreen, _fmod),
            GF_LAYOUT_MEMBER(CreditsScreen, _maker),           GF_LAYOUT_MEMBER(CreditsScreen, _backBtn),
            GF_LAYOUT_MEMBER(CreditsScreen, _fadeCover),
        },
    .controls = {{"onBackBtnTapped", GF_CONTROL_HANDLER(CreditsScreen::onBackBtnTapped)}},
};
GF_REGISTER_LAYOUT_BINDINGS(CreditsScreen);

bool CreditsScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler CreditsScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

// A scene comes back even when the layout cannot be read, so the caller still has something to
// switch to.
eng::Scene* CreditsScreen::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (CreditsScreen* screen = readLayout<CreditsScreen>()) {
        scene->addChild(screen);
    } else {
        eng::log("CreditsScreen: the layout could not be read; the scene is empty");
    }
    return scene;
}

CreditsScreen::CreditsScreen() { setTouchMode(TouchMode::OneByOne); }

void CreditsScreen::onEnter() {
    eng::Layer::onEnter();
    AudioStatic::startEvent(THEME);
    // Gathered on entry because the pointers are still null in the constructor; the layout fills
    // them afterwards. The order here is the running order, and an unbound card stays in as a null
    // entry.
    _cards = {_person1, _person2, _person3,         _person4, _person5, _person6, _person7,
              _adtlProgramming, _adtlArt, _vo, _specialThanks, _fmod, _maker};
    // This has to come before showNextCard, or the first card would be hidden again.
    for (eng::Node* card : _cards)
        if (card) card->setVisible(false);
    showNextCard();
    if (_backBtn) {
        _backBtn->setVisible(false);
        // Recorded before a transition has touched the button; handleTouchEnded puts the button
        // back at this x.
        _backButtonX = _backBtn->getPosition().x;
    }
    if (_fadeCover) _fadeCover->setVisible(true);
    _touchesOn = true;
    setTouchEnabled(true);
    if (FrontEndSwitches::PRINT_TEXTURE_CACHE)
        eng::log("%s", eng::TextureCache::getInstance()->getCachedTextureInfo().c_str());
    auto* cache = eng::TextureCache::getInstance();
    for (const char* image : CREDITS_IMAGES) cache->removeTextureForKey(image);
}

// The timer callbacks hold a bare this pointer, so the pending ones are cancelled before the
// screen can go away.
void CreditsScreen::onExit() {
    eng::Layer::onExit();
    AudioStatic::stopEventImmediate(THEME);
    if (_fadeCover) _fadeCover->stopAllActions();
    unscheduleAllTimers();
}

// Starts one card's turn and leaves _nextCard one past the card on view. A null card still uses up
// its full turn, behind the same fades.
void CreditsScreen::showNextCard() {
    // With 13 cards the last one is index 12 and leaves _nextCard at 13, so the call after its
    // turn ends the credits here.
    if (_nextCard >= int(_cards.size())) {
        if (_backBtn) {
            _backBtn->stopAllActions();
            ZelbarUtilities::transitionBackButton(_backBtn, false, 0, BACK_BUTTON_SECONDS);
        }
        leave();
        return;
    }
    if (eng::Node* card = _cards[size_t(_nextCard)]) card->setVisible(true);
    ++_nextCard;
    // Fading the cover to 0 is what reveals the card; the card itself is simply switched on
    // beneath it.
    if (_fadeCover) _fadeCover->runAction(eng::FadeTo::create(CARD_FADE_SECONDS, 0));
    scheduleOnce([this](float) { holdCard(); }, CARD_FADE_SECONDS, "CreditsScreen.hold");
}

// Runs once the cover is clear, so the hold time counts from the moment the card is fully seen.
void CreditsScreen::holdCard() {
    scheduleOnce([this](float) { hideCard(); }, CARD_HOLD_SECONDS, "CreditsScreen.hide");
}

// The card stays visible until the cover is opaque, which keeps the swap out of sight. Counted
// from a card's start, the cover is clear at 1 s, starts to close at 4 s and is shut at 5 s, when
// the next card begins; 13 cards take about 65 s.
void CreditsScreen::hideCard() {
    if (_fadeCover) _fadeCover->runAction(eng::FadeTo::create(CARD_FADE_SECONDS, 255));
    scheduleOnce(
        [this](float) {
            // _nextCard was already moved on by showNextCard, so the card to hide is the one
            // before it: with _nextCard at 1, card 0 goes.
            if (_nextCard > 0)
                if (eng::Node* card = _cards[size_t(_nextCard - 1)]) card->setVisible(false);
            showNextCard();
        },
        CARD_FADE_SECONDS, "CreditsScreen.next");
}

bool CreditsScreen::handleTouchBegan(eng::Touch*, eng::Event*) { return _touchesOn; }

void CreditsScreen::handleTouchEnded(eng::Touch*, eng::Event*) {
    if (!_touchesOn) return;
    // Further taps are ignored until the timer below turns touches on again, so the showings do
    // not overlap.
    _touchesOn = false;
    if (!_backBtn) return;
    _backBtn->stopAllActions();
    _backBtn->setVisible(true);
    // Only x is restored, so that a new showing starts from the recorded place wherever the last
    // transition left the button.
    _backBtn->setPosition(eng::Vec2(_backButtonX, _backBtn->getPosition().y));
    ZelbarUtilities::transitionBackButton(_backBtn, true, 0, BACK_BUTTON_SECONDS);
    scheduleOnce(
        [this](float) {
            ZelbarUtilities::transitionBackButton(_backBtn, false, 0, BACK_BUTTON_SECONDS);
            // Touches return as the button starts to go, and from then on onBackBtnTapped refuses
            // it.
            _touchesOn = true;
        },
        BACK_BUTTON_SHOWN_SECONDS, "CreditsScreen.backAway");
}

void CreditsScreen::onBackBtnTapped(eng::Ref*, eng::Control::EventType) {
    // The button answers only while it is shown (touches are off then).
    if (_touchesOn || _leaving) return;
    AudioStatic::startEvent(AudioManager::FX_Button);
    if (_backBtn) ZelbarUtilities::transitionBackButton(_backBtn, false, 0, BACK_BUTTON_SECONDS);
    leave();
}

// Back to the running game's haven; with no game running, to the title instead.
void CreditsScreen::leave() {
    // The card timers keep running after a tap on the back button, so the end of the list can
    // still arrive here during the scene change; the flag turns that second call away.
    if (_leaving) return;
    _leaving = true;
    eng::Scene* next = nullptr;
    if (GameManager::_instance) {
        FrontEndLinks::giveScenesTheHub(GameManager::_instance);
        next = SceneRegistry::create(ZelbarEnums::HAVEN);
        if (!next) {
            eng::log("CreditsScreen: there is no haven screen yet; the map follows");
            next = SceneRegistry::create(ZelbarEnums::MAP);
        }
    } else {
        eng::log("CreditsScreen: no game is running; back to the title");
        next = TitleScreen::scene(TitleScreen::_forceNewGame, TitleScreen::_muteOnStart);
    }
    if (next) ZelbarUtilities::replaceSceneWith(next, HAVEN_FADE_SECONDS, false);
}
