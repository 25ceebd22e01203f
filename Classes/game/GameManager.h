// The hub of one running game. So far only what the board input, the scrolls and the puzzle
// overlays need of it: the current puzzle, the player and the toolbox it owns, the forwarding of
// drawings and held pieces to the toolbox over a copy of the board, the scrolls switched on and
// off, the per-frame update and the party code. Creating a game, walking the map, launching
// puzzles and saving grow here with the hub's own work.
#pragma once

#include "frame/grid/ZelbarTile.h"
#include "frame/kit/SingleInstance.h"

class Drawing;
class Player;
class Puzzle;
class PuzzleToolbox;
class TetrisPiece;
namespace eng {
class Ref;
struct Vec2;
}  // namespace eng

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

    // --- board input forwarding ---
    // The toolbox matches the drawing over the board, at the player's board cell.
    void validateDrawing(Drawing* drawing);
    void sketchTile(Drawing* drawing, int column, int row, const eng::Vec2& point, float scale);
    void updateTetrisPieceHover(TetrisPiece* piece);
    void displayPieceInSlot(int slot);
    void hideAllPieces();
    void displayAllPieces();

    // Each frame of an in-game screen.
    void update(float dt);
    // 2 when the player's powers hold red, else 1 when they hold yellow, else 0.
    int getPartyComposition() const;

    // The current puzzle's tiles as the hit tests take them; empty without a puzzle.
    ZelbarTileGrid copyOfBoard() const;

    // "Scroll On" and "Scroll Off" (a capsule of the scroll) go to the toolbox.
    void onScrollOn(eng::Ref* capsule);
    void onScrollOff(eng::Ref* capsule);

private:
    class ScrollRelay;

    ScrollRelay* _scrollRelay = nullptr;  // owned; the notification centre's receiver
    Player* _player = nullptr;
    PuzzleToolbox* _toolbox = nullptr;
    Puzzle* _currentPuzzle = nullptr;
};
