// Temporary title scene so the launch runs end to end before the front end exists.
#include "hub/frontend/TitleScreen.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

eng::Scene* TitleScreen::scene(bool, bool) {
    eng::log("TitleScreen not built yet: showing an empty scene");
    return eng::Scene::create();
}
