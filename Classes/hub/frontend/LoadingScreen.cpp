// The loading screen's scene functions.
#include "hub/frontend/LoadingScreen.h"

#include "frame/kit/SingleInstance.h"

GF_STATE_DEFINE(LoadingScreen, _manager, nullptr);
GF_STATE_DEFINE(LoadingScreen, _mode, LoadingScreen::NEW_GAME);

eng::Scene* LoadingScreen::sceneAndSwitchBetweenRegions(GameManager* manager) {
    _mode = SWITCH_REGION;
    setGameManager(manager);
    return nullptr;
}
