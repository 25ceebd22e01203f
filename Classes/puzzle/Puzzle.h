// One puzzle: the 9 x 7 board of tiles, the creatures, components and projectiles on it, its
// seed and difficulty, its turn limit, its switches and gates, and its outcome. The base of every
// puzzle kind; kinds derive from it as a shared (virtual) base and override its virtual
// operations. The game hub owns the current puzzle; the puzzle controller drives it.
//
// Files: Puzzle.cpp (set-up, generation, life), PuzzleTurns.cpp (turn handling, switches,
// ending), PuzzleBoardQueries.cpp (what kinds, creatures and items ask of the board),
// PuzzleEffects.cpp (item and ability effects), PuzzleCreatures.cpp (creatures, projectiles and
// their random placement).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarCapsule.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/AuthoredPuzzle.h"
#include "puzzle/PuzzleTile.h"
#include "frame/vocabulary/PuzzleType.h"
#include "game/items/Item.h"
#include "puzzle/PuzzleOutcome.h"
#include "puzzle/PuzzleTileGrid.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/PuzzleComponent.h"
#include "puzzle/creatures/PuzzleCreature.h"
#include "puzzle/creatures/PuzzleProjectile.h"
#include "puzzle/popins/PuzzlePopInManager.h"

class Player;
class PuzzleDifficulty;
class PuzzleTile;
class SplasherGolem;

class Puzzle : public eng::Ref {
public:
    static constexpr int RANDOM_SEED = -1;     // a seed drawn from the clock at set-up
    static constexpr int NO_TURN_LIMIT = -1;
    static constexpr int TURNS_BEFORE_SETUP = -1;
    static constexpr int NO_HOUSES_AT_START = -1;  // what getHousesLost answers then
    static constexpr int START_ROW_DRAW_MAX = 2;   // the default start is in rows 0..2
    // A tile's depth base: 21 in row 0, 3 less for each row up.
    static constexpr int BOTTOM_ROW_DEPTH = 21;
    static constexpr int DEPTH_PER_ROW = 3;
    // The golem turn waits this share of the longest creature move before it may end.
    static constexpr float CREATURE_MOVE_WAIT_SHARE = 0.25f;

    struct Switch {
        ZelbarGridPosition cell;
        bool lit = false;
    };

    Puzzle();
    ~Puzzle() override;

    // --- set-up (called by the kinds' constructors) ---
    void createRandomPuzzle(int seed, PuzzleDifficulty* difficulty);
    void createAuthoredPuzzle(AuthoredPuzzle::Type layout, int seed);
    void setPlayerStartSpot(int column, int row);
    // The difficulty stays the caller's, except one the puzzle makes for itself.
    void setDifficulty(PuzzleDifficulty* difficulty);
    // A difficulty made for this puzzle (a kind's clone or replacement): the puzzle's from now
    // on and freed with it. Every one it made lives as long as the puzzle, since tiles and
    // creatures keep the one they were made with.
    void adoptDifficulty(PuzzleDifficulty* made);
    // The same, but the puzzle goes on playing the difficulty it has.
    void keepDifficulty(PuzzleDifficulty* made);
    void setPuzzleType(PuzzleType::Type type) { _kind = type; }
    void setDescription(const std::string& text) { _description = text; }
    void setTurnLimit(int limit) { _turnLimit = limit; }
    void setSpecialReward(Item* item);

    // Builds the board: once, before the scene shows it. The progress flags (StateManager) decide
    // the mini tutorial and whether creatures come (they always come to the first village);
    // without a running game there is no mini tutorial.
    void generate();

    // --- virtual operations (kinds override them) ---
    // A fresh copy with the same seed and difficulty, for a restart; none in the base.
    virtual Puzzle* cloneAsNew() { return nullptr; }
    virtual Puzzle* createSequentialPuzzle() { return nullptr; }
    virtual int getTurnsRemaining();
    virtual void checkPuzzleEndCondition() {}
    virtual void solvePuzzle();
    virtual void retreatFromPuzzle();
    virtual void animatePuzzleAtEnd(Player* player) {}
    virtual bool winsPuzzleOnExitFromStart() { return false; }
    virtual void pause();
    virtual void unpause();
    virtual bool hasTimer() { return false; }
    virtual bool hasTurnCountdown();
    virtual void closeAllGates();
    virtual void animatePuzzleAtStart(Player* player) {}
    virtual bool hasEntranceVisuals() { return true; }
    virtual bool usePuzzleFrameZOrderHack() { return false; }
    virtual Item* getSpecialReward();
    virtual void initPlayerStartingSpot();
    virtual void addAdditionalElements() {}
    virtual void postTileGeneration() {}
    virtual void generateGolems() {}
    virtual void onPlayerTurnEnded() {}
    virtual void onPhaseStarted() {}
    virtual void onSwitchActivated(int index) {}
    virtual void onAllSwitchesActivated();
    virtual void updateFish(ZelbarGridPosition cell) {}
    virtual void onEntranceReached() {}
    virtual void onGoalReached() {}
    virtual void endPuzzle(bool notify);

    // --- turns and the ending ---
    void endPlayerTurn();
    void onTurnStarted();
    void update(float dt);
    // Only the first defeat counts.
    void defeatPlayer(PuzzleOutcome::CauseOfDefeat cause);
    void calculateOpenPaths(ZelbarGridPosition from);
    void addCreatureToPuzzle(PuzzleCreature* creature, ZelbarGridPosition cell);
    void addComponent(PuzzleComponent* component);
    void onSpawnSplasherProjectile(ZelbarCapsule<SplasherGolem*>* capsule);
    void openAllGates();
    void checkSwitchActivation();
    // The joint rule for every tile, after a board change.
    void updateTileJoints();

    // --- random creature placement (the kinds' generateGolems) ---
    void generateGolemsRandomly(int count, const std::vector<ZelbarGridPosition>& excluded);
    void generateGolemsRandomly(int count);
    void generateGhostsRandomly(int count, const std::vector<ZelbarGridPosition>& excluded);

    // --- item and ability effects (plain draws, not the reproducible chain) ---
    void balanceTile(int column, int row, bool rocks, bool houses);
    void onBalanceCrystalUsed(ZelbarGridPosition center);
    void onFreshWindsUsed();
    void onTsunamiWaveUsed();
    void freezeAllCreatures(int turns);
    // An empty list stuns every creature.
    void stunCreatures(int turns, const std::vector<ZelbarGridPosition>& cells);

    // --- board queries ---
    // Null, with a log line, outside the board (the player may stand in column -1).
    PuzzleTile* getTileAt(int column, int row) const;
    PuzzleTile* getTileAt(ZelbarGridPosition cell) const;
    static bool isPositionOnGrid(ZelbarGridPosition cell);
    static ZelbarGridPosition constrainPositionToGrid(ZelbarGridPosition cell);
    bool isTileWalkableAt(ZelbarGridPosition cell) const;
    bool isTileUnstableAt(ZelbarGridPosition cell) const;
    bool isUnstableGolemAt(ZelbarGridPosition cell) const;
    int getNumInstabilitiesAroundPlayer(ZelbarGridPosition cell) const;
    PuzzleCreature* getCreatureAtPosition(ZelbarGridPosition cell) const;
    int numTiles(PuzzleTile::Type type) const;
    int getNumRocks() const { return numTiles(PuzzleTile::ROCKS); }
    std::vector<PuzzleTile*> getTilesOfType(PuzzleTile::Type type) const;
    static std::vector<ZelbarGridPosition> getGridPositionsOfType(PuzzleTile::Type type,
                                                                  const PuzzleTileGrid& board);
    std::vector<ZelbarGridPosition> getRockPositionsOnGrid() const;
    // Neighbours in the order up, right, down, left; only those of `type` unless it is 0.
    std::vector<PuzzleTile*> getAdjacentTiles(ZelbarGridPosition cell, PuzzleTile::Type type) const;
    std::vector<PuzzleTile*> getAdjacentTiles(const PuzzleTile* tile, PuzzleTile::Type type) const;
    std::vector<PuzzleTile*> getOpenTilesAroundPlayer(ZelbarGridPosition cell) const;
    std::vector<ZelbarGridPosition> getExitPositions_Grid() const;
    std::vector<eng::Vec2> getExitPositions() const;
    std::vector<ZelbarGridPosition> getGridPositionsOccupiedByGolems() const;
    std::vector<ZelbarGridPosition> getPositionsOnGridAvailableForTeleportation(ZelbarGridPosition cell) const;
    std::vector<ZelbarGridPosition> getPlayerTileAndAdjacent() const;
    static std::vector<ZelbarGridPosition> getCentralGrid();
    static bool isPositionListedInVector(int column, int row, const std::vector<ZelbarGridPosition>& cells);
    static bool isTileWater(const PuzzleTile* tile);
    void setItemAtTilePosition(int column, int row, int itemType, int power);
    void clearStartingSpot();

    // --- plain accessors ---
    PuzzleDifficulty* getDifficulty();  // an all-zero one is made when there is none
    const std::string& getDescription() const { return _description; }
    bool doesDifficultyMatterForXp() const;
    int getHousesLost() const;
    int getHousesAtStart() const { return _housesAtStart; }
    // The player's board cell; column -1 is the entrance column.
    ZelbarGridPosition getPlayerPosition() const { return _playerPosition; }
    void setPlayerPosition(ZelbarGridPosition cell) { _playerPosition = cell; }
    ZelbarGridPosition getPlayerStartSpot() const { return _playerStartSpot; }
    bool isPlayerStartSpotSet() const { return _playerStartSpotSet; }
    int getSeed() const { return _seed; }
    int getTurnLimit() const { return _turnLimit; }
    int getTurnsTaken() const { return _turnsTaken; }
    PuzzleType::Type getPuzzleType() const { return _kind; }
    AuthoredPuzzle::Type getAuthoredPuzzleType() const { return _authoredLayout; }
    // The end overlay's line for a solved puzzle, as the kind wrote it ("" when it wrote none).
    const std::string& getOutcomeMessage() const { return outcomeMessage; }
    PuzzleOutcome& getOutcome() { return _outcome; }
    const PuzzleOutcome& getOutcome() const { return _outcome; }
    bool isDefeated() const { return _defeated; }
    bool hasEnded() const { return _ended; }
    bool areCreaturesMoving() const { return _creaturesMoving; }
    PuzzleTileGrid& getTiles() { return _tiles; }
    // The same tiles as the grid searches (Pathfinder) take them.
    const ZelbarTileGrid& getSearchGrid() const { return _searchGrid; }
    const PuzzleTileGrid& getTiles() const { return _tiles; }
    eng::Node* getBoardNode() const { return _boardNode.get(); }
    PuzzleTurnManager* getTurnManager() const { return _turnManager.get(); }
    PuzzlePopInManager* getPopInManager() const { return _popInManager.get(); }
    // The creatures on the board (a dead one leaves this list; the puzzle keeps it alive).
    const std::vector<PuzzleCreature*>& getCreatures() const { return _creatures; }
    std::vector<PuzzleComponent*> getComponents() const;
    std::vector<PuzzleProjectile*> getProjectiles() const;
    const std::vector<Switch>& getSwitches() const { return _switches; }
    // Whether the kind shows Rocks as walls (shrine, tower and ruin kinds).
    bool showsRocksAsWalls() const;

protected:
    std::string outcomeMessage;

private:
    // notification handlers
    void handleTurnStarted(eng::Ref*);
    void handlePhaseStarted(eng::Ref*);
    void handleSpawnSplasherProjectile(eng::Ref* capsule);
    void handleGoalReached(eng::Ref*);
    void handleEntranceReached(eng::Ref*);

    // generation steps
    void registerForNotifications();
    void setupRandomChainAndTurns();
    void createEmptyBoard();
    void fillBoard();
    void recordSwitches();
    void addMiniTutorialIfDue();
    void putTilesOnBoardNode();
    void finishGeneration();

    // turns
    void startCreatureTurn();
    void startComponentTurn();
    void endTurnIfDone();
    void onCreaturesStoppedMoving(float);
    void updateProjectiles(float dt);
    bool isComponentTurnFinished();
    void toggleGates(bool open);

    void releaseBoard();

    PuzzleTileGrid _tiles;          // owned
    ZelbarTileGrid _searchGrid;     // the same tiles, as the grid searches see them
    int _housesAtStart = NO_HOUSES_AT_START;
    int _seed = RANDOM_SEED;
    int _turnLimit = NO_TURN_LIMIT;
    int _turnsTaken = TURNS_BEFORE_SETUP;
    std::string _description = "error";
    PuzzleType::Type _kind = PuzzleType::NO_PUZZLE;
    AuthoredPuzzle::Type _authoredLayout = AuthoredPuzzle::RANDOM;
    PuzzleDifficulty* _difficulty = nullptr;
    std::vector<std::unique_ptr<PuzzleDifficulty>> _madeDifficulties;  // freed after the holders below
    kit::RefHolder<Item> _specialReward;
    kit::RefHolder<PuzzleTurnManager> _turnManager;
    kit::RefHolder<PuzzlePopInManager> _popInManager;
    kit::RefHolder<eng::Node> _boardNode;
    std::vector<PuzzleCreature*> _creatures;  // the live list the creatures share
    std::vector<kit::RefHolder<PuzzleCreature>> _creaturesHeld;  // every creature that joined
    std::vector<kit::RefHolder<PuzzleComponent>> _components;
    std::vector<std::unique_ptr<PuzzleProjectile>> _projectiles;
    PuzzleOutcome _outcome;
    ZelbarGridPosition _playerStartSpot{-1, -1};
    bool _playerStartSpotSet = false;
    ZelbarGridPosition _playerPosition{0, 0};
    bool _defeated = false;
    bool _ended = false;
    bool _creaturesMoving = false;
    std::vector<Switch> _switches;
};
