// The map scene's life: building the scene, entering and leaving, each frame, the back key,
// the listeners and the layout bindings.
#include "mapscene/MapScreen.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/MenuItemSprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Check.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/SceneRegistry.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "platform/gestures/PinchGestureRecognizer.h"
#include "platform/gestures/TapGestureRecognizer.h"
#include "hub/PuzzleSidebar.h"
#include "story/GlobalPosition.h"
#include "story/StoryDirectorInterface.h"
#include "world/Region.h"
#include "world/RegionAmbience.h"
#include "world/WorldMap.h"
#include "world/effects/MapQuestIndicator.h"

// Runs the life of the map layer: set-up on entering, the update of each frame and the release on
// leaving. onEnter needs a hub with a world map and a player, then runs its init steps in a fixed
// order, because later steps use nodes that earlier ones put in place. Notifications and layout
// bindings connect buttons and other parts of the game to the layer's methods. The world map is
// borrowed from the hub, so releaseScene only detaches its node. The static fields outlive a
// single screen and carry the tutorial flags from one map visit to the next.
GF_STATE_DEFINE(MapScreen, _manager, nullptr);
GF_STATE_DEFINE(MapScreen, _hasShownTutorial1, false);
GF_STATE_DEFINE(MapScreen, _hasShownTutorial2, false);
GF_STATE_DEFINE(MapScreen, _hasShownTutorial3, false);
GF_STATE_DEFINE(MapScreen, _hasShownObjectivePopup, false);
GF_STATE_DEFINE(MapScreen, _firstTimeLoadingMap, true);

namespace {

constexpr int DOUBLE_TAP_TAPS = 2;

}  // namespace

// Puts the flags back to their starting values but leaves _manager alone, so the hub stays set.
void MapScreen::resetStaticVariables() {
    _hasShownTutorial1 = _hasShownTutorial2 = _hasShownTutorial3 = _hasShownObjectivePopup = false;
    _firstTimeLoadingMap = true;
}

eng::Scene* MapScreen::scene(GameManager* hub) { return screenkit::hubScene<MapScreen>(hub, "MapScreen", "map"); }

void MapScreen::registerScene() { screenkit::registerScene<MapScreen>(ZelbarEnums::MAP); }

// Touches are delivered singly, which matches the handleTouch overrides that each take one touch.
MapScreen::MapScreen() { setTouchMode(TouchMode::OneByOne); }

// releaseScene also settles the entry save; this call covers a screen destroyed without leaving
// the stage.
MapScreen::~MapScreen() { finishEntrySave(); }

void MapScreen::onEnter() {
    eng::Layer::onEnter();
    // On this early return no update is scheduled and no observer is added, so the layer stays on
    // stage but idle.
    if (!_manager || !_manager->getWorldMap() || !_manager->getPlayer()) {
        eng::log("MapScreen: no game hub with a world and a player; nothing to show");
        return;
    }
    // Must come before the init steps: initVisualElements and initAudio use _worldMap without a
    // null test.
    _worldMap = _manager->getWorldMap();
    scheduleUpdate();
    initGestures();
    initVisualElements();
    initListeners();
    initAudio();
    initButtons();
    // Needs initVisualElements to have run, because it measures the zoom widget after
    // refreshZoomWidget.
    initZoomButtonRect();
    startEnterMapSequence();
    _worldMap->setPathfinding(_manager->getPlayer()->getMapPosition());
    if (AudioManager* audio = AudioStatic::manager()) audio->selectMusic(AudioManager::STANDARD, 0);
    initQuestMarkers();
    releaseBorderButtons();
    transitionInTeleportToHavenBtn();
}

// The keypad is turned on here and not in onEnter, so the back key reaches this layer only once
// entering has finished.
void MapScreen::onEnterFinished() {
    eng::Layer::onEnterFinished();
    eng::log("setKeypadEnabled");
    setKeypadEnabled(true);
}

void MapScreen::onExit() {
    eng::Layer::onExit();
    releaseScene();
}

// What leaving the stage undoes: every timer and action, the arrows, the observers, the
// next-to-puzzle parameter and the children (the world map's node goes back to its owner).
void MapScreen::releaseScene() {
    // A map left before its entry save was announced still takes the save's outcome.
    finishEntrySave();
    // Timers and actions stop before anything is dropped, so no delayed sequence step can run on a
    // half-released scene.
    unscheduleAllTimers();
    stopAllActions();
    clearTileAccessIcons();
    // The observers were added with this layer as target; left in place, they would be called on
    // it after it is gone.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    if (_popupGuard) _popupGuard->forget();
    if (AudioManager* audio = AudioStatic::manager()) audio->setNextToPuzzle(false);
    removePathToDesiredDestination();
    _hoveredTile = nullptr;
    // Detaches the world map's node as well, which leaves it free for the next scene to add.
    removeAllChildren();
    _questMarkers.clear();
    // The recognisers and the layout members below are plain pointers to children just removed, so
    // they are cleared rather than left dangling.
    _pinch = nullptr;
    _doubleTap = nullptr;
    _scavengeButton = _teleportToHavenButton = nullptr;
    _mapZoomWidget = _frameUI = _framePieces = nullptr;
}

// The hub is updated before the world map and the quest markers, so those two see the hub's state
// of the same frame.
void MapScreen::update(float dt) {
    eng::Layer::update(dt);
    if (!_manager) return;
    _manager->update(dt);
    if (_worldMap) _worldMap->update(dt);
    for (const auto& marker : _questMarkers) marker->update(dt);
}

// Opens no dialog itself: it posts the notification that initListeners ties to
// showExitConfirmation, so the back key and anything else posting it take the same path.
void MapScreen::onBackKey() {
    AudioStatic::startEvent(AudioManager::FX_Button);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::EXIT_APPLICATION_BUTTON_TAPPED);
}

// --- entering ---

void MapScreen::initGestures() {
    _inputEnabled = true;
    _pinch = gfgesture::PinchGestureRecognizer::create();
    if (_pinch) {
        // Without swallowing, a touch seen by the recogniser still reaches the layer's own touch
        // handlers; the double tap below is set up the same way.
        _pinch->setSwallowsTouches(false);
        _pinch->setHandler([](gfgesture::PinchGestureRecognizer&) {});  // pinching does nothing on the map
        addChild(_pinch);
    }
    _doubleTap = gfgesture::TapGestureRecognizer::create(DOUBLE_TAP_TAPS);
    if (_doubleTap) {
        _doubleTap->setSwallowsTouches(false);
        _doubleTap->setHandler([](gfgesture::TapGestureRecognizer&) {
            // A double tap matters only while the map is being left for a puzzle or a scavenge.
            // The lambda captures nothing, since _manager is static.
            if (_manager && _manager->exitReason == GameManager::PUZZLE_OR_SCAVENGE) _manager->skipStartOverlay = true;
        });
        addChild(_doubleTap);
    }
    setTouchEnabled(true);
}

void MapScreen::initVisualElements() {
    if (eng::Node* mapNode = _worldMap->getMapNode()) {
        // A node can have only one parent, and this one outlives each map scene, so it is detached
        // from any earlier parent before it is added here.
        mapNode->removeFromParent();
        addChild(mapNode, MAP_Z);
    }
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    _sidebar.reset(PuzzleSidebar::createNew(_manager));
    if (_sidebar) {
        addChild(_sidebar.get(), SIDEBAR_Z);
        _sidebar->initMapScreenMode();
        // Insets from the right edge and centres vertically. In a window of 1024 by 768, x is 1024
        // - 480 = 544 and y is (768 - 320) / 2 = 224.
        _sidebar->setPosition(eng::Vec2(window.width - SIDEBAR_RIGHT_INSET, (window.height - SIDEBAR_HEIGHT) / 2));
    }
    initFrameArt();
    _manager->addPlayerNodeToWorldMap();
    // These two nodes come from the layout, so their order is set here to fit around the others:
    // map at -2, frame at 1, zoom widget and sidebar at 2, spotlight at 2000.
    if (_frameUI) _frameUI->setLocalZOrder(FRAME_UI_Z);
    if (_mapZoomWidget) _mapZoomWidget->setLocalZOrder(ZOOM_WIDGET_Z);
    refreshZoomWidget();
    _spotlight.reset(SpriteLoader::loadLayout(SPOTLIGHT_LAYOUT));
    if (_spotlight) {
        // Loaded hidden, so that it is ready when a sequence needs it.
        _spotlight->setVisible(false);
        addChild(_spotlight.get(), SPOTLIGHT_Z);
    }
}

// Every observer has this layer as its target, which lets releaseScene remove them all with one
// call. A listener added here needs no removal of its own.
void MapScreen::initListeners() {
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, GF_OBSERVER(MapScreen::startExitMapSequence), Notifications::START_EXIT_MAP_SEQUENCE);
    center->addObserver(this, GF_OBSERVER(MapScreen::onDebugMenuBtnTapped), Notifications::DEBUG_MENU_BUTTON_TAPPED);
    center->addObserver(this, GF_OBSERVER(MapScreen::onStoryDebugBtnTapped), Notifications::STORY_DEBUG_BUTTON_TAPPED);
    center->addObserver(this, GF_OBSERVER(MapScreen::showQuitConfirmation), Notifications::QUIT_GAME_BUTTON_TAPPED);
    center->addObserver(this, GF_OBSERVER(MapScreen::showExitConfirmation),
                        Notifications::EXIT_APPLICATION_BUTTON_TAPPED);
    center->addObserver(this, GF_OBSERVER(MapScreen::onQuestDescriptionBtnTapped),
                        Notifications::QUEST_DESCRIPTION_BUTTON_TAPPED);
    center->addObserver(this, GF_OBSERVER(MapScreen::onPlayerReachedEndOfMovement),
                        Notifications::PLAYER_REACHED_END_OF_MOVEMENT);
}

void MapScreen::initAudio() {
    AudioManager* audio = AudioStatic::manager();
    // Without an audio manager the region's ambience is not started either.
    if (!audio) return;
    audio->updateFmod();
    RegionAmbience::start(_worldMap->getCurrentRegion());
}

void MapScreen::initButtons() {
    _glow.reset(SpriteLoader::loadLayout(GLOW_LAYOUT));
    if (_glow) {
        _glow->setVisible(false);
        addChild(_glow.get());
    }
    if (_teleportToHavenButton) {
        // Shown only when the saved state names a last haven; with no state manager it stays
        // hidden.
        _teleportToHavenButton->setVisible(StateManager::_instance &&
                                           StateManager::_instance->lastHaven != WorldTile::NO_HAVEN);
        // Noted before onEnter's last step starts the button's transition, so it holds the
        // position given by the layout.
        _teleportButtonHome = _teleportToHavenButton->getPosition();
    }
    _popupGuard.reset(screenkit::PopupGuard::create(this, Notifications::CLOSED_GENERIC_POPUP));
    if (_scavengeButton) _scavengeButton->setVisible(false);
    // Set together with the button's visibility, and also when the layout has no such button, so
    // the flag always starts as hidden.
    _scavengeButtonHidden = true;
}

// Without a widget the rectangle is empty. On 4:3 screens it is the widget's bare box; other
// shapes get a larger one. A box at (100, 20) of 60 by 40 moves to (90, 10) and grows by 1.5 * 10
// to 75 by 55, so it gains 10 on the left and bottom but 5 on the right and top.
void MapScreen::initZoomButtonRect() {
    _zoomButtonRect = _mapZoomWidget ? _mapZoomWidget->getBoundingBox() : eng::Rect();
    if (_mapZoomWidget && ZelbarUtilities::getAspectRatio() != ZelbarUtilities::ASPECT_4_3) {
        _zoomButtonRect.origin = _zoomButtonRect.origin - eng::Vec2(ZOOM_BUTTON_MARGIN, ZOOM_BUTTON_MARGIN);
        _zoomButtonRect.size.width += ZOOM_BUTTON_GROWTH * ZOOM_BUTTON_MARGIN;
        _zoomButtonRect.size.height += ZOOM_BUTTON_GROWTH * ZOOM_BUTTON_MARGIN;
    }
}

void MapScreen::initQuestMarkers() {
    StoryDirectorInterface* story = StoryDirectorInterface::_instance;
    // With no story director there are no markers and no new-quest sound.
    if (!story) return;
    for (GlobalPosition* location : story->getActiveQuestLocations())
        _questMarkers.push_back(std::make_unique<MapQuestIndicator>(location, _worldMap, this));
    if (story->newQuestAvailable) {
        AudioStatic::startEvent(AudioManager::FX_NewObjective);
        // Cleared once the sound has started, so the next map visit does not announce the same
        // quest again.
        story->newQuestAvailable = false;
    }
}

void MapScreen::releaseBorderButtons() {
    // Does nothing when there is no world map or no current region.
    if (Region* region = _worldMap ? _worldMap->getCurrentRegionObject() : nullptr) region->untouchRegionButtons();
}

// --- bindings ---

const layoutbind::Table<MapScreen> MapScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(MapScreen, _scavengeButton),
            GF_LAYOUT_MEMBER(MapScreen, _teleportToHavenButton),
            GF_LAYOUT_MEMBER(MapScreen, _mapZoomWidget),
            GF_LAYOUT_MEMBER(MapScreen, _frameUI),
            GF_LAYOUT_MEMBER(MapScreen, _framePieces),
        },
    .menus =
        {
            {"scavenge:", GF_MENU_HANDLER(MapScreen::onScavengeButtonPressed)},
            {"teleportToHaven:", GF_MENU_HANDLER(MapScreen::onTeleportToHavenButtonPressed)},
            {"toggleZoom", GF_MENU_HANDLER(MapScreen::onZoomButtonPressed)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(MapScreen);

// Fills the node pointers listed in the table's members. A name the layout lacks leaves its
// pointer null, which is why the init steps test these pointers before use.
bool MapScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

// Looks up a button's handler by name in the table's menus. Two keys end in a colon and
// "toggleZoom" does not, so take care to keep each spelling when editing the table.
eng::MenuHandler MapScreen::resolveMenuHandler(eng::Ref* target, const char* name) {
    return layoutbind::menuHandler(*this, target, name, LAYOUT_BINDINGS);
}
