// The host's map view (--map): a new game's map scene, until the title screen leads there.
#pragma once

#include <string>

class GameManager;

// Starts a new blue game (saved into slot 0) and replaces the running scene with its map.
bool showNewGameMap();
// Starts a new blue game the same way and opens the haven screen of haven `type` (1..12).
bool showNewGameHaven(int type);
// The rooms --room opens.
bool isHavenRoomName(const std::string& room);
// Starts a new blue game the same way and opens that room ("library" or "meditation") of
// haven `type`, whose back button leads to the haven's screen.
bool showNewGameRoom(const std::string& room, int type);
// Ends that game (before the engine is torn down).
void closeMapView();
// Whether a map view's game runs (the script's save and load then act on it).
bool isMapGameRunning();
// Saves the map view's game into the slot, which it saves into from then on; false (logged, the
// slot in use unchanged) when the slot's files were not written.
bool saveMapGame(int slot);
// The same for any running hub (the front end's game too).
bool saveGameInto(GameManager* game, int slot);
// Replaces the map view's game with the one the save image now holds (just loaded from `slot`)
// and shows its map; in a --haven view, the loaded game enters that haven again.
void showLoadedGameMap();
