// The haven screen: entering, the haven's pictures and sign, the buildings' glides, bobs and
// pulsing glows, the sign and buttons moving in and out, and leaving for a building or the map.
#include "screens/HavenScreen.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/SceneRegistry.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "world/WorldMap.h"
#include "world/WorldTile.h"

// scene() stores the hub here before the layout is read, and the factory from registerScene()
// passes it back in, so a haven screen opened by scene name gets the hub of the previous one.
GameManager* HavenScreen::_manager = nullptr;

namespace {

using Havens = WorldTile;

constexpr const char* FRAUST_SET = "haven_fraust_";
// The first row doubles as the fallback of artFor(), so its place matters. The first three havens
// have their own backgrounds but share one set of glows and signs.
const HavenScreen::Art ARTS[] = {
    {Havens::QUELMAR, "haven_kalvenor_bg.png", FRAUST_SET},
    {Havens::TREVASK, "haven_ulvane_bg.png", FRAUST_SET},
    {Havens::OSTREL, "haven_moskar_bg.png", FRAUST_SET},
    {Havens::CAZMIR_OUTPOST, "haven_cazmir_bg.png", "haven_caskaides_"},
    {Havens::CAMP_TALLISK, "haven_zorrel_bg.png", "haven_everflect_"},
};
// These names are joined to a set's prefix by setImage(). Keep them in step with the parts
// initHavenTextures() loads, or a loaded image stays in the texture cache.
constexpr const char* SET_PARTS[] = {"spire_glow", "market_glow", "memorial_glow", "inn_glow", "memorial_sign_up",
                                     "memorial_sign_dn"};
// Images the haven's layouts and the map's haven tile leave in the texture cache.
constexpr const char* OTHER_CACHED_IMAGES[] = {"welcome-sign.png", "haven_text_shadow.png",
                                               "blue-haven_GLOW-map.png"};

// Timer names for runAfter(). The five loop steps and the transition step wait at the same time
// after entering, so each needs a name of its own.
constexpr const char* TRANSITION_IN_KEY = "HavenScreen.transitionIn";
constexpr const char* TRANSITION_IN_DONE_KEY = "HavenScreen.transitionInDone";
constexpr const char* TRANSITION_OUT_KEY = "HavenScreen.transitionOut";
constexpr const char* LOOP_MARKET_KEY = "HavenScreen.loopMarket";
constexpr const char* LOOP_SPIRE_KEY = "HavenScreen.loopSpire";
constexpr const char* LOOP_INN_KEY = "HavenScreen.loopInn";
constexpr const char* LOOP_MEMORIAL_KEY = "HavenScreen.loopMemorial";
constexpr const char* LOOP_BACK_GLOW_KEY = "HavenScreen.loopBackGlow";

// The seconds of a glide over a distance: four points take BOB_SECONDS.
float glideSeconds(float distance) { return std::fabs(distance) / HavenScreen::BOB_DISTANCE * HavenScreen::BOB_SECONDS; }

eng::Node* childLook(eng::Node* button, int tag) { return button ? button->getChildByTag(tag) : nullptr; }

void setNodeOpacity(eng::Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}

void fadeTo(eng::Node* node, float delay, float duration, uint8_t opacity) {
    if (!node) return;
    // Without a delay the fade runs on its own; otherwise the opacity holds still until the delay
    // is over.
    if (delay > 0) {
        node->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(duration, opacity)}));
    } else {
        node->runAction(eng::FadeTo::create(duration, opacity));
    }
}

}  // namespace

// --- art ---

const HavenScreen::Art& HavenScreen::artFor(WorldTile::HavenTypes haven) {
    for (const Art& art : ARTS)
        if (art.haven == haven) return art;
    // A haven without a row gets the first one, so callers always receive usable art.
    return ARTS[0];
}

std::string HavenScreen::setImage(const Art& art, const char* part) { return std::string(art.set) + part + ".png"; }

// --- the scene ---

eng::Scene* HavenScreen::scene(GameManager* hub) {
    _manager = hub;
    eng::Scene* scene = eng::Scene::create();
    if (HavenScreen* screen = readLayout<HavenScreen>()) {
        scene->addChild(screen);
    } else {
        eng::log("HavenScreen: the layout could not be read; the haven scene is empty");
    }
    return scene;
}

void HavenScreen::registerScene() {
    // The lambda reads _manager when the scene is asked for, not at registration, so registering
    // before a hub exists is fine.
    SceneRegistry::setFactory(ZelbarEnums::HAVEN, [] { return scene(_manager); });
}

HavenScreen::HavenScreen() { setTouchMode(TouchMode::OneByOne); }

HavenScreen::~HavenScreen() = default;

void HavenScreen::onEnter() {
    eng::Layer::onEnter();
    // The steps below use the world map without testing it. Returning here also leaves
    // _transitioning at its initial true, so touches on the empty screen do nothing.
    if (!_manager || !_manager->getWorldMap()) {
        eng::log("HavenScreen: no game hub with a world; nothing to show");
        return;
    }
    _manager->visitHaven(_manager->getWorldMap()->getCurrentHavenType());
    scheduleUpdate();
    if (AudioManager* audio = AudioStatic::manager()) audio->selectMusic(AudioManager::UNDERSCORE, 0);
    // The pictures come first because they replace the glow sprites: fades started by
    // initButtons() on the layout's placeholders would vanish with them.
    initHavenTextures();
    initHavenSign();
    initButtons();
    setTouchEnabled(true);
    // setUIVisibility() does not cover the back button, so it is hidden here and shown again by
    // transitionInStep2().
    if (_backBtn) _backBtn->setVisible(false);
    transitionIn();
}

void HavenScreen::onExit() {
    eng::Layer::onExit();
    // This drops steps still waiting in runAfter(), such as a glow loop whose glide was cut short
    // by leaving, so none of them runs on a screen that has left.
    unscheduleAllTimers();
    stopAllActions();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

void HavenScreen::update(float dt) {
    if (_manager) _manager->update(dt);
}

// Runs a member step once after the delay. The whole choreography of the screen hangs on these
// timers rather than on action callbacks, so a delay must match the length of the animation it
// waits for.
void HavenScreen::runAfter(float seconds, const char* key, void (HavenScreen::*step)()) {
    const std::string name = key;
    scheduleOnce(
        [this, name, step](float) {
            unschedule(name);
            (this->*step)();
        },
        seconds, name);
}

// --- pictures and sign ---

void HavenScreen::replaceGlow(eng::Sprite*& glow, const std::string& image) {
    // The glow is passed by reference so that the member points at the new sprite afterwards. A
    // glow that is null or has no parent is left as it is.
    eng::Node* parent = glow ? glow->getParent() : nullptr;
    if (!parent) return;
    eng::Sprite* sprite = eng::Sprite::create(image);
    sprite->setPosition(glow->getPosition());
    sprite->setAnchorPoint(glow->getAnchorPoint());
    parent->addChild(sprite, glow->getLocalZOrder());
    // Removal comes last, because it can free the placeholder whose position, anchor and order
    // were just read.
    glow->removeFromParent();
    glow = sprite;
}

void HavenScreen::replaceLook(eng::Node* button, int tag, const std::string& image) {
    eng::Node* old = childLook(button, tag);
    if (!old) return;
    eng::Sprite* sprite = eng::Sprite::create(image);
    sprite->setPosition(old->getPosition());
    sprite->setAnchorPoint(old->getAnchorPoint());
    // Visibility is carried over so that a pressed look hidden in the layout does not appear on
    // top of the normal one.
    sprite->setVisible(old->isVisible());
    // The new sprite takes over the tag, since touchBtn() and childLook() find a look by tag
    // alone.
    button->addChild(sprite, old->getLocalZOrder(), tag);
    old->removeFromParent();
}

void HavenScreen::initHavenTextures() {
    const Art& art = artFor(_manager->getWorldMap()->getCurrentHavenType());
    // RGB565 takes 16 bits a pixel and has no alpha, which suits an opaque background.
    if (eng::Sprite* background = SpriteLoader::loadSprite(art.background, eng::PixelFormat::RGB565,
                                                          eng::Vec2(0.5f, 0.5f), eng::Vec2(0, 0))) {
        if (_havenBgAnchor) _havenBgAnchor->addChild(background);
    }
    replaceGlow(_spireGlow, setImage(art, "spire_glow"));
    replaceGlow(_marketGlow, setImage(art, "market_glow"));
    replaceGlow(_memorialGlow, setImage(art, "memorial_glow"));
    replaceGlow(_innGlow, setImage(art, "inn_glow"));
    replaceLook(_memorialBtn, NORMAL_LOOK, setImage(art, "memorial_sign_up"));
    replaceLook(_memorialBtn, PRESSED_LOOK, setImage(art, "memorial_sign_dn"));
    // The sprites keep their textures; the cache lets them go with the screen.
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    cache->removeTextureForKey(art.background);
    // The first haven's set is dropped along with the current one. For a haven with its own set
    // that makes twelve keys from six parts; for one sharing the first set the second call just
    // repeats the first.
    const Art& fraust = artFor(Havens::QUELMAR);
    for (const char* part : SET_PARTS) {
        cache->removeTextureForKey(setImage(art, part));
        cache->removeTextureForKey(setImage(fraust, part));
    }
    for (const char* image : OTHER_CACHED_IMAGES) cache->removeTextureForKey(image);
}

void HavenScreen::initHavenSign() {
    const WorldTile::HavenTypes haven = _manager->getWorldMap()->getCurrentHavenType();
    if (_havenNameLbl) _havenNameLbl->setString(ZelbarUtilities::toUpper(WorldTile::getHavenName(haven)));
    // The other havens keep the scale the layout gave the sign.
    if (haven == Havens::CAZMIR_OUTPOST && _havenNameBoxBg) _havenNameBoxBg->setScale(CAZMIR_SIGN_SCALE);
}

// --- buttons: the first glide, then the endless bob and pulse ---

void HavenScreen::initButtons() {
    for (eng::Node* button : {_marketBtn, _spireBtn, _innBtn}) {
        // The cast yields null for a missing child or one that is not a label, and the shadow is
        // then skipped. The pressed look's shadow falls the opposite way from the normal one's.
        if (auto* normal = dynamic_cast<eng::LabelTTF*>(childLook(button, NORMAL_LOOK)))
            normal->enableShadow(eng::Size(1, -1), SHADOW_OPACITY, SHADOW_BLUR);
        if (auto* pressed = dynamic_cast<eng::LabelTTF*>(childLook(button, PRESSED_LOOK)))
            pressed->enableShadow(eng::Size(-1, 1), SHADOW_OPACITY, SHADOW_BLUR);
    }
    // The resting heights must be read before startGlide() moves the buttons, because both the
    // glide and the endless bob are measured from them.
    if (_marketBtn) _marketBaseY = _marketBtn->getPositionY();
    if (_spireBtn) _spireBaseY = _spireBtn->getPositionY();
    if (_innBtn) _innBaseY = _innBtn->getPositionY();
    // The market rises from 2.67 below its base to 4 above: 6.67 points in about 4.17 seconds. Its
    // glow starts at 212 (212.5 cut to a whole number) and fades to 43.
    startGlide(_marketBtn, _marketBaseY, MARKET_START_OFFSET, BOB_DISTANCE, _marketGlow);
    // The spire sinks the full 8 points in 5 seconds, its glow going from 255 to 0.
    startGlide(_spireBtn, _spireBaseY, BOB_DISTANCE, -BOB_DISTANCE, _spireGlow);
    // The inn rises 4 points in 2.5 seconds. Its glow barely changes, from 127 to 128, which still
    // decides the direction of its first pulse.
    startGlide(_innBtn, _innBaseY, 0, BOB_DISTANCE, _innGlow);
    if (_memorialGlow) {
        // Fading from 170 to 0 in 1.67 seconds keeps the pace of the later pulse, which covers 255
        // in 2.5 seconds.
        _memorialGlow->setOpacity(uint8_t(MEMORIAL_GLOW_START));
        _memorialGlow->runAction(eng::FadeTo::create(MEMORIAL_GLOW_SECONDS, 0));
    }
    if (_backGlow) _backGlow->runAction(eng::FadeTo::create(BACK_GLOW_SECONDS, 0));
    // Each loop waits as long as its own glide, here 4 + 2.67 points. If the offsets above change,
    // these distances must follow, or bob and glide would move the same button at once.
    runAfter(glideSeconds(BOB_DISTANCE - MARKET_START_OFFSET), LOOP_MARKET_KEY, &HavenScreen::loopMarketBtn);
    runAfter(glideSeconds(2 * BOB_DISTANCE), LOOP_SPIRE_KEY, &HavenScreen::loopSpireBtn);
    runAfter(glideSeconds(BOB_DISTANCE), LOOP_INN_KEY, &HavenScreen::loopInnBtn);
    runAfter(MEMORIAL_GLOW_SECONDS, LOOP_MEMORIAL_KEY, &HavenScreen::loopMemorialBtn);
    runAfter(BACK_GLOW_SECONDS, LOOP_BACK_GLOW_KEY, &HavenScreen::loopBackGlow);
    // Shows every button's normal look, whatever state the layout left the two looks in.
    untouchAllBtns();
}

// The glow starts at distance x 255 / 8 and fades to the rest over the glide.
void HavenScreen::startGlide(eng::Node* button, float base, float from, float to, eng::Sprite* glow) {
    // Without a button its glow is not faded either, though the later loop still pulses it.
    if (!button) return;
    const float seconds = glideSeconds(to - from);
    const float x = button->getPositionX();
    button->setPosition(eng::Vec2(x, base + from));
    button->runAction(eng::EaseInOut::create(eng::MoveTo::create(seconds, eng::Vec2(x, base + to)), BOB_EASE_RATE));
    if (!glow) return;
    // 2 x BOB_DISTANCE is the full swing of 8 points, so a glide of at most that length keeps the
    // result within a byte. A longer one would overflow the cast below.
    const int start = int(std::fabs(to - from) * 255 / (2 * BOB_DISTANCE));
    glow->setOpacity(uint8_t(start));
    glow->runAction(eng::FadeTo::create(seconds, uint8_t(255 - start)));
}

void HavenScreen::startBob(eng::Node* button, float base, eng::Sprite* glow) {
    if (button) {
        const float x = button->getPositionX();
        // Both ends are absolute heights around the base, so repeating for ever cannot let the
        // button drift. The x is read once and held.
        button->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::EaseInOut::create(eng::MoveTo::create(BOB_SECONDS, eng::Vec2(x, base - BOB_DISTANCE)), BOB_EASE_RATE),
             eng::EaseInOut::create(eng::MoveTo::create(BOB_SECONDS, eng::Vec2(x, base + BOB_DISTANCE)),
                                    BOB_EASE_RATE)})));
    }
    // Outside the button test, so a glow pulses even when its button is missing.
    startPulse(glow);
}

// From where the glow stands to the nearer end's opposite, then back, for ever.
void HavenScreen::startPulse(eng::Sprite* glow) {
    if (!glow) return;
    // The first fade heads for the far end: a market glow resting at 43 goes to 255 and then 0,
    // while the inn's 128 goes to 0 and then 255.
    const uint8_t first = glow->getOpacity() < GLOW_HALF ? 255 : 0;
    const uint8_t second = 255 - first;
    glow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::FadeTo::create(BOB_SECONDS, first), eng::FadeTo::create(BOB_SECONDS, second)})));
}

void HavenScreen::loopMarketBtn() { startBob(_marketBtn, _marketBaseY, _marketGlow); }

void HavenScreen::loopSpireBtn() {
    eng::log("SPIRE GLOW LOOPED");
    startBob(_spireBtn, _spireBaseY, _spireGlow);
}

void HavenScreen::loopInnBtn() {
    if (_innGlow) {
        // Works out the same two ends as startPulse(), for the log only, and must do so before
        // startBob() sets the glow going. A change to the rule there belongs here too.
        const int first = _innGlow->getOpacity() < GLOW_HALF ? 255 : 0;
        eng::log("INN GLOW: %d, %d", first, 255 - first);
    }
    startBob(_innBtn, _innBaseY, _innGlow);
}

void HavenScreen::loopMemorialBtn() { startPulse(_memorialGlow); }

void HavenScreen::loopBackGlow() { startPulse(_backGlow); }

// --- the sign and buttons in and out ---

void HavenScreen::setUIVisibility(bool visible) {
    // The memorial and back buttons are not in this list: the memorial stays in view throughout,
    // and the back button has its own transition.
    for (eng::Node* node : {_havenNameBox, _innBtn, _spireBtn, _marketBtn})
        if (node) node->setVisible(visible);
}

// Sets the starting look at once and animates to the end look. Coming in, scale runs from 0.8 to 1
// and opacity from 0 to 255; going out, both run the other way.
void HavenScreen::playUITransitionAnim(bool in, float duration) {
    const float fromScale = in ? UI_SMALL_SCALE : 1.0f, toScale = in ? 1.0f : UI_SMALL_SCALE;
    const uint8_t fromOpacity = in ? 0 : 255, toOpacity = in ? 255 : 0;
    // Coming in slows towards the resting place; going out starts slowly and speeds up.
    auto ease = [in](eng::ActionInterval* action) -> eng::ActionInterval* {
        if (in) return eng::EaseOut::create(action, UI_EASE_RATE);
        return eng::EaseIn::create(action, UI_EASE_RATE);
    };
    for (eng::Node* button : {_marketBtn, _spireBtn, _innBtn}) {
        if (!button) continue;
        button->setScale(fromScale);
        // Scaling does not touch the position, so it can run alongside the glide or bob already
        // moving the button.
        button->runAction(ease(eng::ScaleTo::create(duration, toScale)));
        eng::Node* normal = childLook(button, NORMAL_LOOK);
        setNodeOpacity(normal, fromOpacity);
        fadeTo(normal, 0, duration, toOpacity);
    }
    // The spire has no such part, so only these two buttons are asked for it.
    for (eng::Node* button : {_marketBtn, _innBtn}) {
        eng::Node* part = childLook(button, SIGN_PART);
        setNodeOpacity(part, fromOpacity);
        fadeTo(part, 0, duration, toOpacity);
    }
    if (_havenNameBox) {
        // The resting position is read before the sign is lowered, since the way in must end
        // there. Going out starts from it and ends 18 points lower.
        const eng::Vec2 at = _havenNameBox->getPosition();
        const eng::Vec2 low(at.x, at.y - SIGN_DROP);
        if (in) _havenNameBox->setPosition(low);
        _havenNameBox->runAction(eng::Sequence::create(
            {eng::DelayTime::create(SIGN_DELAY), ease(eng::MoveTo::create(duration, in ? at : low))}));
    }
    // The list type is spelled out because sprites and labels are different pointer types, from
    // which the compiler could not deduce a common one.
    for (eng::Node* part : std::initializer_list<eng::Node*>{_havenNameBoxBg, _havenNameLbl, _havenNameLbl2}) {
        // The opacity is set before the delayed fade, so on the way in the sign stays invisible
        // during its 0.1 second wait.
        setNodeOpacity(part, fromOpacity);
        fadeTo(part, SIGN_DELAY, duration, toOpacity);
    }
}

void HavenScreen::transitionIn() {
    // Touches are ignored from here until onTransitionInComplete() clears the flag.
    _transitioning = true;
    setUIVisibility(false);
    // The buttons are hidden for 0.4 seconds while the glides begun in initButtons() already run,
    // so they appear in mid-movement.
    runAfter(TRANSITION_IN_DELAY, TRANSITION_IN_KEY, &HavenScreen::transitionInStep2);
}

void HavenScreen::transitionInStep2() {
    setUIVisibility(true);
    playUITransitionAnim(true, UI_TRANSITION_SECONDS);
    if (_backBtn) {
        _backBtn->setVisible(true);
        ZelbarUtilities::transitionBackButton(_backBtn, true, BACK_IN_DELAY, BACK_SLIDE_SECONDS);
    }
    // Touches open 0.6 seconds after entering (0.4 hidden, 0.2 animated). The sign, delayed by
    // 0.1, settles a tenth of a second later.
    runAfter(UI_TRANSITION_SECONDS, TRANSITION_IN_DONE_KEY, &HavenScreen::onTransitionInComplete);
}

void HavenScreen::onTransitionInComplete() { _transitioning = false; }

void HavenScreen::transitionOut() {
    // The flag is not cleared again on the way out, so a second tap cannot change _exitChoice
    // while the timer runs. Callers set that choice for onTransitionOutComplete() to read.
    _transitioning = true;
    playUITransitionAnim(false, UI_TRANSITION_SECONDS);
    if (_backBtn) ZelbarUtilities::transitionBackButton(_backBtn, false, 0, BACK_SLIDE_SECONDS);
    runAfter(UI_TRANSITION_SECONDS, TRANSITION_OUT_KEY, &HavenScreen::onTransitionOutComplete);
}

// --- bindings ---

const layoutbind::Table<HavenScreen> HavenScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(HavenScreen, _marketBtn),      GF_LAYOUT_MEMBER(HavenScreen, _marketCollider),
            GF_LAYOUT_MEMBER(HavenScreen, _innBtn),         GF_LAYOUT_MEMBER(HavenScreen, _innCollider),
            GF_LAYOUT_MEMBER(HavenScreen, _spireBtn),       GF_LAYOUT_MEMBER(HavenScreen, _spireCollider),
            GF_LAYOUT_MEMBER(HavenScreen, _memorialBtn),    GF_LAYOUT_MEMBER(HavenScreen, _memorialCollider),
            GF_LAYOUT_MEMBER(HavenScreen, _backBtn),        GF_LAYOUT_MEMBER(HavenScreen, _backCollider),
            GF_LAYOUT_MEMBER(HavenScreen, _havenNameLbl),   GF_LAYOUT_MEMBER(HavenScreen, _spireGlow),
            GF_LAYOUT_MEMBER(HavenScreen, _memorialGlow),   GF_LAYOUT_MEMBER(HavenScreen, _marketGlow),
            GF_LAYOUT_MEMBER(HavenScreen, _innGlow),        GF_LAYOUT_MEMBER(HavenScreen, _backGlow),
            GF_LAYOUT_MEMBER(HavenScreen, _havenNameBox),   GF_LAYOUT_MEMBER(HavenScreen, _havenNameBoxBg),
            GF_LAYOUT_MEMBER(HavenScreen, _havenNameLbl2),  GF_LAYOUT_MEMBER(HavenScreen, _havenBgAnchor),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(HavenScreen);

// The macro supplies the whole body, including the return. Members the layout does not name stay
// null, which is why the steps above test nodes before using them.
bool HavenScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}
