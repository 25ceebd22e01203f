// The title screen (temporary stand-in until the front end is built: an empty scene).
#pragma once

namespace eng {
class Scene;
}

class TitleScreen {
public:
    // The title scene; forceNewGame skips the saved slots, muteOnStart starts silent.
    static eng::Scene* scene(bool forceNewGame, bool muteOnStart);
};
