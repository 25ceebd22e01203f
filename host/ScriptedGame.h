// The script's saving and loading, until the title and save-slot screens exist: a running game
// of the parts built so far (the player with the inventory, the progress flags, the world), saved
// into a slot in the game hub's order and built again from a slot as a loaded game builds itself.
#pragma once

#include <string>

namespace ScriptedGame {

// Saves the running game (the map view's when it runs) into the slot; a new blue game starts
// first when none is running, but only into a slot that holds no save. Logs "******* GAME SAVED *******", or why the game was not saved;
// false when the slot's files were not written.
bool save(int slot);
// Loads the slot, then ends the running game and builds one from the save (the map view's game
// is rebuilt on its map). False, the running game untouched, when the slot does not load.
bool load(int slot);
// The running game's player leaves the map over the border in that direction ("north", "east",
// "south", "west"), as a tap beside the border does: the map's exit, then the loading screen.
// False (logged) without a game on its map.
bool cross(const std::string& direction);
// Ends the running game (before the engine goes).
void end();

}  // namespace ScriptedGame
