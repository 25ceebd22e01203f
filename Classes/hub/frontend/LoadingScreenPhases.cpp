// The loading screen's timed phases: fade in, the tip, the work of its mode, fade out, the region
// welcome, the tap, and the hand-over to the game's next scene.
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/SceneRegistry.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "hub/frontend/FrontEndLinks.h"
#include "hub/frontend/LoadingScreen.h"
#include "hub/frontend/SaveSlotScreen.h"
#include "puzzle/kinds/TutorialPuzzle.h"
#include "story/StoryDirectorInterface.h"
#include "world/WorldMap.h"
#include "world/WorldTile.h"

namespace {

// Runs the loading screen as a chain in which each phase does its part and then schedules the next
// on a one-shot timer. From fadeIn it takes about 1.3 seconds to reach load, which does the work
// of the mode in one blocking call; the cover then closes, the splash is put in place behind it,
// and the cover opens on the region's welcome. There the chain stops until a tap, after which
// routeOn picks the next scene by mode. A slot that cannot be loaded breaks the chain early and
// leads back to the save slots.
constexpr const char* REVEAL_TIMELINE = "RevealRegion";
constexpr float POST_FADE_PAUSE = 0.1f;

// Running actions are stopped before the opacity is set, or an earlier fade could overwrite the
// starting value. A null node is skipped.
void fadeNode(eng::Node* node, float seconds, uint8_t from, uint8_t to) {
    if (!node) return;
    node->stopAllActions();
    node->setOpacity(from);
    node->runAction(eng::FadeTo::create(seconds, to));
}

void addShadow(eng::Node* node, float offset) {
    // The cast gives null both for a null node and for one that is not a TTF label, so either is
    // passed over. An offset of 2 puts the shadow at (2, -2).
    if (auto* label = dynamic_cast<eng::LabelTTF*>(node)) label->enableShadow(eng::Size(offset, -offset), 0.9f, 2);
}

}  // namespace

void LoadingScreen::after(float seconds, const char* key, void (LoadingScreen::*step)()) {
    // Each caller passes its own key, so timers that wait at the same time, such as the two set in
    // announceRegion, stay separate.
    scheduleOnce([this, step](float) { (this->*step)(); }, seconds, key);
}

void LoadingScreen::fadeCover(float seconds, uint8_t opacity) {
    if (!_blackCover) return;
    _blackCover->setVisible(true);
    _blackCover->stopAllActions();
    // Unlike fadeNode this starts from the current opacity, so a caller that needs a certain
    // starting point sets it first, as fadeIn does.
    _blackCover->runAction(eng::FadeTo::create(seconds, opacity));
}

void LoadingScreen::fadeIn() {
    if (_blackCover) _blackCover->setOpacity(255);
    fadeCover(FADE_SECONDS, 0);
    after(FADE_SECONDS, "LoadingScreen.fadeIn", &LoadingScreen::fadeInTipBackground);
}

void LoadingScreen::fadeInTipBackground() {
    // The timer and the fade last equally long, so the end value is set here in case the fade's
    // last step has not run yet.
    if (_blackCover) _blackCover->setOpacity(0);
    scheduleOnce([this](float) { fadeNode(_proTipBg, TIP_FADE_SECONDS, 0, 255); }, POST_FADE_PAUSE,
                 "LoadingScreen.tipBackground");
    // Counted from the same moment as the timer above: the background fades from 0.1 to 0.35
    // seconds, and the tip follows at 0.45.
    after(POST_FADE_PAUSE + TIP_STEP_SECONDS, "LoadingScreen.firstTip", &LoadingScreen::showFirstTip);
}

void LoadingScreen::showFirstTip() {
    if (_proTip) _proTip->setVisible(true);
    fadeNode(_proTipBg, TIP_FADE_SECONDS, 255, 0);
    // The fade needs 0.25 seconds and load waits 0.35, so the background is gone before the
    // blocking work stops the animation.
    after(TIP_STEP_SECONDS, "LoadingScreen.load", &LoadingScreen::load);
}

void LoadingScreen::load() {
    // Starts the tile timers from zero so that the figures printed in fadeOut belong to this load.
    WorldTile::resetLoadTimeTrackers();
    _loadStartTime = ZelbarTime::getSeconds();
    if (_proTipBg) _proTipBg->setVisible(false);
    switch (_mode) {
        case NEW_GAME:
            // The hub goes into the class-level pointer, so it outlives this screen. Any gender
            // but 0 counts as true, including the unset -1.
            _manager = new GameManager(_name, &_element, _gender != 0);
            break;
        case LOAD_SAVED_GAME: {
            eng::log("Loading from save slot %d", _slot);
            if (!GameSaves::loadFromSaveSlot(_slot)) {
                backToSaveSlots();
                // Returning here skips the timer at the end, so no hub is built and no later phase
                // runs.
                return;
            }
            // The slot has been read by now, so the hub is built with a blank name and element
            // rather than new-game details.
            const Element none;
            _manager = new GameManager("", &none, false);
            if (WorldMap* world = _manager->getWorldMap()) _regionType = world->getCurrentRegion();
            break;
        }
        case SWITCH_REGION:
            // The region to welcome was already chosen in sceneAndSwitchBetweenRegions.
            if (_manager) _manager->switchToNextRegion();
            break;
    }
    after(FADE_SECONDS, "LoadingScreen.fadeOut", &LoadingScreen::fadeOut);
}

// No game is built from a slot that could not be loaded: the map would save a blank game over it.
void LoadingScreen::backToSaveSlots() {
    eng::log("The game in slot %d was not loaded; back to the save slots", _slot);
    GameSaves::slotLoaded = GameSaves::NO_SLOT;
    ZelbarUtilities::replaceSceneWith(SaveSlotScreen::scene(), FADE_SECONDS, false);
}

void LoadingScreen::fadeOut() {
    // The total includes the half second between load and this phase: work of 2.0 seconds prints
    // as about 2.5.
    eng::printOut("Total Load Time: %f\n", ZelbarTime::getSeconds() - _loadStartTime);
    eng::printOut("Pure Element Time: %f\n", WorldTile::pureElementLoadTime);
    eng::printOut("Composite Element Time: %f\n", WorldTile::compositeElementLoadTime);
    eng::printOut("FOW Time: %f\n", WorldTile::fowTime);
    eng::printOut("Mountain Time: %f\n", WorldTile::mountainLoadTime);
    eng::printOut("Difficulty String Time: %f\n", WorldTile::difficultyStringTime);
    eng::printOut("Tile String Time: %f\n", WorldTile::tileStringTime);
    WorldTile::resetLoadTimeTrackers();
    // The cover must be opaque before the next phase swaps the loading items for the splash, so
    // that the change is not seen.
    fadeCover(FADE_SECONDS, 255);
    after(FADE_SECONDS, "LoadingScreen.splash", &LoadingScreen::showRegionSplash);
}

void LoadingScreen::showRegionSplash() {
    // The cast gives all entries one type, which the braced list needs in order to compile.
    for (eng::Node* hidden : {_loadingIcon, static_cast<eng::Node*>(_loadingLbl), _logo, _proTip})
        if (hidden) hidden->setVisible(false);
    // RGB565 takes two bytes a pixel and has no alpha channel, which suits a splash that needs no
    // transparency.
    if (eng::Node* splash = SpriteLoader::loadLayout(std::string(splashLayoutFor(_regionType)) + ".layout",
                                                     eng::PixelFormat::RGB565)) {
        if (_regionSplash) {
            splash->setPosition(eng::Vec2(0, 0));
            _regionSplash->addChild(splash);
        }
    }
    for (eng::Node* label : regionNameLabels())
        if (label) label->setVisible(false);
    // This logs and carries on: the player then sees FogsSplash without a region name.
    if (_regionType == RegionType::NONE) eng::log("Assert failed: %s", "Trying to enter an undefined region!");
    _chosenRegionNameLbl = nameLabelFor(_regionType);
    addShadow(_chosenRegionNameLbl, 2);
    after(FADE_SECONDS, "LoadingScreen.welcome", &LoadingScreen::welcome);
}

void LoadingScreen::welcome() {
    eng::playTimeline(this, REVEAL_TIMELINE);
    fadeCover(FADE_SECONDS, 0);
    AudioStatic::startEvent(AudioManager::MX_EnterRegionCelebration);
    after(FADE_SECONDS, "LoadingScreen.announce", &LoadingScreen::announceRegion);
}

void LoadingScreen::announceRegion() {
    if (_blackCover) _blackCover->setOpacity(0);
    // Hidden again after the reveal so that showRegionName can fade it in from zero.
    if (_chosenRegionNameLbl) _chosenRegionNameLbl->setVisible(false);
    setTouchEnabled(true);
    // Taps count from here on, a second before the tap labels begin to appear.
    _waitingForTap = true;
    if (_nowEnteringRegionParent) _nowEnteringRegionParent->setVisible(true);
    fadeNode(_nowEnteringLblBg, TIP_FADE_SECONDS, 0, 255);
    fadeNode(_nowEnteringLbl, TIP_FADE_SECONDS, 0, 255);
    after(0, "LoadingScreen.regionName", &LoadingScreen::showRegionName);
    after(TAP_LABEL_DELAY, "LoadingScreen.tapLabels", &LoadingScreen::showTapLabels);
}

void LoadingScreen::showRegionName() {
    if (!_chosenRegionNameLbl) return;
    _chosenRegionNameLbl->setVisible(true);
    fadeNode(_chosenRegionNameLbl, TIP_FADE_SECONDS, 0, 255);
}

void LoadingScreen::showTapLabels() {
    if (_tapAnywhereLblParent) _tapAnywhereLblParent->setVisible(true);
    fadeNode(_tapAnywhereLbl, FADE_SECONDS, 0, 255);
    fadeNode(_tapAnywhereLblShadow, FADE_SECONDS, 0, 255);
}

// --- the tap ---

bool LoadingScreen::handleTouchBegan(eng::Touch*, eng::Event*) { return _waitingForTap; }

void LoadingScreen::handleTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!_waitingForTap) return;
    const eng::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // Comparing squares avoids a root; the limit is about 11.2 points. A move of (10, 5) gives
    // exactly 125 and is still a tap, while (11, 5) gives 146 and is not.
    if (moved.x * moved.x + moved.y * moved.y > TAP_DISTANCE_SQUARED) return;
    // Cleared before the fade starts, so a second tap during it cannot schedule the routing again.
    _waitingForTap = false;
    setTouchEnabled(false);
    fadeCover(FADE_SECONDS, 255);
    after(FADE_SECONDS, "LoadingScreen.route", &LoadingScreen::routeOn);
}

// --- the hand-over ---

void LoadingScreen::routeOn() {
    // The in-game scenes get their hub before any of them is created below.
    FrontEndLinks::giveScenesTheHub(_manager);
    switch (_mode) {
        case NEW_GAME:
            startTutorial(false);
            return;
        case LOAD_SAVED_GAME:
            // Without a state manager the loaded game goes to the map.
            if (StateManager::_instance && StateManager::_instance->inTutorial) {
                startTutorial(true);
            } else {
                showGameScene(ZelbarEnums::MAP, MAP_FADE_SECONDS, false);
            }
            return;
        case SWITCH_REGION: {
            // Without a hub the reason is NO_EXIT, which falls to the last branch: the map,
            // through a short white fade.
            const int reason = _manager ? _manager->getExitReason() : GameManager::NO_EXIT;
            if (reason == GameManager::REGION_BORDER || reason == GameManager::RETURN_TO_REMEMBERED_PLACE) {
                showGameScene(ZelbarEnums::MAP, MAP_FADE_SECONDS, false);
            } else if (reason == GameManager::HAVEN) {
                showGameScene(ZelbarEnums::HAVEN, WHITE_FADE_SECONDS, true);
            } else {
                showGameScene(ZelbarEnums::MAP, WHITE_FADE_SECONDS, true);
            }
            return;
        }
    }
}

// A new game, or a loaded one still in its tutorial: the hub launches the next tutorial board and
// the tutorial's story event goes with it (a new game may skip it by the build switch); the story
// screens it queues play before the puzzle scene.
void LoadingScreen::startTutorial(bool alwaysTriggerTutorial) {
    // The board is launched before the puzzle scene is requested, on both paths below.
    if (_manager) _manager->launchPuzzle(new TutorialPuzzle());
    StoryDirectorInterface* story = StoryDirectorInterface::_instance;
    if (!story) {
        showGameScene(ZelbarEnums::PUZZLE, TUTORIAL_FADE_SECONDS, false);
        return;
    }
    // With SKIP_INTRO on, a new game leaves out the tutorial event but still goes through the
    // director to the puzzle scene. A loaded game triggers the event whatever the switch says.
    if (alwaysTriggerTutorial || !FrontEndSwitches::SKIP_INTRO) story->triggerStoryEvent(StoryEventNames::TUTORIAL);
    story->triggerStoryEventsThenReplaceScene(ZelbarEnums::PUZZLE, TUTORIAL_FADE_SECONDS, false);
}

void LoadingScreen::showGameScene(int sceneName, float fadeSeconds, bool white) {
    eng::Scene* next = SceneRegistry::create(ZelbarEnums::SceneName(sceneName));
    // The map stands in for a scene that could not be created; the second test avoids asking for
    // the map twice.
    if (!next && sceneName != ZelbarEnums::MAP) {
        eng::log("LoadingScreen: no screen for scene %d yet; the map follows", sceneName);
        next = SceneRegistry::create(ZelbarEnums::MAP);
    }
    // With no map either, nothing is replaced and this screen stays up behind its closed cover.
    if (!next) {
        eng::log("LoadingScreen: there is no map scene to hand over to");
        return;
    }
    const eng::Color3B colour = white ? TELEPORT_TRANSITION_COLOR : eng::Color3B::BLACK;
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(fadeSeconds, next, colour));
}
