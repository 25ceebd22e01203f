// The one place where the host hands over to the game once the engine is prepared.
#pragma once

struct HostOptions;

// Runs the game's launch (search paths, design resolution, first scene) on the prepared director.
void startGame(const HostOptions& options);
