// The haven screen's touches (a press shows a building's pressed look; a release on the building
// it started on opens it) and the exits the buildings and the back button lead to.
#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "hub/frontend/CreditsScreen.h"
#include "screens/HavenScreen.h"
#include "screens/ShopScreen.h"
#include "screens/SpireScreen.h"
#include "story/StoryDirectorInterface.h"
#include "world/RegionAmbience.h"
#include "world/WorldMap.h"

namespace {

// The scene change a story event may interrupt.
void leaveFor(ZelbarEnums::SceneName next, float fadeSeconds) {
    // With a story director the scene change is handed over to it; without one the scene is
    // replaced directly, with the same target and fade.
    if (StoryDirectorInterface* story = StoryDirectorInterface::_instance) {
        story->triggerStoryEventsThenReplaceScene(next, fadeSeconds, false);
    } else {
        ZelbarUtilities::replaceScene(next, fadeSeconds, false);
    }
}

}  // namespace

// --- touches ---

bool HavenScreen::handleTouchBegan(eng::Touch* touch, eng::Event*) {
    // True is returned even while touches are blocked, which claims the touch so that its moves
    // and end still arrive. Each of those tests the two flags afresh.
    if (!_transitioning && _touchEnabledFlag) touchBtns(touch);
    return true;
}

void HavenScreen::handleTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!_transitioning && _touchEnabledFlag) touchBtns(touch);
}

void HavenScreen::handleTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!_transitioning && _touchEnabledFlag) touchBtnsEnded(touch);
}

// Not held back by the flags, so a cancelled touch cannot leave a pressed look showing.
void HavenScreen::handleTouchCancelled(eng::Touch*, eng::Event*) { untouchAllBtns(); }

// Market, spire, inn, back and memorial, in the order a touch asks them.
int HavenScreen::buttonHit(eng::Touch* touch) const {
    // The position in this list is the button's number: touchBtns() and tapButton() rely on the
    // same order, so change all three together. Where boxes overlap, the earlier entry wins.
    const std::pair<eng::Node*, eng::Node*> buttons[] = {{_marketBtn, _marketCollider},
                                                         {_spireBtn, _spireCollider},
                                                         {_innBtn, _innCollider},
                                                         {_backBtn, _backCollider},
                                                         {_memorialBtn, _memorialCollider}};
    for (int i = 0; i < int(std::size(buttons)); ++i)
        if (isTouchingBtnOrCollider(buttons[i].first, buttons[i].second, touch)) return i;
    return -1;
}

void HavenScreen::touchBtns(eng::Touch* touch) {
    // Clearing every button first means that sliding off a building brings back its normal look,
    // and sliding back on presses it again.
    untouchAllBtns();
    eng::Node* const buttons[] = {_marketBtn, _spireBtn, _innBtn, _backBtn, _memorialBtn};
    const int hit = buttonHit(touch);
    if (hit >= 0) touchBtn(buttons[hit], true);
}

void HavenScreen::touchBtnsEnded(eng::Touch* touch) {
    const int hit = buttonHit(touch);
    // The tap starts the way out; the normal looks then come back, and those are the ones the
    // closing animation fades.
    if (hit >= 0) tapButton(hit);
    untouchAllBtns();
}

void HavenScreen::tapButton(int index) {
    switch (index) {
        case 0: onMarketBtnTapped(); break;
        case 1: onSpireBtnTapped(); break;
        case 2: onInnBtnTapped(); break;
        case 3: onBackBtnTapped(); break;
        case 4: onMemorialBtnTapped(); break;
        default: break;
    }
}

// Our touches carry design (screen) coordinates already, start and current point alike. The
// press may slide between a building and its collider, but must start on one of them.
bool HavenScreen::isTouchingBtnOrCollider(eng::Node* button, eng::Node* collider, eng::Touch* touch) const {
    // A missing button cannot be hit, even if its collider is there.
    if (!button || !touch) return false;
    auto worldBox = [](eng::Node* node) {
        // A bounding box is given in the parent's space, so the parent does the conversion; a node
        // without one has nothing to convert from.
        return node->getParent() ? ZelbarUtilities::getWorldRect(node->getBoundingBox(), node->getParent())
                                 : node->getBoundingBox();
    };
    const eng::Rect buttonBox = worldBox(button);
    // Without a collider the button's own box stands in, so the test below needs no special case.
    const eng::Rect colliderBox = collider ? worldBox(collider) : buttonBox;
    auto inEither = [&](const eng::Vec2& point) {
        return buttonBox.containsPoint(point) || colliderBox.containsPoint(point);
    };
    // Pressing the market and releasing on the spire hits neither, as each fails one of the two
    // points. Pressing the market and releasing on its collider counts as a market tap.
    return inEither(touch->getStartLocation()) && inEither(touch->getLocation());
}

void HavenScreen::touchBtn(eng::Node* button, bool pressed) {
    if (!button) return;
    // Exactly one of the two looks is visible after a call; a button lacking either child simply
    // skips it.
    if (eng::Node* look = button->getChildByTag(PRESSED_LOOK)) look->setVisible(pressed);
    if (eng::Node* look = button->getChildByTag(NORMAL_LOOK)) look->setVisible(!pressed);
}

void HavenScreen::untouchAllBtns() {
    for (eng::Node* button : {_marketBtn, _spireBtn, _innBtn, _backBtn, _memorialBtn}) touchBtn(button, false);
}

// --- taps ---

void HavenScreen::onSpireBtnTapped() {
    // Only the choice is recorded here. The spire opens 0.2 seconds later, when the timer set by
    // transitionOut() reaches onTransitionOutComplete().
    _exitChoice = EXIT_SPIRE;
    transitionOut();
    AudioStatic::startEvent(AudioManager::FX_Button);
}

void HavenScreen::onInnBtnTapped() {
    _exitChoice = EXIT_INN;
    transitionOut();
    AudioStatic::startEvent(AudioManager::FX_Button);
}

void HavenScreen::onMarketBtnTapped() {
    _exitChoice = EXIT_MARKET;
    transitionOut();
    AudioStatic::startEvent(AudioManager::FX_Button);
}

void HavenScreen::onMemorialBtnTapped() {
    _exitChoice = EXIT_MEMORIAL;
    transitionOut();
    AudioStatic::startEvent(AudioManager::FX_Button);
}

void HavenScreen::onBackBtnTapped() {
    AudioStatic::startEvent(AudioManager::FX_Button);
    // Only the way to the map asks for this fade, and it does so at the tap, before the buttons
    // have animated out.
    AudioStatic::startEvent(AudioManager::FX_FadeUnderscoreOutOfHaven);
    _exitChoice = EXIT_MAP;
    transitionOut();
}

// --- exits ---

void HavenScreen::onTransitionOutComplete() {
    switch (_exitChoice) {
        case EXIT_SPIRE: transitionToSpire(); break;
        case EXIT_MEMORIAL: transitionToMemorial(); break;
        case EXIT_INN: transitionToInn(); break;
        case EXIT_MAP: exitHaven(); break;
        case EXIT_MARKET: transitionToMarket(); break;
        default: break;
    }
}

void HavenScreen::transitionToSpire() {
    ZelbarUtilities::replaceSceneWith(SpireScreen::scene(_manager), SPIRE_FADE_SECONDS, false);
    stopRegionAmbience();
}

// The memorial shows the credits, which come back to a new haven screen.
void HavenScreen::transitionToMemorial() {
    // Unlike the spire, inn and market exits, this one does not call stopRegionAmbience().
    ZelbarUtilities::replaceSceneWith(CreditsScreen::scene(), SCENE_FADE_SECONDS, false);
}

// The innkeeper's conversation plays, then a new haven screen.
void HavenScreen::transitionToInn() {
    // The conversation is raised before leaveFor() hands the scene change to the same director.
    // Without a director there is no conversation, and the haven screen is simply opened anew.
    if (StoryDirectorInterface* story = StoryDirectorInterface::_instance)
        story->triggerStoryEvent(StoryEventNames::TALK_TO_BEASLEY);
    leaveFor(ZelbarEnums::HAVEN, SCENE_FADE_SECONDS);
    stopRegionAmbience();
    AudioStatic::startEvent(AudioManager::FX_Beasley_Welcome);
}

void HavenScreen::exitHaven() {
    // The exit triggers are checked before the change to the map, so that whatever they raise
    // comes ahead of it.
    if (StoryDirectorInterface* story = StoryDirectorInterface::_instance)
        story->checkStoryTriggers(StoryTrigger::ON_EXIT_HAVEN);
    leaveFor(ZelbarEnums::MAP, SCENE_FADE_SECONDS);
}

void HavenScreen::transitionToMarket() {
    ZelbarUtilities::replaceSceneWith(ShopScreen::scene(_manager), SCENE_FADE_SECONDS, false);
    stopRegionAmbience();
    // The greeting is started after the ambience has been stopped, as at the inn.
    AudioStatic::startEvent(AudioManager::FX_MerchantM_Welcome);
}

void HavenScreen::stopRegionAmbience() const {
    AudioManager* audio = AudioStatic::manager();
    if (!audio || !_manager || !_manager->getWorldMap()) return;
    const AudioManager::Event event =
        RegionAmbience::forRegion(_manager->getWorldMap()->getCurrentRegion(), RegionAmbience::HAVEN_STOP);
    // EVENT_COUNT means that the region has no ambience to stop here, so it must not be passed on
    // as an event.
    if (event != AudioManager::EVENT_COUNT) audio->stopEvent(event);
}
