// The save-slot screen. So far only the scene function the map scene's quit calls; the screen
// itself grows here with its own work.
#pragma once

namespace eng {
class Scene;
}

class SaveSlotScreen {
public:
    // A new scene holding the screen; null until the screen is built.
    static eng::Scene* scene();
};
