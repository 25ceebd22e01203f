// The loading screen: its scenes, layout bindings, entering and leaving, the pro tips and the
// region welcome table.
#include "hub/frontend/LoadingScreen.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Check.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/TextFormatting.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "world/WorldMap.h"

// Builds a scene for each of the three modes, prepares the screen when it is entered, draws the
// pro tips and pairs each region kind with a name label and a splash. The scene functions leave
// the mode in class-level state and the details of one game in the screen instance; the timed
// phases read both later. Entering ends with fadeIn, which starts the chain of one-shot timers,
// and leaving cancels those timers together with the actions and observers. A tip is drawn hidden
// on entering, and again, visibly, whenever the update notification arrives.
const eng::Color3B LoadingScreen::TELEPORT_TRANSITION_COLOR{255, 255, 255};
// These three are shared by all instances, so the latest scene function to run decides which mode
// the phases act on.
GF_STATE_DEFINE(LoadingScreen, _manager, nullptr);
GF_STATE_DEFINE(LoadingScreen, _mode, LoadingScreen::NEW_GAME);
GF_STATE_DEFINE(LoadingScreen, _regionType, RegionType::NONE);

// A bare screen made without a layout has none of these bound and keeps their null defaults, which
// is why the code tests each node before using it.
const layoutbind::Table<LoadingScreen> LoadingScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(LoadingScreen, _loadingIcon),
            GF_LAYOUT_MEMBER(LoadingScreen, _loadingLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _regionSplash),
            GF_LAYOUT_MEMBER(LoadingScreen, _tapAnywhereLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _tapAnywhereLblShadow),
            GF_LAYOUT_MEMBER(LoadingScreen, _nowEnteringLblBg),
            GF_LAYOUT_MEMBER(LoadingScreen, _nowEnteringLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _fraustNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _kabuzanNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _everflectNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _longFlameNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _kuuNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _fogsNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _greatSeaNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _dekkuNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _nongShahNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _cascaidesNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _endwildeNameLbl),
            GF_LAYOUT_MEMBER(LoadingScreen, _blackCover),
            GF_LAYOUT_MEMBER(LoadingScreen, _nowEnteringRegionParent),
            GF_LAYOUT_MEMBER(LoadingScreen, _proTipBg),
            GF_LAYOUT_MEMBER(LoadingScreen, _zOrderRefForProTip),
            GF_LAYOUT_MEMBER(LoadingScreen, _centerRoot),
            GF_LAYOUT_MEMBER(LoadingScreen, _tapAnywhereLblParent),
            GF_LAYOUT_MEMBER(LoadingScreen, _logo),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(LoadingScreen);

bool LoadingScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

namespace {

// The images the screen and its splashes use, dropped from the cache when it leaves.
const char* const LOADING_IMAGES[] = {
    "LoadingBg.png",
    "element-select_bg.png",
    "glimmer_fold_title_transparent.png",
    "welcome-sign.png",
    "caskaids_splash_S-blank.png",
    "dekku_splash_S-blank.png",
    "endwilde_splash_S-blank.png",
    "everflect_splash_S-blank.png",
    "fogs_splash_S-blank.png",
    "fraust_splash_S-blank.png",
    "kabuzan_splash_S-blank.png",
    "long-flame_splash_S-blank.png",
    "the-stepp_splash_S-blank.png",
};

// The welcome of each region kind: its name label and its splash.
struct RegionWelcome {
    // A pointer to member needs no screen to build the table entry; nameLabelFor applies it to its
    // own instance.
    eng::Node* LoadingScreen::*label;
    const char* splash;
};

// The label and the splash come out of one switch, so a new region kind needs just one new case
// here to get both.
RegionWelcome welcomeFor(RegionType::Type type) {
    using L = LoadingScreen;
    switch (type) {
        case RegionType::Fraust: return {&L::_fraustNameLbl, "FraustWelcome"};
        case RegionType::Kabuzan: return {&L::_kabuzanNameLbl, "KabuzanWelcome"};
        case RegionType::Dekku: return {&L::_dekkuNameLbl, "NaajxemWelcome"};
        case RegionType::Kuu: return {&L::_kuuNameLbl, "FogsSplash"};
        case RegionType::Cascaides: return {&L::_cascaidesNameLbl, "CaskaidsSplash"};
        case RegionType::Everflect: return {&L::_everflectNameLbl, "EverflectSplash"};
        case RegionType::NongShah: return {&L::_nongShahNameLbl, "FortNembo"};
        case RegionType::Fogs: return {&L::_fogsNameLbl, "FogsSplash"};
        case RegionType::Endwilde: return {&L::_endwildeNameLbl, "EndwildeSplash"};
        // The Great Sea shows Kuu's label; its own stays hidden.
        case RegionType::TheGreatSea: return {&L::_kuuNameLbl, "FogsSplash"};
        // The main region and its two corridors are distinct kinds but welcome the player in the
        // same way.
        case RegionType::TheLongFlame:
        case RegionType::TheLongFlameWestCorridor:
        case RegionType::TheLongFlameEastCorridor: return {&L::_longFlameNameLbl, "LongFlameSplash"};
        case RegionType::NONE: break;
    }
    // Reached for NONE: there is no label to show, but the splash is still a real layout name, so
    // splashLayoutFor never returns null.
    return {nullptr, "FogsSplash"};
}

}  // namespace

// The list is built on the first call and then shared by reference.
const std::vector<std::string>& LoadingScreen::proTipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {"ProTip_PuzzleType_1",    "ProTip_PuzzleType_2",     "ProTip_PuzzleType_8",
                                         "ProTip_Alvertist_1",     "ProTip_CultureDekku_1",   "ProTip_CultureFraust_1",
                                         "ProTip_CultureKabuzan_1"};
        // Adds ProTip_ElementCombo_1 to ProTip_ElementCombo_9. With the 7 names above and the 12
        // below, the list holds 28, which must stay equal to PRO_TIP_COUNT.
        for (int i = 1; i <= 9; ++i) list.push_back("ProTip_ElementCombo_" + std::to_string(i));
        for (const char* name : {"ProTip_LandDekku_1", "ProTip_LandDekku_2", "ProTip_LandFraust_1", "ProTip_LandFraust_2",
                                 "ProTip_LandKabuzan_1", "ProTip_LandKabuzan_2", "ProTip_Market_1",
                                 "ProTip_PrimaryElements", "ProTip_Random_1", "ProTip_Random_2",
                                 "ProTip_SecondaryElements", "ProTip_RotateVsFlip"})
            list.push_back(name);
        return list;
    }();
    return names;
}

const char* LoadingScreen::splashLayoutFor(RegionType::Type type) { return welcomeFor(type).splash; }

// Anything neither pure blue nor pure red starts in Dekku, including an element that has not been
// set.
RegionType::Type LoadingScreen::startingRegionFor(const Element& element) {
    if (element.isPureBlue()) return RegionType::Fraust;
    if (element.isPureRed()) return RegionType::Kabuzan;
    return RegionType::Dekku;
}

Rand48& LoadingScreen::tipGenerator() {
    static Rand48 generator;
    return generator;
}

// Null has two causes: the kind has no label, or the layout did not bind it.
eng::Node* LoadingScreen::nameLabelFor(RegionType::Type type) const {
    const RegionWelcome welcome = welcomeFor(type);
    return welcome.label ? this->*welcome.label : nullptr;
}

// Includes the Great Sea label, which nameLabelFor never picks, so that showRegionSplash hides it
// with the others.
std::vector<eng::Node*> LoadingScreen::regionNameLabels() const {
    return {_fraustNameLbl, _kabuzanNameLbl, _everflectNameLbl, _longFlameNameLbl, _kuuNameLbl,     _fogsNameLbl,
            _greatSeaNameLbl, _dekkuNameLbl, _nongShahNameLbl, _cascaidesNameLbl, _endwildeNameLbl};
}

// --- scenes ---

LoadingScreen* LoadingScreen::makeScene(eng::Scene*& scene) {
    // The scene leaves through the reference and the screen through the return value, so the
    // caller can still fill in the fields that load reads later.
    scene = eng::Scene::create();
    LoadingScreen* screen = readLayout<LoadingScreen>();
    if (!screen) {
        // The work and the routing still run from a bare screen.
        eng::log("LoadingScreen: the layout could not be read; the screen shows nothing while it works");
        screen = kit::createAutoreleased<LoadingScreen>();
    }
    scene->addChild(screen);
    return screen;
}

eng::Scene* LoadingScreen::sceneAndStartNewGame(std::string name, Element element, int gender) {
    _mode = NEW_GAME;
    // The element already decides the region: a pure blue one gives Fraust, and so later
    // FraustWelcome and the Fraust label.
    _regionType = startingRegionFor(element);
    eng::Scene* scene = nullptr;
    LoadingScreen* screen = makeScene(scene);
    screen->_name = std::move(name);
    screen->_element = element;
    screen->_gender = gender;
    return scene;
}

eng::Scene* LoadingScreen::sceneAndLoadSavedGame(int slot) {
    // The region is not known yet; load takes it from the saved world once the slot has been read.
    _mode = LOAD_SAVED_GAME;
    eng::Scene* scene = nullptr;
    LoadingScreen* screen = makeScene(scene);
    screen->_slot = slot;
    return scene;
}

eng::Scene* LoadingScreen::sceneAndSwitchBetweenRegions(GameManager* manager) {
    _mode = SWITCH_REGION;
    setGameManager(manager);
    // The target region is looked up now, while the move itself waits for load. Without a hub or a
    // world map the region is NONE.
    _regionType = manager && manager->getWorldMap()
                      ? manager->getWorldMap()->getRegionTypeByKey(manager->getTargetRegionKey())
                      : RegionType::NONE;
    eng::Scene* scene = nullptr;
    makeScene(scene);
    return scene;
}

// --- entering and leaving ---

void LoadingScreen::onEnter() {
    eng::Layer::onEnter();
    setTouchMode(TouchMode::OneByOne);
    // Touches stay off until announceRegion turns them on, so a tap during the loading cannot
    // start the hand-over.
    setTouchEnabled(false);
    scheduleUpdate();
    for (eng::Node* hidden : {_tapAnywhereLblParent, _nowEnteringRegionParent})
        if (hidden) hidden->setVisible(false);
    // The cover sits far above everything else so that its fades hide the whole screen. These
    // orders must be set before the first tip is drawn, because the tip copies its order from
    // _zOrderRefForProTip.
    const std::pair<eng::Node*, int> zOrders[] = {{_loadingIcon, 0},       {_zOrderRefForProTip, 1},
                                                  {_centerRoot, 2},        {_nowEnteringRegionParent, 3},
                                                  {_tapAnywhereLblParent, 4}, {_blackCover, 1001}};
    for (const auto& [node, z] : zOrders)
        if (node) node->setLocalZOrder(z);
    // Moves the tip background 6 points down, for example from y 100 to y 94. It has to happen
    // before the tip is drawn, since the tip takes over this position.
    if (_proTipBg && ZelbarUtilities::getAspectRatio() == 2)
        _proTipBg->setPosition(_proTipBg->getPosition() - eng::Vec2(0, WIDE_SCREEN_TIP_DROP));
    if (_loadingLbl) _loadingLbl->enableShadow(eng::Size(1, -1), 0.9f, 2);
    // Must be filled before the next call, which draws nothing from an empty list.
    _proTipNames = proTipNames();
    // Loaded now but kept hidden; showFirstTip reveals it.
    displayRandomProTip(true);
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(LoadingScreen::onUpdateLoadingScreen),
                                                        Notifications::UPDATE_LOADING_SCREEN);
    fadeIn();
}

void LoadingScreen::update(float) {
    // FMOD needs regular updates to keep its events moving, and this screen supplies them while it
    // is running.
    if (AudioManager* audio = AudioStatic::manager()) audio->updateFmod();
}

void LoadingScreen::onExit() {
    eng::Layer::onExit();
    // The phase timers call back into this screen through a raw pointer, so none may remain once
    // it has left.
    unscheduleAllTimers();
    stopAllActions();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    auto* cache = eng::TextureCache::getInstance();
    for (const char* image : LOADING_IMAGES) cache->removeTextureForKey(image);
}

// --- tips ---

void LoadingScreen::displayRandomProTip(bool hidden) {
    // The pointer is cleared at once because the early returns below would otherwise leave it on a
    // removed node.
    if (_proTip) {
        _proTip->removeFromParent();
        _proTip = nullptr;
    }
    if (_proTipNames.empty()) return;
    Rand48& generator = tipGenerator();
    // Reseeded from the clock in milliseconds before each draw: 12.5 seconds gives the seed 12500.
    // Two draws within the same millisecond therefore pick the same tip.
    generator.seed48From(long(ZelbarTime::getSeconds() * 1000));
    // The remainder keeps the index inside the list: a draw of 57 with 28 names gives 1, which is
    // ProTip_PuzzleType_2.
    const int index = int(generator.nextLong() % long(_proTipNames.size()));
    _proTipName = _proTipNames[size_t(index)];
    eng::Node* tip = SpriteLoader::loadLayout(_proTipName + LAYOUT_FILE_EXTENSION);
    // After a failed read _proTip stays null while _proTipName still holds the name that was
    // tried.
    if (!tip) {
        eng::log("LoadingScreen: the tip %s could not be read", _proTipName.c_str());
        return;
    }
    _proTip = tip;
    addChild(tip, _zOrderRefForProTip ? _zOrderRefForProTip->getLocalZOrder() : 1);
    if (_proTipBg) {
        tip->setPosition(_proTipBg->getPosition());
        // The child with tag 0 gives the tip's size, and the background is resized to fit it,
        // since tips can differ in size.
        if (eng::Node* frame = tip->getChildByTag(0)) _proTipBg->setContentSize(frame->getContentSize());
    }
    tip->setVisible(!hidden);
    // The first child under tag 1 is formatted if it is a bitmap font label; a tip laid out
    // otherwise is shown as it was read.
    if (eng::Node* text = tip->getChildByTag(1)) {
        const auto& children = text->getChildren();
        if (!children.empty())
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(children.front())) TextFormatting::formatBitmapLabel(label);
    }
}

void LoadingScreen::onUpdateLoadingScreen(eng::Ref*) {
    displayRandomProTip(false);
    // A sender working inside load holds up the main loop, so the new tip would not appear until
    // the work ended; drawing a frame here shows it straight away.
    eng::Director::getInstance()->drawScene();
}
