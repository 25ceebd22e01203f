// The script's saving and loading, until the title and save-slot screens exist: a running game
// of the parts built so far (the player with the inventory, the progress flags, the world), saved
// into a slot in the game hub's order and built again from a slot as a loaded game builds itself.
#pragma once

namespace ScriptedGame {

// Saves the running game into the slot; a new blue game starts first when none is running.
// Logs "******* GAME SAVED *******", or why the game was not saved.
bool save(int slot);
// Ends the running game and builds one from the slot's save.
bool load(int slot);
// Ends the running game (before the engine goes).
void end();

}  // namespace ScriptedGame
