// The base of the region kinds: what every kind shares. A region object lives for the whole
// game; its 50 x 50 tiles and display nodes exist only while it is the current region, built
// by generateRegion (from its saved text, from an authored tile map, or from the kind's rule)
// and dropped by clearRegionMap.
//
// Generation, the state text and the tile map legend: Region.cpp and RegionStateText.cpp;
// havens, villages and quest ruins: RegionLocations.cpp; the ground, the border frame, the
// border names and buttons and the labels (node work): RegionDecor.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/Element.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "world/RegionType.h"
#include "world/effects/RegionFlavorEffectManager.h"
#include "world/WorldTile.h"

namespace eng {
class LabelTTF;
class Node;
}  // namespace eng
class Camera;
class PuzzleDifficulty;

class Region {
public:
    static constexpr int SIZE = 50;  // rows and columns
    static constexpr int CELLS = SIZE * SIZE;
    // A saved state text longer than this is damaged: the kind, ":", one tile string of at most
    // MAX_TILE_STRING_BYTES per cell (a real one is under 200) and the line feed, with a margin.
    static constexpr size_t MAX_TILE_STRING_BYTES = 256;
    static constexpr size_t MAX_SAVED_TEXT_BYTES = size_t(CELLS) * MAX_TILE_STRING_BYTES + 64;

    // A scattered ground piece and the offset it was placed with.
    struct ScatteredPiece {
        kit::RefHolder<eng::Node> node;
        eng::Vec2 offset;
    };

    // A haven of the kind's table: (row, column) and its type.
    struct HavenEntry {
        int row, col;
        WorldTile::HavenTypes type;
    };

    // Where a new region's seeds come from: srand48(source + 50 row + column) before each tile.
    // By default the frame clock (microseconds of frame time), so a scripted run replays.
    using SeedSource = std::function<long()>;
    static void setSeedSource(SeedSource source);
    static long currentSeedBase();
    // The loading screen is refreshed after this many seconds of the game's clock (ZelbarTime)
    // during a long generation.
    static constexpr long PROGRESS_INTERVAL_SECONDS = 10;

    explicit Region(ZelbarGridPosition key);
    virtual ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    static std::string typeToString(RegionType::Type type);
    static RegionType::Type stringToType(const std::string& name);

    // --- generation and life ---
    void generateRegion(const std::string& savedText);
    void clearRegionMap();
    // Steps the clouds or gusts; what the camera cannot see is hidden.
    void updateEffects(float dt, const Camera* camera) { _flavor.update(dt, camera); }
    const RegionFlavorEffectManager& getFlavorEffects() const { return _flavor; }
    std::string regionStateToString() const;
    // The tile strings of a state text's tile part, brackets removed.
    static std::vector<std::string> parseRegionStateIntoTiles(const std::string& tilePart);
    // The tile strings of a whole state text, or an empty list (logged) when it does not hold
    // exactly one string per cell.
    static std::vector<std::string> readSavedTileStrings(const std::string& savedText);

    // --- tiles ---
    static bool isPositionOnGrid(const ZelbarGridPosition& pos);
    WorldTile* getTileAt(const ZelbarGridPosition& pos) const;
    WorldTile* getTileAt(int row, int col) const;
    void changeTile(const ZelbarGridPosition& pos, WorldTile::TileType type);
    void revealNearbyTiles(const ZelbarGridPosition& pos, const Camera* camera);
    void setPaths(const ZelbarGridPosition& pos);
    void calculateOpenPaths(const ZelbarGridPosition& pos);
    std::vector<ZelbarGridPosition> reverseShortestPath(int fromRow, int fromCol, int toRow, int toCol);
    bool isAPath(int fromRow, int fromCol, int toRow, int toCol);
    ZelbarEnums::directions getBorderTouched(const eng::Vec2& point) const;
    std::vector<ZelbarTile*> getNearestWorldTilesToPointOnBorder(ZelbarEnums::directions side,
                                                                const eng::Vec2& point, int count) const;
    // The grid the path finder walks ([row][column]).
    const ZelbarTileGrid& getTileGrid() const { return _grid; }

    // --- havens ---
    ZelbarGridPosition getHavenPos(WorldTile::HavenTypes type) const;
    WorldTile* getHavenTile(WorldTile::HavenTypes type) const;
    bool containsHaven(WorldTile::HavenTypes type) const;
    WorldTile::HavenTypes getHavenTypeAt(const ZelbarGridPosition& pos) const;
    WorldTile::HavenTypes checkIfHavenFromHavenPositions(int row, int col) const;
    bool checkIfNextToHaven(int row, int col) const;
    bool checkIfStartingPuzzle(int row, int col) const;
    bool checkIfMountain(int row, int col) const;

    // --- villages and quest ruins ---
    std::vector<ZelbarGridPosition> getVillagePositions();
    std::vector<ZelbarGridPosition> getQuestRuinPositions();
    void solveAllVillages();
    void unsolveAllVillages();
    void solveAllQuestRuins();
    void unsolveAllQuestRuins();
    ZelbarGridPosition getClosestVillagePosition(const ZelbarGridPosition& pos);
    WorldTile* getClosestVillageTile(const ZelbarGridPosition& pos);
    void cacheTileLocation(WorldTile::TileType type, const ZelbarGridPosition& pos);
    void cacheAllTileLocations();

    // --- border names and buttons ---
    void setRegionBordersText(RegionType::Type north, RegionType::Type east, RegionType::Type south,
                              RegionType::Type west);
    static std::string formatRegionBorderString(RegionType::Type neighbour);
    void updateBorderNameAndButtonPositions(const eng::Vec2& point);
    eng::Node* getButtonForRegionBorder(ZelbarEnums::directions side) const;
    eng::Node* getBorderNameNode(ZelbarEnums::directions side) const;
    eng::LabelTTF* getBorderLabel(ZelbarEnums::directions side) const;
    void touchRegionButton(ZelbarEnums::directions side, bool pressed);
    void untouchRegionButtons();
    void animateRegionButton(ZelbarEnums::directions side);
    void stopAnimatingRegionButton(ZelbarEnums::directions side);
    void stopAnimatingRegionButtons();
    ZelbarEnums::directions getTouchedBorderDirection() const { return _touchedBorderDirection; }

    // --- the void outbreak (no caller yet) ---
    static constexpr float OUTBREAK_VOID_SHARE = 0.3f;
    // Lists every cell whose map value is not 0.
    void readVoidOutbreakTileMap(const int* map);
    // Each listed tile gets void and turns Elemental.
    void triggerVoidOutbreak();
    const std::vector<ZelbarGridPosition>& getVoidOutbreakCells() const { return _voidOutbreakCells; }

    // --- labels ---
    static constexpr float DEFAULT_LABEL_FONT_SIZE = 30;
    void addMapLabel(const std::string& text, float fontSize, const ZelbarGridPosition& cell, const eng::Vec2& offset,
                     float rotation);
    void addMapLabel(const std::string& text, const ZelbarGridPosition& cell, const eng::Vec2& offset,
                     float rotation);

    // --- what the kinds fill in ---
    virtual ZelbarGridPosition getShrinePosition() const { return ZelbarGridPosition(-1, -1); }
    // Ground textures and cliffs scattered under the tiles (generation does not call it).
    virtual void generateRegionBackgroundElements();
    virtual void createMapLabels() {}
    // Drifting clouds in the base.
    virtual void createFlavorEffects();
    // The authored map (2,500 ids) or null.
    virtual const int* getTileMap() { return nullptr; }
    virtual PuzzleDifficulty* generatePuzzleDifficulty(int row, int col, WorldTile::TileType type,
                                                       const Element& element, bool outFlag);
    virtual PuzzleDifficulty* generateScavengeDifficulty(int row, int col, WorldTile::TileType type,
                                                         const Element& element, PuzzleDifficulty* puzzle,
                                                         bool outFlag, const int* tileMap);
    virtual WorldTile* generateWorldTile(int row, int col, float x, float y) = 0;

    WorldTile* generateWorldTileFromTileMap(int row, int col, const int* map);

    // --- data ---
    RegionType::Type getType() const { return _type; }
    const ZelbarGridPosition& getKey() const { return _key; }
    const ZelbarGridPosition& getStartCell() const { return _startCell; }
    eng::Node* getRootNode() const { return _rootNode.get(); }
    bool areLocationsPending() const { return _locationsPending; }
    const std::vector<HavenEntry>& getHavens() const { return _havens; }
    const std::vector<std::vector<ScatteredPiece>>& getBackgroundTextures() const { return _backgroundTextures; }
    const std::vector<std::vector<ScatteredPiece>>& getCliffTextures() const { return _cliffTextures; }
    // Whether the last generation came from the saved text (false: fresh, or the text was damaged).
    bool wasReadFromSavedText() const { return _readFromSavedText; }

    // The z-order of a tile's display node from its draw class and row.
    static int displayZOrder(const WorldTile& tile, int row);

protected:
    RegionFlavorEffectManager _flavor;  // the clouds or gusts over the tiles
    ZelbarGridPosition _startCell;
    RegionType::Type _type = RegionType::NONE;
    int _centreRow = 0, _centreCol = 0;
    bool _mapDebug;
    std::vector<HavenEntry> _havens;
    std::vector<ZelbarGridPosition> _mountains, _startingPuzzles;  // nothing fills them

private:
    void buildTiles(const std::vector<std::string>& savedTiles);
    void addTilesToRoot();
    void createTerrainBackground();
    void createBorderFrame();
    void createBorderNamesAndButtons();
    void uncacheTextures();
    void setVillagesSolved(bool solved);
    void setQuestRuinsSolved(bool solved);
    WorldTile::TileType shrineTypeFor(const PuzzleDifficulty* difficulty, WorldTile::TileType mapType) const;
    static int borderIndex(ZelbarEnums::directions side);

    bool _locationsPending = true;
    ZelbarEnums::directions _touchedBorderDirection = ZelbarEnums::NO_DIRECTION;
    ZelbarGridPosition _key;
    std::vector<std::vector<WorldTile*>> _tiles;  // [row][column], owned
    ZelbarTileGrid _grid;                         // the same tiles for the path finder
    kit::RefHolder<eng::Node> _rootNode;
    std::vector<ZelbarGridPosition> _villages, _questRuins;
    std::vector<ZelbarGridPosition> _voidOutbreakCells;
    std::vector<std::vector<ScatteredPiece>> _backgroundTextures, _cliffTextures;
    kit::RefHolder<eng::Node> _backgroundParent, _cliffParent;
    static constexpr int BORDER_SIDES = 4;  // north, east, south, west
    kit::RefHolder<eng::Node> _borderNames[BORDER_SIDES];
    kit::RefHolder<eng::LabelTTF> _borderLabels[BORDER_SIDES];
    kit::RefHolder<eng::Node> _borderButtons[BORDER_SIDES];
    bool _readFromSavedText = false;
};
