// The loading screen's scene functions.
#include "game/LoadingScreen.h"

eng::Scene* LoadingScreen::sceneAndSwitchBetweenRegions(GameManager* manager) {
    _mode = SWITCH_REGION;
    setGameManager(manager);
    return nullptr;
}
