// A region kind from the kinds' tables and rules.
#include "world/RegionFromTables.h"

#include "frame/values/PuzzleDifficulty.h"
#include "world/RegionTileMapParser.h"
#include "world/regions/RegionKindTables.h"
#include "world/regions/RegionRules.h"

namespace {

// Makes a new heap object on every call and hands back the raw pointer. The values go in by
// position, so their order here has to follow the constructor's parameters.
PuzzleDifficulty* difficultyOf(const DifficultyValues& v) {
    return new PuzzleDifficulty(v.red, v.yellow, v.blue, v.danger, v.green, v.purple, v.orange, v.rocks,
                                v.voidShare);
}

}  // namespace

RegionFromTables::RegionFromTables(RegionType::Type kind, ZelbarGridPosition key) : Region(key) {
    const RegionKindTables::Kind& facts = RegionKindTables::kind(kind);
    _type = kind;
    _centreRow = facts.centreRow;
    _centreCol = facts.centreCol;
    _startCell = ZelbarGridPosition(facts.centreRow, facts.centreCol);
    for (const RegionKindTables::Haven& haven : facts.havens) _havens.push_back({haven.row, haven.col, haven.type});
    // The file depends on both kind and key, so two regions of one kind can have different maps.
    // An empty name skips the load, and a load that fails also leaves _tileMap empty, so both
    // cases end up as a region without an authored map.
    const std::string mapFile = RegionKindTables::tileMapFile(kind, key);
    if (!mapFile.empty()) _tileMap = RegionTileMapParser::loadTileMap(mapFile);
}

ZelbarGridPosition RegionFromTables::getShrinePosition() const {
    const RegionKindTables::Kind& facts = RegionKindTables::kind(_type);
    return ZelbarGridPosition(facts.shrineRow, facts.shrineCol);
}

void RegionFromTables::createMapLabels() {
    for (const RegionKindTables::MapLabel& label : RegionKindTables::kind(_type).labels) {
        // The column goes first here and the row counts from the top, unlike the (row, column)
        // order used for the centre and the shrine.
        addMapLabel(label.text, label.fontSize, ZelbarGridPosition(label.col, label.rowFromTop),
                    eng::Vec2(label.offsetX, label.offsetY), label.rotation);
    }
}

// Null stands for no authored map, which callers test for. Otherwise the pointer leads to exactly
// MAP_CELLS ids, since the parser gives a full map or nothing, and it stays owned by this region.
const int* RegionFromTables::getTileMap() { return _tileMap.empty() ? nullptr : _tileMap.data(); }

PuzzleDifficulty* RegionFromTables::generatePuzzleDifficulty(int row, int col, WorldTile::TileType type,
                                                             const Element& element, bool outFlag) {
    return difficultyOf(RegionRules::generatePuzzleDifficulty(_type, row, col, type, element, outFlag));
}

WorldTile* RegionFromTables::generateWorldTile(int row, int col, float x, float y) {
    const TileRecipe recipe = RegionRules::generateWorldTile(_type, row, col);
    PuzzleDifficulty* puzzle = difficultyOf(recipe.puzzle);
    // The recipe either asks for default-built values or lets scavenging start from a clone of the
    // puzzle's own difficulty.
    PuzzleDifficulty* scavenge = recipe.scavenge == TileRecipe::SCAVENGE_ALL_ZERO ? difficultyOf(DifficultyValues())
                                                                                  : puzzle->clone();
    return new WorldTile(recipe.type, x, y, row, col, recipe.seed, puzzle, _type, scavenge, recipe.haven,
                         recipe.revealed, false, false);
}

void RegionFromTables::createFlavorEffects() {
    // Everflect skips the base class version altogether, so it gets gusts in place of the base
    // effects, not on top of them.
    if (getType() != RegionType::Everflect) {
        Region::createFlavorEffects();
        return;
    }
    _flavor.spawnGusts(RegionFlavorEffectManager::GUST_COUNT, getType(), getRootNode(), getTileGrid());
}
