// The title screen, the game's first scene: it waits for the sound loader thread, creates the
// story director and routes to the save-slot screen, straight into the last game, or into a new
// game (the intro story, then the element selection). Its layout holds only art.
#pragma once

#include "engine/scene/Scene.h"

class TitleScreen : public eng::Layer {
public:
    static constexpr float SAVE_SLOT_FADE_SECONDS = 0.3f;
    // The intro's fade into the element selection (the slideshow's own fade).
    static constexpr float NEW_GAME_FADE_SECONDS = 2.0f;

    // Where the title goes once the sound is loaded.
    enum class Route { SAVE_SLOTS, LOAD_LAST_SLOT, NEW_GAME };

    // Called once at launch with the build switches of the same names.
    static eng::Scene* scene(bool forceNewGame, bool muteOnStart);

    // The route for the slot files as they stand: the slot the general data file names, when it
    // still holds a game, is loaded when it is the only game, else the slots are shown; with no
    // such slot, the slots when any game is saved, else a new game. A forced new game is always
    // a new game.
    static Route chooseRoute(bool forceNewGame);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool isWaitingForSound() const { return _waitingForSound; }

    static bool _forceNewGame;
    static bool _muteOnStart;  // stored, read nowhere

private:
    void route();

    bool _waitingForSound = true;
};
