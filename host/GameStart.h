// The one place where the host hands over to the game once the engine is prepared.
#pragma once

#include <string>

struct HostOptions;

// Runs the game's launch (search paths, design resolution, first scene) on the prepared director,
// then opens the screen the options ask for. Answers what could not be shown (empty: all was).
std::string startGame(const HostOptions& options);
// Ends the game before the engine is torn down: joins the sound loader if it is still running.
void stopGame();
