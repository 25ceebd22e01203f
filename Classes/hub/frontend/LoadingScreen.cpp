// The loading screen's scene functions.
#include "hub/frontend/LoadingScreen.h"

eng::Scene* LoadingScreen::sceneAndSwitchBetweenRegions(GameManager* manager) {
    _mode = SWITCH_REGION;
    setGameManager(manager);
    return nullptr;
}
