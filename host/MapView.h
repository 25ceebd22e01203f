// The host's map view (--map): a new game's map scene, until the title screen leads there.
#pragma once

// Starts a new blue game (saved into slot 0) and replaces the running scene with its map.
bool showNewGameMap();
// Starts a new blue game the same way and opens the haven screen of haven `type` (1..12).
bool showNewGameHaven(int type);
// Ends that game (before the engine is torn down).
void closeMapView();
