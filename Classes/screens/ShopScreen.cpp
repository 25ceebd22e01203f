// The market screen: the scene, entering (market, background, shelf, shopkeeper, gold, sidebar),
// the transitions in and out, leaving for the haven, and the layout's bindings.
#include "screens/ShopScreen.h"

#include "engine/Engine.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/SingleInstance.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/TextFormatting.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/PlayerInventory.h"
#include "game/player/Player.h"
#include "hub/GameManager.h"
#include "hub/PuzzleSidebar.h"
#include "hub/Shop.h"
#include "screens/HavenScreen.h"
#include "world/RegionAmbience.h"
#include "world/WorldMap.h"

// Runs the market scene from entry to departure. onEnter builds the shop, sidebar and buttons and
// then starts a chain of timed steps: transitionIn, transitionInStep2 and onTransitionInComplete,
// which clears _busy. Leaving runs transitionOut and then onTransitionOutComplete, which replaces
// the scene, and onExit saves the shop and undoes what onEnter registered. In between, update
// drives the hub, the buttons' visibility and the shopkeeper's typewriter text.
GF_STATE_DEFINE(ShopScreen, _manager, nullptr);

namespace {

// The second entrance step is scheduled from inside the first one's callback, so the two have
// separate keys and cannot be taken for one another.
constexpr const char* TRANSITION_IN_KEY = "ShopScreen.transitionIn";
constexpr const char* TRANSITION_IN_DONE_KEY = "ShopScreen.transitionInDone";
constexpr const char* TRANSITION_OUT_KEY = "ShopScreen.transitionOut";
// These name timelines in the layout and must match them exactly.
constexpr const char* TRANSITION_IN_TIMELINE = "Transition In";
constexpr const char* TRANSITION_OUT_TIMELINE = "Transition Out";

// The images the screen and its layouts leave in the texture cache.
constexpr const char* CACHED_IMAGES[] = {
    "metallophile_light_size50.png", "market_bg0.png",           "market-inventory-box.png",
    "market-guy.png",                "market_cover_left.png",    "market_cover_right.png",
    "spire-knowledge_tile.png",      "spire-knowledge_tile-glow.png",
};

}  // namespace

eng::Scene* ShopScreen::scene(GameManager* hub) {
    return screenkit::hubScene<ShopScreen>(hub, "ShopScreen", "market");
}

// The touch handlers take a single touch and not a set, which is what this mode delivers. It is
// chosen before onEnter enables touches.
ShopScreen::ShopScreen() { setTouchMode(TouchMode::OneByOne); }

// Defined here because the header only declares Shop, and unique_ptr needs the complete type to
// delete it.
ShopScreen::~ShopScreen() = default;

void ShopScreen::onEnter() {
    eng::Layer::onEnter();
    // Leaving here keeps _shop and _sidebar null, which is why onExit and transitionSidebar test
    // for them.
    if (!_manager || !_manager->getPlayer()) {
        eng::log("ShopScreen: no game hub with a player; nothing to show");
        return;
    }
    _shop = std::make_unique<Shop>(_manager);
    setTouchEnabled(true);
    if (_centerTop1) {
        eng::Sprite* background = eng::Sprite::create(BACKGROUND);
        // Hangs the image by the middle of its top edge, so it extends downwards from the node.
        background->setAnchorPoint(eng::Vec2(0.5f, 1));
        _centerTop1->addChild(background);
    }
    if (_shelf) {
        // Read while the shelf is still where the layout put it. Scrolling moves the shelf later,
        // so its resting place and its world rectangle have to be taken now.
        _restingX = _shelf->getPositionX();
        eng::Node* parent = _shelf->getParent();
        _shelfRect = parent ? ZelbarUtilities::getWorldRect(_shelf->getBoundingBox(), parent) : _shelf->getBoundingBox();
        _shelfWorldX = _shelfRect.getMinX();
    }
    if (_itemBtnAnchor && _itemBtnAnchor->getParent())
        _firstButtonWorld = _itemBtnAnchor->getParent()->convertToWorldSpace(_itemBtnAnchor->getPosition());
    // The width follows the label's scale: at a scale of 0.5 it is 487.5.
    if (_dialogueField) _dialogueField->setWidth(DIALOGUE_WIDTH * _dialogueField->getScaleX());
    say(GREETING);
    refreshGoldLabel();
    scheduleUpdate();

    _sidebar.reset(PuzzleSidebar::createNew(_manager));
    if (_sidebar) {
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        addChild(_sidebar.get(), SIDEBAR_Z);
        _sidebar->initShopScreenMode();
        // A window of 568 by 384 puts the sidebar at (88, 32). This has to be its final place
        // before transitionSidebar runs, which takes the current position as the end of the slide.
        _sidebar->setPosition(eng::Vec2(window.width - SIDEBAR_RIGHT_INSET, (window.height - SIDEBAR_HEIGHT) / 2));
    }
    createItemShopBtns();
    refreshButtonVisibility();
    if (_backBtn) _backBtn->setVisible(false);
    // Given the same delay that transitionIn waits, so the sidebar starts to slide as the panels
    // appear.
    transitionSidebar(true, TRANSITION_IN_DELAY);
    transitionIn();
    // The centre is given this screen as a bare pointer, so onExit must remove the observers
    // before the screen goes away.
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, GF_OBSERVER(ShopScreen::onSidebarItemSelected), Notifications::SIDEBAR_ITEM_SELECTED);
    center->addObserver(this, GF_OBSERVER(ShopScreen::onSellBtnTapped), Notifications::SELL_BUTTON_TAPPED);
    if (AudioManager* audio = AudioStatic::manager()) audio->selectMusic(AudioManager::UNDERSCORE, 0);
}

void ShopScreen::onExit() {
    eng::Layer::onExit();
    if (_shop) {
        // Saving needs the live shop, so it comes before the reset. If onEnter gave up early there
        // is no shop and nothing is written.
        _shop->updateSaveData();
        _shop.reset();
    }
    AudioStatic::startEvent(AudioManager::FX_MerchantM_Goodbye);
    // From here on no update, timer or action of this node can call into a screen that has given
    // up its shop.
    unscheduleUpdate();
    unscheduleAllTimers();
    stopAllActions();
    if (_manager && _manager->getPlayer()) _manager->getPlayer()->getInventory()->cleanupDisplays();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // Drops the market's images from the cache, so they do not take up memory until the next
    // visit.
    for (const char* image : CACHED_IMAGES) cache->removeTextureForKey(image);
}

void ShopScreen::update(float dt) {
    if (_manager) _manager->update(dt);
    _elapsed += dt;
    // Repeated each frame because the shelf may have moved since the last one.
    refreshButtonVisibility();
    const float length = float(_dialogueLength);
    if (_shownCharacters < length) {
        // The count is a float so that fractions add up: at 60 frames a second it grows by about
        // 1.17, showing 1, 2, then 3 characters. The minimum makes it end exactly on the length,
        // after which this block is skipped.
        _shownCharacters = std::min(length, _shownCharacters + CHARACTERS_PER_SECOND * dt);
        if (_dialogueField) ZelbarUtilities::setBMFLabelCharsVisible(_dialogueField, int(_shownCharacters));
    }
}

void ShopScreen::runAfter(float seconds, const char* key, void (ShopScreen::*step)()) {
    screenkit::runOnce(this, seconds, key, [this, step] { (this->*step)(); });
}

// --- labels ---

void ShopScreen::say(const std::string& text) {
    _dialogueText = text;
    // Set even without a label, so the count still runs and getShownCharacters has something to
    // report.
    _dialogueLength = int(text.size());
    _shownCharacters = 0;
    if (!_dialogueField) return;
    _dialogueField->setString(text);
    TextFormatting::formatBitmapLabel(_dialogueField);
    // Counted again because formatting can change the string: colour marks are not shown, and
    // counting them would keep the typewriter running after the last visible character.
    _dialogueLength = int(_dialogueField->getString().size());
    ZelbarUtilities::setBMFLabelCharsVisible(_dialogueField, 0);
}

void ShopScreen::refreshGoldLabel() {
    if (!_goldNumLbl || !_manager || !_manager->getPlayer()) return;
    _goldNumLbl->setString("x " + std::to_string(_manager->getPlayer()->getInventory()->getGold()));
}

// --- transitions ---

void ShopScreen::setPanelsVisible(bool visible) {
    // The cast gives all the elements one type, without which the list's type could not be
    // deduced. Panels the layout did not bind are null and skipped.
    for (eng::Node* panel : {_goldNode, _shadowNode, _shopkeeperNode, _dialogueBox, static_cast<eng::Node*>(_shelf)})
        if (panel) panel->setVisible(visible);
}

void ShopScreen::transitionIn() {
    _busy = true;
    // Hides the panels during the wait, so they are not seen at rest before the timeline moves
    // them in.
    setPanelsVisible(false);
    runAfter(TRANSITION_IN_DELAY, TRANSITION_IN_KEY, &ShopScreen::transitionInStep2);
}

void ShopScreen::transitionInStep2() {
    // Shown in the same step that starts the timeline, with no pause between. _busy is cleared
    // 0.3666667 seconds later, about 0.77 seconds after the screen was entered.
    setPanelsVisible(true);
    ZelbarUtilities::playLayoutAnimation(this, TRANSITION_IN_TIMELINE);
    if (_backBtn) {
        _backBtn->setVisible(true);
        ZelbarUtilities::transitionBackButton(_backBtn, true, BACK_IN_DELAY, BACK_SLIDE_SECONDS);
    }
    runAfter(TRANSITION_SECONDS, TRANSITION_IN_DONE_KEY, &ShopScreen::onTransitionInComplete);
}

void ShopScreen::transitionSidebar(bool in, float delay) {
    if (!_sidebar) return;
    const eng::Vec2 at = _sidebar->getPosition();
    if (in) {
        // Jumps aside at once, before the delay, then returns to the place it was given: from 88
        // it goes to 168 and slides back to 88.
        _sidebar->setPosition(eng::Vec2(at.x + SIDEBAR_SLIDE, at.y));
        _sidebar->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay),
             eng::EaseOut::create(eng::MoveTo::create(SIDEBAR_SECONDS, at), SIDEBAR_EASE_RATE)}));
    } else {
        // Leaves from wherever the sidebar is now and takes no account of the delay, which the
        // caller passes as 0.
        _sidebar->runAction(eng::EaseIn::create(
            eng::MoveTo::create(SIDEBAR_SECONDS, eng::Vec2(at.x + SIDEBAR_SLIDE, at.y)), SIDEBAR_EASE_RATE));
    }
}

void ShopScreen::onBackBtnTapped(eng::Ref*, eng::Control::EventType) {
    // Blocks the button during the entrance, and also a second tap while leaving, since
    // transitionOut sets _busy again.
    if (_busy) return;
    AudioStatic::startEvent(AudioManager::FX_Button);
    transitionOut();
}

void ShopScreen::transitionOut() {
    _busy = true;
    ZelbarUtilities::playLayoutAnimation(this, TRANSITION_OUT_TIMELINE);
    if (_backBtn) ZelbarUtilities::transitionBackButton(_backBtn, false, 0, BACK_SLIDE_SECONDS);
    transitionSidebar(false, 0);
    // The scene is replaced only once the timeline has had its time. _busy stays set through that
    // step, so the way out cannot be started twice.
    runAfter(TRANSITION_SECONDS, TRANSITION_OUT_KEY, &ShopScreen::onTransitionOutComplete);
}

void ShopScreen::onTransitionOutComplete() {
    GameManager* hub = _manager;
    ZelbarUtilities::replaceSceneWith(HavenScreen::scene(hub), SCENE_FADE_SECONDS, false);
    // onEnter switched the music to UNDERSCORE, so the current region's ambience is started again
    // on the way out. Without a hub or world map there is no region to ask for.
    if (hub && hub->getWorldMap()) RegionAmbience::start(hub->getWorldMap()->getCurrentRegion());
}

// --- bindings ---

const layoutbind::Table<ShopScreen> ShopScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(ShopScreen, _goldNumLbl),     GF_LAYOUT_MEMBER(ShopScreen, _itemBtnAnchor),
            GF_LAYOUT_MEMBER(ShopScreen, _shelf),          GF_LAYOUT_MEMBER(ShopScreen, _dialogueField),
            GF_LAYOUT_MEMBER(ShopScreen, _backBtn),        GF_LAYOUT_MEMBER(ShopScreen, _shadowNode),
            GF_LAYOUT_MEMBER(ShopScreen, _shopkeeperNode), GF_LAYOUT_MEMBER(ShopScreen, _goldNode),
            GF_LAYOUT_MEMBER(ShopScreen, _dialogueBox),    GF_LAYOUT_MEMBER(ShopScreen, _centerTop1),
        },
    .controls =
        {
            {"onBackBtnTapped", GF_CONTROL_HANDLER(ShopScreen::onBackBtnTapped)},
        },
};
// The registration, bindMember and resolveControlHandler all use the one table above, so a new
// layout node or handler needs an entry there and no change here.
GF_REGISTER_LAYOUT_BINDINGS(ShopScreen);

bool ShopScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler ShopScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}
