// One cell of a region: its kind, the seed of what it launches, the element mix of its puzzle
// and of its scavenge, the haven it holds, whether it is revealed, solved and (towers) open, its
// display node with the look chosen from all that, and the fog that covers it until the player
// comes near. Every change refreshes the cached tile string the region saves.
//
// The rules (queries, the tile string, reveal state) live in WorldTile.cpp and
// WorldTileString.cpp; the node work (looks, fog) in WorldTileLooks.cpp and WorldTileFog.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/PuzzleDifficulty.h"
#include "frame/vocabulary/WorldTileTypes.h"
#include "world/RegionType.h"

namespace eng {
class Node;
}
class Element;
class PuzzleDifficulty;

class WorldTile : public ZelbarTile, public WorldTileTypes {
public:
    // The texts a missing difficulty and a not yet built one are written as.
    static constexpr const char* NO_DIFFICULTY_TEXT = "NULL";
    static constexpr const char* UNSET_TEXT = "ERROR";

    // Takes ownership of both difficulties (either may be null).
    WorldTile(TileType type, float x, float y, int row, int col, unsigned seed, PuzzleDifficulty* puzzle,
              RegionType::Type region, PuzzleDifficulty* scavenge, HavenTypes haven, bool revealed, bool solved,
              bool towerOpen);
    ~WorldTile() override;
    WorldTile(const WorldTile&) = delete;
    WorldTile& operator=(const WorldTile&) = delete;

    // Builds a tile from the inside of its tile string (without the brackets). The string is
    // saved data: a damaged one is logged and read as an Empty unrevealed tile.
    static WorldTile* createTileFromString(const std::string& text, RegionType::Type region, float x, float y,
                                           int row, int col);

    // --- ZelbarTile ---
    bool isWalkable() override;
    void onReachable() override { reachable = true; }
    void onUnreachable() override { reachable = false; }
    void onReached() override { onReachable(); }
    eng::Node* getNode() override { return _displayNode.get(); }

    // --- changes (each refreshes the tile string) ---
    void changeTile(TileType type);
    void setSolved(bool solved);
    void openTower();
    void reveal(bool instant);
    // The tile keeps the replaced difficulty alive until it dies: a running puzzle may still
    // read it.
    void setPuzzleDifficulty(PuzzleDifficulty* difficulty);
    void setScavengeDifficulty(PuzzleDifficulty* difficulty);
    void clearScavengeDifficulty() { setScavengeDifficulty(nullptr); }
    void setVoidDifficulty(float voidShare);

    // --- queries ---
    static bool isPuzzleTile(TileType type);
    static std::string getHavenName(HavenTypes type);
    bool isLandmark() const;
    bool isInteractive() const;
    // The draw class the region turns into a z-order: 2 raised, 1 a tall mix, -1 flat.
    int getZorder() const;
    bool hasElementNeeded(Element* element) const { return true; }
    const std::string& getStateString() const;
    eng::Node* getSprite() const { return _sprite.get(); }
    eng::Node* getFogNode() const { return _fogNode.get(); }
    void printTileInfo() const;
    static std::string tileTypeName(TileType type);

    // Adds the display node and the fog node to the region's root.
    void addNodeToRegion(eng::Node* root);
    // The camera's culling; the fog follows only while the tile is not revealed.
    void setVisible(bool visible);

    TileType getType() const { return _type; }
    unsigned getSeed() const { return _seed; }
    bool isSolved() const { return _solved; }
    bool isRevealed() const { return _revealed; }
    bool isTowerOpen() const { return _towerOpen; }
    HavenTypes getHavenType() const { return _havenType; }
    RegionType::Type getRegionType() const { return _regionType; }
    PuzzleDifficulty* getPuzzleDifficulty() const { return _puzzleDifficulty; }
    PuzzleDifficulty* getScavengeDifficulty() const { return _scavengeDifficulty; }
    const std::string& getPuzzleStateText() const;
    const std::string& getScavengeStateText() const;
    // What the main look was made from, e.g. "WaterMapTile_med2" or "RuinMapTile variant 1",
    // and where it was placed: the seed alone decides both.
    const std::string& getLookName() const { return _lookName; }

    // Diagnostics: where region generation spends its time (seconds).
    static float tileStringTime, difficultyStringTime, mountainLoadTime, fowTime, compositeElementLoadTime,
        pureElementLoadTime;
    static void resetLoadTimeTrackers();

    // Edge filling: the copies outside the grid that fill the margin around a region.
    static std::vector<eng::Vec2> edgeCopyOffsets(int row, int col);

private:
    // Node work: the look of a type, and its pieces.
    eng::Node* loadTileSprite(TileType type, PuzzleDifficulty* difficulty, RegionType::Type region, bool solved);
    eng::Node* loadElementSprite(PuzzleDifficulty* difficulty);
    eng::Node* loadUnpassableVisual(RegionType::Type region);
    eng::Node* loadRuinVisual();
    eng::Node* loadTowerVisual();
    eng::Node* loadHavenVisual();
    eng::Node* loadVillageVisual();
    eng::Node* loadShrineVisual(TileType type);
    eng::Node* loadFenceVisual(TileType type);
    void loadFenceFeature(RegionType::Type region);
    void updateDifficultyVisuals(eng::Node* node, TileType type, PuzzleDifficulty* difficulty);
    void setDifficultySpriteLayers(eng::Node* node, PuzzleDifficulty* difficulty, int majority);
    void addEdgeCopies();
    void loadFogOfWar(int row, int col);
    void fadeDone();
    void placeSprite(eng::Node* sprite);

    // A refresh keeps what the texts are made of at that moment; the texts are written from
    // that when first asked for (a region builds thousands of tiles and saves few of them).
    void refreshStateTexts();
    void refreshSaveString();
    void writeStateTexts() const;
    void writeSaveString() const;
    void remember(const std::string& lookName) { _lookName = lookName; }

    TileType _type;
    bool _towerOpen;
    bool _solved;
    PuzzleDifficulty* _puzzleDifficulty;    // owned
    PuzzleDifficulty* _scavengeDifficulty;  // owned
    std::vector<PuzzleDifficulty*> _replacedDifficulties;  // owned, kept until the tile dies
    unsigned _seed;
    // What the texts are written from, as of the last refresh.
    struct DifficultyState {
        bool present = false;
        PuzzleDifficulty::StateValues values{};
    };
    struct SaveFields {
        int type = 0;
        unsigned seed = 0;
        DifficultyState puzzle, scavenge;
        int haven = 0;
        bool revealed = false, solved = false, towerOpen = false;
    };
    static bool sameState(const DifficultyState& a, const DifficultyState& b);
    static std::string textOf(const DifficultyState& state);
    DifficultyState _puzzleState, _scavengeState;
    SaveFields _saveFields;
    mutable bool _stateTextsWritten = true, _saveStringWritten = true;
    mutable std::string _puzzleStateText = UNSET_TEXT;
    mutable std::string _scavengeStateText = UNSET_TEXT;
    mutable std::string _saveString = UNSET_TEXT;
    kit::RefHolder<eng::Node> _displayNode;
    kit::RefHolder<eng::Node> _sprite;  // a child of the display node
    kit::RefHolder<eng::Node> _fogNode;
    HavenTypes _havenType;
    RegionType::Type _regionType;
    bool _revealed;
    std::string _lookName;
};
