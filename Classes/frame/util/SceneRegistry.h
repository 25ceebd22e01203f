// The table behind ZelbarUtilities::replaceScene: each screen registers the factory of its
// scene under its ZelbarEnums::SceneName when it is built, so the frame needs no screen header.
#pragma once

#include <functional>

#include "frame/values/ZelbarEnums.h"

namespace eng {
class Scene;
}

class SceneRegistry {
public:
    // Builds the scene (autoreleased), given what the screen needs itself (e.g. the game hub).
    using Factory = std::function<eng::Scene*()>;

    static void setFactory(ZelbarEnums::SceneName name, Factory factory);  // empty clears it
    static bool hasFactory(ZelbarEnums::SceneName name);
    // The new scene, or null when the name has no screen yet.
    static eng::Scene* create(ZelbarEnums::SceneName name);
    static void clear();  // tests
};
