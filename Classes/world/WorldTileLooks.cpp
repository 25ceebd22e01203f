// The world tile's looks: which layout or image each type shows, and its variant. Every draw
// comes from the reproducible chain the constructor seeded with the tile's seed.
#include <string>

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "frame/layout/LayoutCopies.h"
#include "world/WorldTile.h"

namespace {

using W = WorldTile;
using Color = PuzzleDifficulty::Color;

constexpr float ELEMENT_JITTER = 5.6f;  // points each way
const eng::Vec2 HALF_CELL{28, 17};
const eng::Vec2 CENTRE_ANCHOR{0.5f, 0.5f};

constexpr const char* SOLVED_IMAGE = "water-solved.png";
constexpr const char* VOID_IMAGE = "VoidMapTile_temp.png";

// Pure-looking tiles: the layout base by majority colour (1 red .. 6 orange).
constexpr const char* PURE_BASES[] = {"", "CoreMapTile", "LightMapTile", "WaterMapTile",
                                      "LifeMapTile", "FogMapTile", "FireMapTile"};
constexpr int PURE_VARIANT_FIRST = 1, PURE_VARIANT_LAST = 3;
constexpr int MIX_VARIANT_FIRST = 0, MIX_VARIANT_LAST = 1;
constexpr float STRONG_SHARE = 0.6f;  // a mix leader above this is written twice

// The level suffix of a pure tile (levels 1..3); other levels have none.
std::string levelSuffix(int level) {
    switch (level) {
        case 1: return "easy";
        case 2: return "med";
        case 3: return "hard";
        default: return "";
    }
}

// Mountains: colour word and highest variant by region kind.
struct MountainArt {
    const char* colour;
    int lastVariant;
};
// The variants run from 0 to the highest, and 0 stands for the layout without a number. A region
// not listed gets the orange set.
MountainArt mountainArt(RegionType::Type region) {
    switch (region) {
        case RegionType::Fraust: case RegionType::Cascaides: return {"Blue", 3};
        case RegionType::Kabuzan: case RegionType::Kuu: return {"Red", 5};
        case RegionType::Dekku: case RegionType::Everflect: return {"Yellow", 3};
        case RegionType::Fogs: case RegionType::TheGreatSea: return {"Purple", 3};
        case RegionType::Endwilde: return {"Green", 2};
        case RegionType::NONE: return {"", 2};
        default: return {"Orange", 2};
    }
}

// Towers: the first of the kind's two variant tags, or none.
constexpr int NO_TOWER_VARIANT = -1;
// The second variant is the base plus one, so a base of 10 covers tags 10 and 11 in the layout.
int towerVariantBase(RegionType::Type region) {
    switch (region) {
        case RegionType::Fraust: case RegionType::Fogs: return 10;
        case RegionType::Cascaides: return 30;
        case RegionType::Everflect: case RegionType::Endwilde: return 20;
        default: return NO_TOWER_VARIANT;
    }
}
constexpr int TOWER_GATE_TAG = 9;
constexpr int DIFFICULTY_LAYER_TAG_BASE = 99;  // + majority colour: 100 red .. 106 void
constexpr int RUIN_VARIANT_LAST = 2;
constexpr int VILLAGE_VARIANTS = 4;

// Havens: the sign and its plate and label, all by tag.
constexpr int HAVEN_SIGN_TAG = 0, HAVEN_PLATE_TAG = 0, HAVEN_LABEL_TAG = 1;
constexpr float HAVEN_PLATE_MARGIN = 20;
constexpr float HAVEN_PLATE_SHARE = 0.65f;

const eng::Vec2 ALERT_ANCHOR{0.5f, 0};
const eng::Vec2 ALERT_POSITION{28, 34};
constexpr float ALERT_SCALE = 0.5f;

// Fence pieces 13..27 and their images.
constexpr const char* FENCE_IMAGES[] = {
    "map-fraust_fence-tile_top-mid.png",      "map-fraust_fence-tile_mid-right.png",
    "map-fraust_fence-tile_bot-mid.png",      "map-fraust_fence-tile_mid-left.png",
    "map-fraust_fence-tile_mid.png",          "map-fraust_fence-tile_top-right-in.png",
    "map-fraust_fence-tile_top-right-out.png", "map-fraust_fence-tile_bot-right-in.png",
    "map-fraust_fence-tile_bot-right-out.png", "map-fraust_fence-tile_top-left-in.png",
    "map-fraust_fence-tile_top-left-out.png", "map-fraust_fence-tile_bot-left-in.png",
    "map-fraust_fence-tile_bot-left-out.png", "map-fraust_fence-tile_mid.png",
    "map-fraust_fence-tile_mid.png"};

eng::Node* layout(const std::string& name) { return LayoutCopies::loadLayout(name + LAYOUT_FILE_EXTENSION); }

// Accepts a null parent and an absent tag, so callers can pass on a layout that failed to load
// without a check.
void showChild(eng::Node* parent, int tag, bool visible = true) {
    if (eng::Node* child = parent ? parent->getChildByTag(tag) : nullptr) child->setVisible(visible);
}

// Any value that is not a listed colour, such as no majority, has a share of 0.
float shareOf(const PuzzleDifficulty& d, int colour) {
    switch (colour) {
        case Color::RED: return d.red;
        case Color::YELLOW: return d.yellow;
        case Color::BLUE: return d.blue;
        case Color::GREEN: return d.green;
        case Color::PURPLE: return d.purple;
        case Color::ORANGE: return d.orange;
        case Color::VOID_COLOR: return d.voidEl;
        default: return 0;
    }
}

// The layout of a visible mix led by red, yellow or blue; "" for any other leader.
std::string mixName(const PuzzleDifficulty& d, int majority, int variant) {
    // The leader's share picks the layout, with exactly STRONG_SHARE still counting as a plain
    // mix. Red at 0.7 gives CoreCoreWater, red at 0.5 gives WaterCore, and the variant digit
    // follows, as in WaterCore1.
    std::string name;
    switch (majority) {
        case Color::RED: name = d.red > STRONG_SHARE ? "CoreCoreWater" : "WaterCore"; break;
        case Color::YELLOW: name = d.yellow > STRONG_SHARE ? "LightLightWater" : "WaterLight"; break;
        case Color::BLUE:
            // With blue in the lead, the stronger of red and yellow names the partner, and a tie
            // goes to yellow. Blue 0.7, red 0.2 and yellow 0.1 give Water plus WaterCore, so
            // WaterWaterCore0 or WaterWaterCore1.
            name = d.blue > STRONG_SHARE ? "Water" : "";
            name += d.red > d.yellow ? "WaterCore" : "WaterLight";
            break;
        default: return "";
    }
    return name + std::to_string(variant);
}

// The majority colour of a difficulty, with no difficulty read as no colour.
int majorityOf(const PuzzleDifficulty* d) { return d ? int(d->getMajorityColor()) : int(Color::NO_COLOR); }

}  // namespace

// Returns a node that is not yet attached, or null; the caller adds it to the display node. The
// constructor and changeTile keep the result as the sprite, while addEdgeCopies calls this again
// for each copy. The loaders also record the look's name on the way. The order of the random draws
// decides the look, so adding, removing or moving one changes how saved tiles appear.
eng::Node* WorldTile::loadTileSprite(TileType type, PuzzleDifficulty* difficulty, RegionType::Type region,
                                     bool solved) {
    switch (type) {
        case ELEMENTAL:
        case STORM: {
            eng::Node* sprite = loadElementSprite(difficulty);
            // The shift is drawn after the element's variant, x before y in separate statements to
            // fix their order. It is drawn even when no sprite loaded.
            const float dx = ZelbarUtilities::safeRandBetween(-ELEMENT_JITTER, ELEMENT_JITTER);
            const float dy = ZelbarUtilities::safeRandBetween(-ELEMENT_JITTER, ELEMENT_JITTER);
            if (sprite) sprite->setPosition(sprite->getPosition() + eng::Vec2(dx, dy));
            return sprite;
        }
        case UNPASSABLE: return loadUnpassableVisual(region);
        case RUIN: return loadRuinVisual();
        case TOWER: return loadTowerVisual();
        case HAVEN: return loadHavenVisual();
        case VILLAGE: return loadVillageVisual();
        case TEST: remember("TestTile"); return layout("TestTile");
        case CREATURE: remember("CreatureMapTile"); return layout("CreatureMapTile");
        case SHRINE_BLUE_RED:
        case SHRINE_BLUE_YELLOW:
        case SHRINE_RED_YELLOW: return loadShrineVisual(type);
        default:
            // Empty tiles fall past this check and get no sprite and a blank look name.
            if (type >= FIRST_FENCE && type <= LAST_TILE_TYPE) return loadFenceVisual(type);
            remember("");
            return nullptr;
    }
}

// The first match wins: solved, then void, then a pure-looking tile, then a mix. The solved and
// void images need no variant, so for them the position shift uses the first numbers of the chain.
eng::Node* WorldTile::loadElementSprite(PuzzleDifficulty* difficulty) {
    if (_solved) {
        remember(SOLVED_IMAGE);
        return SpriteLoader::loadSprite(SOLVED_IMAGE, CENTRE_ANCHOR, HALF_CELL);
    }
    // Any void share above 0 hides the colours, however strong they are.
    if (difficulty && difficulty->voidEl > 0) {
        remember(VOID_IMAGE);
        return SpriteLoader::loadSprite(VOID_IMAGE, eng::Vec2(0, 0), eng::Vec2(0, 0));
    }
    const int m = majorityOf(difficulty);
    if (m == Color::NO_COLOR) GF_ASSERT(false, "No majority color!");
    // Green, purple and orange leaders always take the pure layouts, because mixName has none for
    // them.
    const bool pureLooking = difficulty && (difficulty->appearsPureOnMap() || m == Color::GREEN ||
                                            m == Color::PURPLE || m == Color::ORANGE);
    const float start = ZelbarTime::getSeconds();
    std::string name;
    if (pureLooking) {
        const int variant = ZelbarUtilities::safeRandBetween(PURE_VARIANT_FIRST, PURE_VARIANT_LAST);
        // Keeps the index inside PURE_BASES and away from its blank first entry.
        if (m >= Color::RED && m <= Color::ORANGE) {
            // A blue leader whose share is level 2, with variant 2 drawn, gives WaterMapTile_med2.
            // A level outside 1 to 3 leaves the word out, as in WaterMapTile_2.
            name = std::string(PURE_BASES[m]) + "_" + levelSuffix(PuzzleDifficulty::toLevel(shareOf(*difficulty, m))) +
                   std::to_string(variant);
        }
    } else {
        const int variant = ZelbarUtilities::safeRandBetween(MIX_VARIANT_FIRST, MIX_VARIANT_LAST);
        if (difficulty) name = mixName(*difficulty, m, variant);
    }
    remember(name);
    // A blank name means no layout fits, and the tile is left without a sprite. The time is still
    // booked, under pure or composite.
    eng::Node* sprite = name.empty() ? nullptr : layout(name);
    (pureLooking ? pureElementLoadTime : compositeElementLoadTime) += ZelbarTime::getSeconds() - start;
    return sprite;
}

eng::Node* WorldTile::loadUnpassableVisual(RegionType::Type region) {
    const float start = ZelbarTime::getSeconds();
    if (region == RegionType::NONE) GF_ASSERT(false, "Trying to load mountain from an undefined region");
    const MountainArt art = mountainArt(region);
    // One draw for each call, so the copies in the margin can show other mountains than the tile
    // itself. For Kabuzan a draw of 4 gives UnpassableRedMapTile4, and a draw of 0 gives
    // UnpassableRedMapTile.
    const int variant = ZelbarUtilities::safeRandBetween(0, art.lastVariant);
    std::string name = std::string("Unpassable") + art.colour + "MapTile";
    if (variant > 0) name += std::to_string(variant);
    remember(name);
    eng::Node* sprite = layout(name);
    mountainLoadTime += ZelbarTime::getSeconds() - start;
    return sprite;
}

eng::Node* WorldTile::loadRuinVisual() {
    eng::Node* ruin = layout("RuinMapTile");
    // All variants sit in one layout, and the drawn number is the tag of the child to show. The
    // look name records it because the layout name alone would not tell them apart.
    const int variant = ZelbarUtilities::safeRandBetween(0, RUIN_VARIANT_LAST);
    remember("RuinMapTile variant " + std::to_string(variant));
    showChild(ruin, variant);
    updateDifficultyVisuals(ruin, RUIN, _puzzleDifficulty);
    return ruin;
}

eng::Node* WorldTile::loadTowerVisual() {
    eng::Node* tower = layout("TowerMapTile");
    const int base = towerVariantBase(_regionType);
    std::string look = "TowerMapTile";
    if (base != NO_TOWER_VARIANT) {
        // Taken from the seed's parity, not from the random chain: in Fraust, seed 7 gives 10 + 1
        // = 11 and seed 8 gives 10. Regions without a base show the layout as loaded.
        const int tag = base + int(_seed % 2);
        showChild(tower, tag);
        look += " variant " + std::to_string(tag);
    }
    remember(look);
    // Sets the gate and the colour layer on the fresh layout, the same step openTower repeats
    // later on the live sprite.
    updateDifficultyVisuals(tower, TOWER, _puzzleDifficulty);
    return tower;
}

eng::Node* WorldTile::loadHavenVisual() {
    eng::Node* haven = layout("HavenTile");
    remember("HavenTile " + getHavenName(_havenType));
    eng::Node* sign = haven ? haven->getChildByTag(HAVEN_SIGN_TAG) : nullptr;
    eng::Node* plate = sign ? sign->getChildByTag(HAVEN_PLATE_TAG) : nullptr;
    // The cast gives null for a missing child as well as for one of another type, and the haven is
    // then returned with its sign as loaded.
    auto* label = dynamic_cast<eng::LabelTTF*>(sign ? sign->getChildByTag(HAVEN_LABEL_TAG) : nullptr);
    if (!label) return haven;
    // The text must be set before the plate is scaled, since the scale is worked out from the
    // label's new width.
    label->setString(getHavenName(_havenType));
    const float plateWidth = plate ? plate->getContentSize().width : 0;
    // A plate of zero width would make the division below fail, so it keeps its scale.
    if (plate && plateWidth > 0) {
        // Stretches the plate so that 65 percent of its width holds the label plus the margin. A
        // label 240 wide on a plate 200 wide gives (240 + 20) / (200 * 0.65) = 260 / 130, a scale
        // of 2.
        plate->setScaleX((label->getContentSize().width + HAVEN_PLATE_MARGIN) / (plateWidth * HAVEN_PLATE_SHARE));
    }
    return haven;
}

eng::Node* WorldTile::loadVillageVisual() {
    // The remainder picks one of VillageMapTile0 to VillageMapTile3 without a random draw; seed 10
    // gives 2.
    const std::string name = "VillageMapTile" + std::to_string(_seed % VILLAGE_VARIANTS);
    remember(name);
    eng::Node* village = layout(name);
    if (village && !_solved) {
        if (eng::Node* bubble = layout("AlertBubble")) {
            bubble->setAnchorPoint(ALERT_ANCHOR);
            bubble->setPosition(ALERT_POSITION);
            bubble->setScale(ALERT_SCALE);
            // The bubble belongs to the village node, so it goes away with the old sprite when
            // setSolved reloads the look.
            village->addChild(bubble);
        }
    }
    return village;
}

eng::Node* WorldTile::loadShrineVisual(TileType type) {
    static constexpr const char* TIMELINES[] = {"B-R", "B-Y", "R-Y"};
    // The type must be one of the three shrines, which loadTileSprite ensures. Their enum values
    // follow one another in the order of this table, so the red and yellow shrine reads entry 2.
    const char* timeline = TIMELINES[type - SHRINE_BLUE_RED];
    remember(std::string("ShrineMapTile ") + timeline);
    eng::Node* shrine = layout("ShrineMapTile");
    // All shrines share one layout; the timeline named after the colour pair is what tells them
    // apart.
    if (shrine) ZelbarUtilities::playLayoutAnimation(shrine, timeline);
    return shrine;
}

eng::Node* WorldTile::loadFenceVisual(TileType type) {
    // The type must lie between FIRST_FENCE and LAST_TILE_TYPE, as checked by loadTileSprite; type
    // 14 reads entry 1, the middle right piece. Nothing is drawn at random, so margin copies look
    // the same as the tile.
    const char* image = FENCE_IMAGES[type - FIRST_FENCE];
    remember(image);
    return SpriteLoader::loadSprite(image, eng::Vec2(0, 0), eng::Vec2(0, 0));
}

// Puts a regional overlay on top of the plain middle piece that both feature types use. Only
// Fraust tells the ship from the ordinary feature; Cascaides and Everflect use one image for both,
// and the other regions add nothing.
void WorldTile::loadFenceFeature(RegionType::Type region) {
    const char* image = nullptr;
    eng::Vec2 anchor = CENTRE_ANCHOR;
    switch (region) {
        case RegionType::Cascaides: image = "map-fraust_fence-tile_mid_overlay_cascaides.png"; break;
        case RegionType::Everflect: image = "map-fraust_fence-tile_mid_overlay_everflect.png"; break;
        case RegionType::Fraust:
            if (_type == FENCE_FEATURE_SHIP) {
                image = "map-fraust_fence-tile_mid_overlay_fraust_ship.png";
                anchor = eng::Vec2(0.5f, 0.2f);
            } else {
                image = "map-fraust_fence-tile_mid_overlay_fraust.png";
            }
            break;
        default: return;
    }
    // Added to the display node, not to the sprite, so it is no part of what changeTile swaps.
    if (eng::Node* overlay = SpriteLoader::loadSprite(image, anchor, HALF_CELL)) _displayNode->addChild(overlay);
}

void WorldTile::updateDifficultyVisuals(eng::Node* node, TileType type, PuzzleDifficulty* difficulty) {
    // The other types have no colour layers, so openTower can call this without checking the type
    // first.
    if (type == RUIN || type == TOWER) setDifficultySpriteLayers(node, difficulty, majorityOf(difficulty));
}

void WorldTile::setDifficultySpriteLayers(eng::Node* node, PuzzleDifficulty* difficulty, int majority) {
    if (!node) return;
    // Done before the early return below, so that a solved tower or one without a majority colour
    // still shows the right gate.
    if (_type == TOWER) showChild(node, TOWER_GATE_TAG, !_towerOpen);
    // A solved tile shows no colour layer, and neither does one without a majority colour.
    if (_solved || majority < Color::RED) return;
    // A majority value of 3 shows the child with tag 3 + 99 = 102. Layers are only switched on
    // here, never off.
    showChild(node, majority + DIFFICULTY_LAYER_TAG_BASE);
}

void WorldTile::addEdgeCopies() {
    for (const eng::Vec2& offset : edgeCopyOffsets(gridPosition.x, gridPosition.y)) {
        // loadTileSprite overwrites _lookName on each call, so the name is put aside and restored
        // even when the copy fails to load.
        const std::string look = _lookName;  // the copies draw their own variants; the tile's look stays
        eng::Node* copy = loadTileSprite(_type, _puzzleDifficulty, _regionType, _solved);
        _lookName = look;
        if (!copy) continue;
        // The offset is added to the position the loader gave the copy.
        copy->setPosition(copy->getPosition() + offset);
        // As children of the display node the copies move and hide with the tile. They are not
        // kept in _sprite, which refers to the main look alone.
        _displayNode->addChild(copy);
    }
}
