// The world of one running game: an unbounded grid of regions of 50 x 50 tiles. It keeps every
// region object by its key, grows the grid at its edges on demand, knows the current region and
// the haven being entered, owns the map's root node and the camera, forwards the tile and path
// questions to the current region, and writes and reads the current-region and
// current-position save texts. Only the current region has tiles and nodes at any time.
//
// Files: WorldMap.cpp (life, registry and growth, switching), WorldMapKeys.cpp (key texts),
// WorldMapTiles.cpp (tile and path questions, puzzle kinds, move targets),
// WorldMapSave.cpp (save texts and saved border regions), WorldMapAccessIcons.cpp (node work).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/RegionKey.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleType.h"
#include "world/RegionType.h"
#include "world/WorldTile.h"

namespace eng {
class Node;
}
class Camera;
class Element;
class PuzzleDifficulty;
class Region;
class ZelbarTile;

class WorldMap {
public:
    // The start layout's bounds (rows, columns).
    static constexpr int START_MIN_ROW = 0, START_MIN_COL = 0, START_MAX_ROW = 2, START_MAX_COL = 4;
    static constexpr int UNSET_BOUND = -1;
    // A saved region key farther than this from the start layout on either axis is damaged
    // data: growing the world out to it would take without end.
    static constexpr int MAX_SAVED_KEY_COORDINATE = RegionKey::MAX_SAVED_COORDINATE;
    // The camera's world: the 2800 x 1700 region plus a 68-point margin on every side.
    static constexpr float CAMERA_MARGIN = 68;
    static constexpr float CAMERA_WORLD_WIDTH = 2936, CAMERA_WORLD_HEIGHT = 1836;
    // Storms: a tile's danger above this, then a draw above STORM_DRAW_ABOVE.
    static constexpr float STORM_DANGER_ABOVE = 0.25f;
    static constexpr float STORM_DRAW_ABOVE = 0.9f;
    // Access arrows.
    enum AccessIconTag { ACCESS_ICONS_TAG = 0, ACCESS_TINT_TAG = 1 };
    static constexpr int ACCESS_COLOUR_COUNT = 7;
    static constexpr int ACCESS_Z_BASE = 203, ACCESS_Z_PER_ROW = 3;
    static constexpr float ACCESS_ICON_SCALE = 1.25f;

    // Builds the world for the player's colour power: the start layout, then the start region
    // (new game) or the saved one (loaded game).
    explicit WorldMap(const Element* element);
    ~WorldMap();
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;

    eng::Node* getMapNode() const { return _mapNode; }
    Camera* getCamera() const { return _camera; }
    void update(float dt);

    // --- regions and keys ---
    RegionType::Type getCurrentRegion() const { return _currentRegionType; }
    ZelbarGridPosition getCurrentRegionIndex() const { return _currentRegionKey; }
    Region* getCurrentRegionObject() const { return _currentRegion; }
    // The current key moved one step; the side's growth line is added first when needed.
    ZelbarGridPosition getRegionKeyNorth();
    ZelbarGridPosition getRegionKeySouth();
    ZelbarGridPosition getRegionKeyEast();
    ZelbarGridPosition getRegionKeyWest();
    ZelbarGridPosition getRegionKeyInDirection(ZelbarEnums::directions direction);
    void addRegionRowNorth();
    void addRegionRowSouth();
    void addRegionColEast();
    void addRegionColWest();
    int getMinRow() const { return _minRow; }
    int getMinCol() const { return _minCol; }
    int getMaxRow() const { return _maxRow; }
    int getMaxCol() const { return _maxCol; }
    bool isKeyInBounds(const ZelbarGridPosition& key) const;
    // Where a player who crossed a border in that direction enters the next region.
    static ZelbarGridPosition getPlayerBorderEntryPosition(ZelbarGridPosition cell, ZelbarEnums::directions crossing);
    // Null, with "NO REGION FOR KEY ", for a key never registered.
    Region* getRegionAtCoordinates(const ZelbarGridPosition& key) const;
    Region* getRegionAtCoordinates(int row, int col) const;
    // NONE and "" for a key never registered (logged).
    RegionType::Type getRegionTypeByKey(const ZelbarGridPosition& key) const;
    std::string getRegionNameByKey(const ZelbarGridPosition& key) const;
    void switchRegion(const ZelbarGridPosition& key);
    // Takes ownership; a region already at that key is replaced (and deleted).
    void makeRegionAt(int row, int col, Region* region);
    // The registry by key text ("(row, column)").
    const std::map<std::string, Region*>& getRegions() const { return _regions; }

    // --- tiles of the current region ---
    WorldTile* getTileAt(const ZelbarGridPosition& pos) const;
    void changeTile(const ZelbarGridPosition& pos, WorldTile::TileType type);
    WorldTile::HavenTypes getHavenTypeAt(const ZelbarGridPosition& pos) const;
    WorldTile* getTileAtScreenPoint(const eng::Vec2& point) const;
    ZelbarGridPosition screenPointToGridPosition(const eng::Vec2& point) const;
    ZelbarEnums::directions getBorderTouched(const eng::Vec2& point) const;
    std::vector<ZelbarTile*> getNearestWorldTilesToPointOnBorder(ZelbarEnums::directions side, const eng::Vec2& point,
                                                                int count) const;
    bool hasScavenge(const ZelbarGridPosition& pos) const;
    PuzzleDifficulty* getScavengeDifficulty(const ZelbarGridPosition& pos) const;
    void clearScavengeDifficulty(const ZelbarGridPosition& pos);
    // The kind of puzzle a tile launches; the storm decision is drawn anew at every call.
    static PuzzleType::Type getPuzzleTypeFromTile(const WorldTile* tile);
    static bool isScavengeType(PuzzleType::Type type);

    // --- paths over the current region ---
    void setPathfinding(const ZelbarGridPosition& pos);
    bool isAPath(int fromRow, int fromCol, int toRow, int toCol);
    bool isAPath(const ZelbarGridPosition& from, const ZelbarGridPosition& to);
    std::vector<ZelbarGridPosition> reverseShortestPath(int fromRow, int fromCol, int toRow, int toCol);
    std::vector<ZelbarGridPosition> reverseShortestPath(const ZelbarGridPosition& from, const ZelbarGridPosition& to);
    void getShortestPath(std::vector<ZelbarGridPosition>* out, const ZelbarGridPosition& from, ZelbarTile* target);
    // The tile when the last flood reached it, else a reached tile within radius steps of it.
    ZelbarTile* getMoveTarget(ZelbarTile* tile, int radius) const;
    // The radius from the camera's zoom: 0 near, 1 far.
    ZelbarTile* getMoveTarget(ZelbarTile* tile) const;
    static int moveTargetRadiusForZoom(float zoom);

    // --- havens ---
    void setCurrentHavenType(WorldTile::HavenTypes type) { _currentHavenType = type; }
    WorldTile::HavenTypes getCurrentHavenType() const { return _currentHavenType; }
    void setCurrentHavenPos(ZelbarGridPosition pos) { _currentHavenPos = pos; }
    ZelbarGridPosition getCurrentHavenPos() const { return _currentHavenPos; }
    static WorldTile::HavenTypes getStartingHavenTypeForRegion(RegionType::Type type);
    static ZelbarGridPosition getStartingHavenPositionForRegion(RegionType::Type type);
    void initDefaultHaven(WorldTile::HavenTypes& type, ZelbarGridPosition& pos, ZelbarGridPosition& key) const;

    // --- saving and loading ---
    // Hands the current position, current region and region texts to the save image.
    void updateSaveData(const ZelbarGridPosition& playerPos);
    // The saved text of the current region, "" while no region is current.
    std::string loadSaveData() const;
    // A new game's start cell, or the saved position (a damaged one: the start cell, logged).
    ZelbarGridPosition getPlayerStartPosition() const;
    // The saved current region; false (logged) when the saved key is damaged or not registered.
    bool readSavedCurrentRegionKey(ZelbarGridPosition& key) const;
    void initSavedBorderRegions();
    // The inside of a one-tag text ("<t>inside</t>"), or the text itself when it has no tag.
    static std::string untaggedText(const std::string& text);
    // A key from a save: its text (bare or tagged) must be a key text inside the growth limit.
    static bool readSavedKey(const std::string& text, ZelbarGridPosition& key);

    // --- access icons (node work) ---
    // The colour index of the access arrow towards the tile: 0 for a haven, else its majority.
    int accessIconColourIndex(const WorldTile* tile) const;
    void setupAccessIcon(eng::Node* icon, const ZelbarGridPosition& pos, ZelbarEnums::directions dir);

private:
    void initRegions();
    void addRegion(int row, int col, RegionType::Type kind);
    void switchToStartOrSavedRegion(const Element* element);

    eng::Node* _mapNode = nullptr;  // retained
    Camera* _camera = nullptr;      // owned
    ZelbarGridPosition _currentRegionKey{0, 0};
    RegionType::Type _currentRegionType = RegionType::NONE;
    int _minRow = UNSET_BOUND, _minCol = UNSET_BOUND, _maxRow = UNSET_BOUND, _maxCol = UNSET_BOUND;
    std::map<std::string, Region*> _regions;  // owned
    Region* _currentRegion = nullptr;
    WorldTile::HavenTypes _currentHavenType = WorldTile::NO_HAVEN;
    ZelbarGridPosition _currentHavenPos{0, 0};
    bool _savedRegionDamaged = false;  // a loaded game fell back to the start region
};
