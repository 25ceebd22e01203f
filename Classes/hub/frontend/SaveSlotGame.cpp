// The save-slot screen's end of a running game, so that another can start.
#include "game/player/DrawOptions.h"
#include "game/save/GameSaves.h"
#include "hub/GameManager.h"
#include "hub/frontend/FrontEndLinks.h"
#include "hub/frontend/LoadingScreen.h"
#include "hub/frontend/SaveSlotScreen.h"

void SaveSlotScreen::destroyGame() {
    // The scenes forget the hub before it goes.
    FrontEndLinks::giveScenesTheHub(nullptr);
    if (LoadingScreen::_manager == GameManager::_instance) LoadingScreen::_manager = nullptr;
    if (GameManager::_instance) GameManager::resetInstance();
    FrontEndLinks::endStoryDirector();
    FrontEndLinks::makeStoryDirector();
    GameSaves::slotLoaded = GameSaves::NO_SLOT;
    GameSaves::clearSaveData();
    FrontEndLinks::resetScenes();
    DrawOptions::taplessSet = false;
}
