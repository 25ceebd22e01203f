// The front end's links upward: each runs when the launch has set it, and does nothing otherwise.
#include "hub/frontend/FrontEndLinks.h"

void FrontEndLinks::makeStoryDirector() {
    if (createStoryDirector) createStoryDirector();
}

void FrontEndLinks::endStoryDirector() {
    if (destroyStoryDirector) destroyStoryDirector();
}

void FrontEndLinks::giveScenesTheHub(GameManager* hub) {
    if (setSceneManagers) setSceneManagers(hub);
}

void FrontEndLinks::resetScenes() {
    if (resetSceneStatics) resetSceneStatics();
}

void FrontEndLinks::clear() {
    createStoryDirector = nullptr;
    destroyStoryDirector = nullptr;
    setSceneManagers = nullptr;
    resetSceneStatics = nullptr;
}
