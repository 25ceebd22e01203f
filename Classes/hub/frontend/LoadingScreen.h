// The loading screen between the front end and the game, and between two regions. So far only
// the scene function the game hub calls; the screen itself grows here with its own work.
#pragma once

namespace eng {
class Scene;
}
class GameManager;

class LoadingScreen {
public:
    enum Mode { NEW_GAME = 0, LOAD_SAVED_GAME = 1, SWITCH_REGION = 2 };

    // A new scene holding the screen in region-switch mode for the hub; null until the screen
    // is built.
    static eng::Scene* sceneAndSwitchBetweenRegions(GameManager* manager);
    static void setGameManager(GameManager* manager) { _manager = manager; }
    static GameManager* _manager;
    static int _mode;
};
