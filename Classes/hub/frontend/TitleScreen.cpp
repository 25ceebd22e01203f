// The title screen: the sound loader's poll and join, and the routing.
#include "hub/frontend/TitleScreen.h"

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/save/GameSaves.h"
#include "hub/frontend/FrontEndLinks.h"
#include "hub/frontend/LoadingScreen.h"
#include "hub/frontend/NewGameStart.h"
#include "hub/frontend/SaveSlotScreen.h"

// Holds the title until the sound system is ready, then picks where the game goes first. scene()
// stores its two arguments in shared state, and onEnter starts loading sound and sprites in the
// background. update polls for the sound, joins its thread and calls route once, which records the
// slot to use before it replaces the scene. Sprite loading is not waited for here.
GF_STATE_DEFINE(TitleScreen, _forceNewGame, false);
GF_STATE_DEFINE(TitleScreen, _muteOnStart, false);

eng::Scene* TitleScreen::scene(bool forceNewGame, bool muteOnStart) {
    _forceNewGame = forceNewGame;
    _muteOnStart = muteOnStart;
    eng::Scene* scene = eng::Scene::create();
    if (TitleScreen* screen = readLayout<TitleScreen>()) {
        scene->addChild(screen);
    } else {
        // The routing still runs from a bare screen.
        eng::log("TitleScreen: the layout could not be read; the title shows no art");
        scene->addChild(kit::createAutoreleased<TitleScreen>());
    }
    return scene;
}

void TitleScreen::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
    AudioStatic::initSoundAsync();
    SpriteLoader::loadSpritesAsync();
}

void TitleScreen::onExit() {
    eng::Layer::onExit();
    unscheduleUpdate();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

void TitleScreen::update(float) {
    // The loader is polled each frame rather than joined at once, so the title keeps drawing while
    // sound loads.
    if (!_waitingForSound || !AudioStatic::isSoundInitialized) return;
    AudioStatic::joinLoadingThread();
    // Cleared before routing so that later frames cannot join the thread or route a second time.
    _waitingForSound = false;
    route();
}

// With slot 1 recorded and present, one save in total loads it directly, while two or more open
// the slot screen. If the recorded slot is gone but one save remains, the slot screen opens, and
// with no saves a new game starts.
TitleScreen::Route TitleScreen::chooseRoute(bool forceNewGame) {
    if (forceNewGame) return Route::NEW_GAME;
    const int last = GameSaves::getRecordedLastSlot();
    const int games = GameSaves::getNumExistingSaveSlots();
    if (last != GameSaves::NO_SLOT && GameSaves::doesSaveSlotExist(last))
        return games > 1 ? Route::SAVE_SLOTS : Route::LOAD_LAST_SLOT;
    return games > 0 ? Route::SAVE_SLOTS : Route::NEW_GAME;
}

void TitleScreen::route() {
    // Must come before the switch: without a director, NewGameStart would skip the intro.
    FrontEndLinks::makeStoryDirector();
    switch (chooseRoute(_forceNewGame)) {
        case Route::SAVE_SLOTS:
            ZelbarUtilities::replaceSceneWith(SaveSlotScreen::scene(), SAVE_SLOT_FADE_SECONDS, false);
            return;
        case Route::LOAD_LAST_SLOT: {
            const int slot = GameSaves::getRecordedLastSlot();
            GameSaves::isNewGame = false;
            GameSaves::slotLoaded = slot;
            ZelbarUtilities::replaceSceneWith(LoadingScreen::sceneAndLoadSavedGame(slot), 0, false);
            return;
        }
        case Route::NEW_GAME:
            GameSaves::isNewGame = true;
            GameSaves::slotLoaded = 0;
            if (AudioManager* audio = AudioStatic::manager()) audio->selectMusic(AudioManager::STANDARD, 0);
            NewGameStart::playIntroThenElementSelection(NEW_GAME_FADE_SECONDS);
            return;
    }
}
