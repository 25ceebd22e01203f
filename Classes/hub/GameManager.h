// The hub of one running game. It owns the world map, the player, the current and the previous
// puzzle, the toolbox of the player's colour and the haven data, and it carries out everything
// that changes the player's place in the world: walking on the map, crossing region borders,
// returning to a remembered place or to the last haven, launching, restarting and generating
// puzzles, and writing the whole game into its save slot. One at a time
// (GameManager::_instance, set by the constructor and cleared by the destructor).
//
// The board input reaches it for the current puzzle's board and the toolbox; a hub over given
// parts and no world (the second constructor) serves the board input's tests.
//
// Files: GameManager.cpp (life, forwarding to the toolbox), GameManagerWalking.cpp (taps, steps,
// walks, end-of-movement triggers), GameManagerTravel.cpp (borders, teleports, havens),
// GameManagerPuzzles.cpp (the launch table, restart, generation), GameManagerSave.cpp,
// GameManagerAbilities.cpp (the dormant abilities' offers at a spire).
#pragma once

#include "game/save/GameSaves.h"

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/kit/SingleInstance.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleType.h"
#include "game/abilities/Ability.h"
#include "world/WorldTile.h"

namespace eng {
class Node;
}
class Drawing;
class Element;
class Haven;
class Player;
class PlayerAbilities;
class Puzzle;
class PuzzleDifficulty;
class PuzzleToolbox;
class TetrisPiece;
class WorldMap;

class GameManager : public eng::Ref {
public:
    GF_SINGLE_INSTANCE(GameManager);

    // Why the map is being left.
    enum ExitReason {
        NO_EXIT = 0,
        REGION_BORDER = 1,
        RETURN_TO_REMEMBERED_PLACE = 2,
        PUZZLE_OR_SCAVENGE = 3,
        VILLAGE = 4,
        HAVEN = 5,
        STORY_TRIGGER = 6
    };

    // Step timing: a step into what leaves the map, an ordinary step, and the stretch of a
    // step east or west (the 56-point column pitch over the 34-point row pitch).
    static constexpr float EXIT_STEP_SECONDS = 0.15f;
    static constexpr float WALK_STEP_SECONDS = 0.12f;
    static constexpr float HORIZONTAL_STEP_FACTOR = 1.6470588f;
    // A lifted touch farther than this from the walk's destination stops the walk.
    static constexpr float CANCEL_WALK_DISTANCE = 2.0f;
    // The player node stands this far right of its cell's corner.
    static constexpr float PLAYER_NODE_OFFSET_X = 28;
    static constexpr float CAMERA_FOCAL_OFFSET_Y = 17;
    static constexpr float SCENE_FADE_SECONDS = 0.3f;
    // The new player's starting values (the block reader overwrites them for a loaded game).
    static constexpr int START_ENDURANCE = 0, START_KNOWLEDGE = 2, START_LEVEL = 1;
    static constexpr int PUZZLE_START_BACKUP = 0, PUZZLE_RESTART_BACKUP = 1;

    // A new game with the name, colour and gender; for a loaded game the save image is read
    // first and the values are ignored.
    GameManager(const std::string& name, const Element* element, bool isMale);
    // A hub over given parts, with no world: owns all three (the puzzle by its reference); any
    // may be null.
    GameManager(Player* player, PuzzleToolbox* toolbox, Puzzle* currentPuzzle);
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    void update(float dt);

    // --- map walking ---
    void movePlayerToTile(WorldTile* tile);
    void cancelPlayerMovement(ZelbarGridPosition cell);
    void movePlayerToMapPosition(ZelbarGridPosition cell, float duration);
    void movePlayerAlongPath();
    void onPlayerReachMapPosition();
    void onPlayerReachEndOfPath();
    void checkEndOfMovementMapTriggers();
    void setPlayerMapPosition(ZelbarGridPosition cell, bool centreCamera);
    void addPlayerNodeToWorldMap();
    void updatePlayerNodeMapPosition();
    WorldTile* getCurrentMapTile() const;
    // Where the player node stands for a cell.
    static eng::Vec2 playerPointForCell(ZelbarGridPosition cell);
    // How long a step from one cell to the next takes.
    static float stepDuration(ZelbarGridPosition from, ZelbarGridPosition to, float duration);

    // --- leaving the map ---
    void crossRegionBorder(ZelbarEnums::directions direction);
    void switchToNextRegion();
    void launchRegionLoadingScreen();
    void teleportToSavedGlobalPosition();
    void teleportToLastVisitedHaven(bool rememberHere);
    void scavengeCurrentTile();
    void visitHaven(WorldTile::HavenTypes type);

    // --- puzzles ---
    void launchPuzzleFromMap();
    void launchStoryPuzzle(Puzzle* puzzle);
    void launchPuzzle(Puzzle* puzzle);
    void launchPuzzle(PuzzleType::Type type, float seed, PuzzleDifficulty* difficulty);
    // The puzzle of a kind, as the launch table makes it (the shrine from the tile under the player).
    Puzzle* createPuzzle(PuzzleType::Type type, int seed, PuzzleDifficulty* difficulty) const;
    void restartCurrentPuzzle();
    void generatePuzzle();
    void startTimer();
    float getTimeLeft() const;
    bool isPlayerAtEntrance() const;

    // --- board input, forwarded to the toolbox ---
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

    // --- abilities (dormant: the player's set is empty in a normal game) ---
    bool evaluateAbilityAvailability(Ability* ability) const;
    void refreshAbilityPurchaseAvailability();
    // Refreshes, then shows the current haven's spire list: the player's ability display node.
    eng::Node* initAbilitiesDisplayFromList();
    std::vector<Ability::TYPE> getSpirelist(WorldTile::HavenTypes type) const;

    // --- saving ---
    // Writes the game into the loaded slot; false (logged) when the slot's files were not written.
    bool updateAllSaveData(bool force);
    // The same save in two halves (GameSaves::startWriteToSaveSlot): every block gathered and the
    // files handed to the save writer now, the outcome taken (and logged) by the finish.
    GameSaves::PendingSave startSavingAllData(bool force);
    static bool finishSavingAllData(const GameSaves::PendingSave& save);

    // 2 with red unlocked, else 1 with yellow, else 0.
    int getPartyComposition() const;

    // --- values ---
    WorldMap* getWorldMap() const { return _worldMap; }
    Player* getPlayer() const { return _player; }
    PuzzleToolbox* getToolbox() const { return _toolbox; }
    // Takes ownership (the tests' toolboxes; the game makes its own from the colour).
    void replaceToolbox(PuzzleToolbox* toolbox);
    Haven* getHaven() const { return _haven; }
    Puzzle* getCurrentPuzzle() const { return _currentPuzzle; }
    Puzzle* getPreviousPuzzle() const { return _previousPuzzle; }
    int getExitReason() const { return exitReason; }
    bool isMoving() const { return _moving; }
    bool isWalkingAlongPath() const { return _walkingAlongPath; }
    bool isExitPending() const { return _exitPending; }
    const std::vector<ZelbarGridPosition>& getWalkPath() const { return _walkPath; }
    ZelbarGridPosition getTargetRegionKey() const { return _targetRegionKey; }
    ZelbarEnums::directions getBorderDirection() const { return _borderDirection; }

    // Set by a double tap on the map while the exit reason is 3; the puzzle scene reads and clears it.
    bool skipStartOverlay = false;
    int exitReason = NO_EXIT;

private:
    void createPlayer(const std::string& name, const Element* element, bool isMale);
    void observeScrolls();
    void stepTowardsExit(WorldTile* tile, ExitReason reason);
    void finishMovement();
    void placePlayerNodeOnItsCell();
    void replacePuzzle(Puzzle* puzzle);

    Puzzle* _currentPuzzle = nullptr;   // owned (retained)
    Puzzle* _previousPuzzle = nullptr;  // owned (retained)
    WorldMap* _worldMap = nullptr;      // owned
    Player* _player = nullptr;          // owned
    PuzzleToolbox* _toolbox = nullptr;  // owned
    Haven* _haven = nullptr;            // owned
    PlayerAbilities* _abilities = nullptr;  // the player's
    ZelbarGridPosition _targetRegionKey{0, 0};
    ZelbarEnums::directions _borderDirection = ZelbarEnums::NO_DIRECTION;
    std::vector<ZelbarGridPosition> _walkPath;  // the destination first, the next step last
    bool _moving = false;
    bool _walkingAlongPath = false;
    bool _exitPending = false;
};
