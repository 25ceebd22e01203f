// The hub of one running game. So far what the board input, the scrolls and the puzzle
// controller need of it: the current and previous puzzle, the player and the toolbox it owns,
// the forwarding of drawings and held pieces to the toolbox over a copy of the board, the
// scrolls switched on and off, and the puzzle side of launching, restarting, generating and
// timing puzzles. Creating a game, walking the map, launching from the map, the return to a
// haven and saving grow here with the hub's own work; until then those entry points say in the
// log that they are not built.
#pragma once

#include "frame/grid/ZelbarTile.h"
#include "frame/kit/SingleInstance.h"

class Drawing;
class Player;
class WorldMap;
class WorldTile;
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

    // Why the map is being left (read by the map scene and the loading screen).
    enum ExitReason { NO_EXIT = 0, REGION_BORDER = 1, REMEMBERED_PLACE = 2, PUZZLE = 3, VILLAGE = 4, HAVEN = 5,
                      STORY_TRIGGER = 6 };
    // Inventory backups: 0 when a puzzle is launched, 1 when it is generated (a restart's).
    static constexpr int LAUNCH_BACKUP = 0;
    static constexpr int GENERATION_BACKUP = 1;

    // Owns all three (a puzzle by its reference); any may be null.
    GameManager(Player* player, PuzzleToolbox* toolbox, Puzzle* currentPuzzle);
    virtual ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    Player* getPlayer() const { return _player; }
    PuzzleToolbox* getToolbox() const { return _toolbox; }
    Puzzle* getCurrentPuzzle() const { return _currentPuzzle; }
    Puzzle* getPreviousPuzzle() const { return _previousPuzzle; }
    WorldMap* getWorldMap() const { return _worldMap; }
    int getExitReason() const { return _exitReason; }

    // Each frame on in-game screens: the player, then the sound engine.
    void update(float dt);

    // --- puzzles ---
    // The given puzzle (the hub takes its reference) becomes the current one.
    void launchPuzzle(Puzzle* puzzle);
    // A fresh copy of the current puzzle, after one more restart and with the generation's
    // inventory and no spoils.
    void restartCurrentPuzzle();
    // Builds the current puzzle's board and puts the player at its start.
    void generatePuzzle();
    // Both need a timed current puzzle; otherwise a failed check (and 0 seconds left).
    void startTimer();
    int getTimeLeft() const;

    // --- the world side of a finished puzzle ---
    virtual WorldTile* getCurrentMapTile();
    virtual void launchPuzzleFromMap();
    virtual void teleportToLastVisitedHaven(bool rememberHere);
    virtual void updateAllSaveData(bool force);

    // --- board input forwarding ---
    // The toolbox matches the drawing over the board, at the player's board cell.
    void validateDrawing(Drawing* drawing);
    void sketchTile(Drawing* drawing, int column, int row, const eng::Vec2& point, float scale);
    void updateTetrisPieceHover(TetrisPiece* piece);
    void displayPieceInSlot(int slot);
    void hideAllPieces();
    void displayAllPieces();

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
    Puzzle* _previousPuzzle = nullptr;
    WorldMap* _worldMap = nullptr;  // not yet built by the hub
    int _exitReason = NO_EXIT;
};
