// Diagnostic live-object counters; only diagnostics read them.
#pragma once

class Debug {
public:
    // Raised by game-object constructors, lowered by their destructors; reset at launch.
    static int NB_GAME_OBJECTS;
    // A second counter moved only by Element.
    static int NB_TESTED;
};
