// The hub of one running game. So far only what the puzzle overlays ask of it: the player, the
// toolbox and the current puzzle it owns, showing the toolbox's pieces, its per-frame update
// and the party code. Creating a game, walking the map, launching puzzles and saving grow here
// with the hub's own work.
#pragma once

#include "frame/kit/SingleInstance.h"

class Player;
class Puzzle;
class PuzzleToolbox;

class GameManager {
public:
    GF_SINGLE_INSTANCE(GameManager);

    // Owns all three (a puzzle by its reference); any may be null.
    GameManager(Player* player, PuzzleToolbox* toolbox, Puzzle* currentPuzzle);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    Player* getPlayer() const { return _player; }
    PuzzleToolbox* getToolbox() const { return _toolbox; }
    Puzzle* getCurrentPuzzle() const { return _currentPuzzle; }

    void displayPieceInSlot(int slot);
    void hideAllPieces();
    void displayAllPieces();

    // Each frame of an in-game screen.
    void update();
    // 2 when the player's powers hold red, else 1 when they hold yellow, else 0.
    int getPartyComposition() const;

private:
    Player* _player = nullptr;
    PuzzleToolbox* _toolbox = nullptr;
    Puzzle* _currentPuzzle = nullptr;
};
