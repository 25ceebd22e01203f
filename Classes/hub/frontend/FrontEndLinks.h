// What the front end reaches above its own floor, handed in once at launch: the story director's
// life (made and ended by the title and save-slot screens) and the in-game scenes' class-level hub
// pointers and flags (set when a game is built, cleared when one ends). Also the build switches
// the front end reads, repeated from the launch's list with the same values (a test may turn one on).
#pragma once

#include <functional>

class GameManager;

namespace FrontEndSwitches {
inline bool SKIP_INTRO = false;
inline bool UNLOCK_ALL_STARTING_ELEMENTS = false;
inline bool PRINT_TEXTURE_CACHE = false;
}  // namespace FrontEndSwitches

struct FrontEndLinks {
    // Creates the story director when none exists.
    static inline std::function<void()> createStoryDirector;
    // Ends the story director (the next create makes a fresh one).
    static inline std::function<void()> destroyStoryDirector;
    // Gives every in-game scene the hub it shows (null when the game ends).
    static inline std::function<void(GameManager*)> setSceneManagers;
    // Resets the map scene's class-level flags for the next game.
    static inline std::function<void()> resetSceneStatics;

    // Each runs its link when one is set.
    static void makeStoryDirector();
    static void endStoryDirector();
    static void giveScenesTheHub(GameManager* hub);
    static void resetScenes();
    static void clear();  // tests
};
