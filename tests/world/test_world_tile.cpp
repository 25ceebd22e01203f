// The world tile: its string and reader (damaged strings included), its looks chosen from the
// seed, the fog and its reveal, and the walking and interaction queries.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "game/state/DebugFlags.h"
#include "game/state/StateManager.h"
#include "frame/values/Element.h"
#include "frame/values/PuzzleDifficulty.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/WorldTile.h"
#include "WorldTestSupport.h"

namespace {

using W = WorldTile;

// A tile owned by the test (tiles are reference counted; the test holds the one reference).
struct TileRef {
    // Takes over the reference that the new tile was created with and does not add one, so a tile
    // must be wrapped in one TileRef and not released elsewhere.
    explicit TileRef(W* t) : tile(t) {}
    ~TileRef() {
        if (tile) tile->release();
    }
    // A copy would release the same single reference a second time when it goes out of scope.
    TileRef(const TileRef&) = delete;
    W* operator->() const { return tile; }
    W* tile;
};

// The constructor takes danger fourth, but the difficulty's text writes it last: blue(0.4f) is
// written as (0,0,0.400000,0,0,0,0,0,0.200000). Keep the two orders apart when comparing numbers
// with strings.
PuzzleDifficulty* blue(float share, float danger = 0.2f) {
    return new PuzzleDifficulty(0, 0, share, danger, 0, 0, 0, 0, 0);
}

// Builds a tile with one reference for a TileRef to hold. The x position comes from the column and
// y from the row, so the default cell (10, 10) lies at 560, 340. Tiles start unrevealed unless
// asked otherwise, and so have fog.
W* makeTile(W::TileType type, PuzzleDifficulty* puzzle, unsigned seed = 12345, int row = 10, int col = 10,
            RegionType::Type region = RegionType::Fraust, bool revealed = false, bool solved = false,
            W::HavenTypes haven = W::NO_HAVEN, bool towerOpen = false) {
    // The scavenge difficulty is a clone, so the tile gets two separate objects with equal values
    // and can change or clear one without touching the other.
    PuzzleDifficulty* scavenge = puzzle ? puzzle->clone() : nullptr;
    return new W(type, 56.0f * col, 34.0f * row, row, col, seed, puzzle, region, scavenge, haven, revealed, solved,
                 towerOpen);
}

// getStateString writes the surrounding brackets, but createTileFromString expects the pieces
// without them. The string must not be empty, or substr throws.
std::string inner(const std::string& tileString) { return tileString.substr(1, tileString.size() - 2); }

// The tile string holds neither region, cell nor position, so they are supplied again here. For a
// tile away from (10, 10) the caller must pass its row and column, or the copy is built for
// another cell.
W* rebuild(const W& tile, int row = 10, int col = 10) {
    return W::createTileFromString(inner(tile.getStateString()), tile.getRegionType(), 56.0f * col, 34.0f * row, row,
                                   col);
}

// Looks at direct children only, adding one for a match and zero otherwise.
int countChildrenWithTag(eng::Node* node, int tag) {
    int n = 0;
    for (eng::Node* child : node->getChildren()) n += child->getTag() == tag;
    return n;
}

class WorldTileTest : public gftest::WorldTest {};

// --- the tile string ---

TEST_F(WorldTileTest, WritesTheTileStringOfItsFields) {
    // The pieces are type, seed, puzzle difficulty, scavenge difficulty, haven, revealed and
    // solved. In the second tile below, the missing scavenge is written as NULL and the closing
    // 0_1_1 means no haven, revealed and solved.
    TileRef tile(makeTile(W::ELEMENTAL, blue(0.4f)));
    EXPECT_EQ(tile->getStateString(),
              "[0_12345_(0,0,0.400000,0,0,0,0,0,0.200000)_(0,0,0.400000,0,0,0,0,0,0.200000)_0_0_0]");

    TileRef noScavenge(new W(W::ELEMENTAL, 0, 0, 1, 1, 7, blue(0.4f), RegionType::Fraust, nullptr, W::NO_HAVEN,
                             true, true, false));
    EXPECT_EQ(noScavenge->getStateString(), "[0_7_(0,0,0.400000,0,0,0,0,0,0.200000)_NULL_0_1_1]");
}

TEST_F(WorldTileTest, AnElementalTileWithoutColourBecomesEmpty) {
    // Danger 0.3 is the one value that is not zero, and danger is not a colour. The constructor
    // itself changes the type, so the string already says 2 and no sprite is made; code that asks
    // for the sprite must expect null.
    TileRef tile(makeTile(W::ELEMENTAL, new PuzzleDifficulty(0, 0, 0, 0.3f, 0, 0, 0, 0, 0)));
    EXPECT_EQ(tile->getType(), W::EMPTY);
    EXPECT_EQ(tile->getStateString().substr(0, 3), "[2_");
    EXPECT_EQ(tile->getSprite(), nullptr);
}

// A tower with seven pieces reads as shut, and an eighth piece of 1 opens it. A ruin with the same
// eighth piece is accepted rather than treated as damaged, but the piece is ignored and gone when
// the ruin is written again.
TEST_F(WorldTileTest, OnlyATowerReadsAnEighthPiece) {
    const std::string d = "(0,0,0.700000,0,0,0,0,0,0.200000)";
    struct Case {
        std::string text;
        W::TileType type;
        bool open;
    } cases[] = {
        {"5_9_" + d + "_" + d + "_0_0_0", W::TOWER, false},
        {"5_9_" + d + "_" + d + "_0_0_0_1", W::TOWER, true},
        {"5_9_" + d + "_" + d + "_0_0_0_0", W::TOWER, false},
        {"4_9_" + d + "_" + d + "_0_0_0_1", W::RUIN, false},
    };
    for (const Case& c : cases) {
        TileRef tile(W::createTileFromString(c.text, RegionType::Fraust, 0, 0, 3, 3));
        EXPECT_EQ(tile->getType(), c.type) << c.text;
        EXPECT_EQ(tile->isTowerOpen(), c.open) << c.text;
    }
    TileRef open(W::createTileFromString(cases[1].text, RegionType::Fraust, 0, 0, 3, 3));
    EXPECT_EQ(open->getStateString(), "[" + cases[1].text + "]");
    TileRef ruin(W::createTileFromString(cases[3].text, RegionType::Fraust, 0, 0, 3, 3));
    EXPECT_EQ(ruin->getStateString(), "[4_9_" + d + "_" + d + "_0_0_0]");
}

// Saved data may be damaged: the reader logs it and builds an Empty unrevealed tile.
TEST_F(WorldTileTest, ADamagedTileStringReadsAsAnEmptyUnrevealedTile) {
    const std::string d = "(0,0,0.700000,0,0,0,0,0,0.200000)";
    const std::vector<std::string> damaged = {
        "",                                          // nothing at all
        "0_9_" + d,                                  // too few pieces
        "0_9_" + d + "_" + d + "_0_0",               // one piece short
        "x_9_" + d + "_" + d + "_0_0_0",             // type is not a number
        "28_9_" + d + "_" + d + "_0_0_0",            // unknown type
        "-1_9_" + d + "_" + d + "_0_0_0",            // negative type
        "0_4294967296_" + d + "_" + d + "_0_0_0",    // seed too big for 32 bits
        "0_-5_" + d + "_" + d + "_0_0_0",            // negative seed
        "0_9x_" + d + "_" + d + "_0_0_0",            // seed with junk
        "0_9_(0,0,0.7)_" + d + "_0_0_0",             // puzzle difficulty cut short
        "0_9_" + d + "_junk_0_0_0",                  // scavenge difficulty damaged
        "0_9_" + d + "_" + d + "_13_0_0",            // unknown haven
        "0_9_" + d + "_" + d + "_0_yes_0",           // flag is not a number
        "5_9_" + d + "_" + d + "_0_0_0_open",        // tower flag is not a number
    };
    for (const std::string& text : damaged) {
        eng::LogCapture log;
        TileRef tile(W::createTileFromString(text, RegionType::Fraust, 0, 0, 4, 5));
        EXPECT_TRUE(log.contains("Damaged world tile string at (4, 5)")) << text;
        EXPECT_EQ(tile->getType(), W::EMPTY) << text;
        EXPECT_FALSE(tile->isRevealed()) << text;
        // Nothing is rescued from a damaged string: where just a flag is bad, the readable seed 9
        // and both difficulties are dropped as well. The tile then writes a plain string that the
        // reader accepts, so the damage does not persist into the next save.
        EXPECT_EQ(tile->getSeed(), 0u) << text;
        EXPECT_EQ(tile->getPuzzleDifficulty(), nullptr) << text;
        EXPECT_EQ(tile->getScavengeDifficulty(), nullptr) << text;
        EXPECT_EQ(tile->getStateString(), "[2_0_NULL_NULL_0_0_0]") << text;
    }
}

TEST_F(WorldTileTest, TheLargestSeedAndAnyNonZeroFlagRead) {
    // The seed 4294967295 is the highest 32-bit value and does not fit a signed int, so it must be
    // parsed as unsigned. The 3 selects the haven, and the flags 7 and 2 both read as true and are
    // written back as 1.
    TileRef tile(W::createTileFromString("2_4294967295_NULL_NULL_3_7_2", RegionType::Fraust, 0, 0, 1, 1));
    EXPECT_EQ(tile->getSeed(), 4294967295u);
    EXPECT_EQ(tile->getHavenType(), W::OSTREL);
    EXPECT_TRUE(tile->isRevealed());
    EXPECT_TRUE(tile->isSolved());
    EXPECT_EQ(tile->getStateString(), "[2_4294967295_NULL_NULL_3_1_1]");
}

// A tile rebuilt from its own string is the same tile: fields, difficulties and looks.
TEST_F(WorldTileTest, ATileRebuiltFromItsStringIsTheSame) {
    // The puzzle pointers are handed to the tiles in the loop, so a case can be used for one tile
    // only.
    struct Case {
        W::TileType type;
        PuzzleDifficulty* puzzle;
        RegionType::Type region;
        int row, col;
        bool solved;
        W::HavenTypes haven;
        bool towerOpen;
    };
    std::vector<Case> cases = {
        {W::ELEMENTAL, blue(0.9f), RegionType::Fraust, 10, 10, false, W::NO_HAVEN, false},
        {W::ELEMENTAL, new PuzzleDifficulty(0.3f, 0, 0.5f, 0.4f, 0, 0, 0, 0.1f, 0), RegionType::Fraust, 11, 12,
         false, W::NO_HAVEN, false},
        {W::ELEMENTAL, new PuzzleDifficulty(0, 0, 0.1f, 0, 0.7f, 0, 0, 0, 0), RegionType::Endwilde, 2, 40, false,
         W::NO_HAVEN, false},
        {W::STORM, new PuzzleDifficulty(0, 0.8f, 0.3f, 0, 0, 0, 0, 0, 0), RegionType::Dekku, 20, 20, false,
         W::NO_HAVEN, false},
        {W::UNPASSABLE, nullptr, RegionType::Kabuzan, 0, 0, false, W::NO_HAVEN, false},
        {W::RUIN, new PuzzleDifficulty(0.6f, 0, 0, 0, 0, 0, 0, 0, 0), RegionType::Fraust, 30, 3, false, W::NO_HAVEN,
         false},
        {W::TOWER, blue(0.7f), RegionType::Cascaides, 44, 9, false, W::NO_HAVEN, true},
        {W::VILLAGE, blue(0.5f), RegionType::Fraust, 5, 5, false, W::NO_HAVEN, false},
        {W::HAVEN, nullptr, RegionType::Fraust, 28, 28, false, W::QUELMAR, false},
        {W::SHRINE_BLUE_YELLOW, new PuzzleDifficulty(0, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0), RegionType::Everflect, 42, 6,
         true, W::NO_HAVEN, false},
        {W::FENCE_FEATURE_SHIP, nullptr, RegionType::Fraust, 49, 49, false, W::NO_HAVEN, false},
    };
    // The seed goes up by one per case, so the tiles do not share one. A look is not part of the
    // string, which means the copy has to arrive at it again from seed, type, difficulty, region
    // and cell.
    unsigned seed = 1804289383u;
    for (const Case& c : cases) {
        TileRef original(makeTile(c.type, c.puzzle, seed++, c.row, c.col, c.region, false, c.solved, c.haven,
                                  c.towerOpen));
        TileRef copy(rebuild(*original.tile, c.row, c.col));
        const std::string what = original->getStateString();
        EXPECT_EQ(copy->getStateString(), original->getStateString());
        EXPECT_EQ(copy->getType(), original->getType()) << what;
        EXPECT_EQ(copy->getSeed(), original->getSeed()) << what;
        EXPECT_EQ(copy->getPuzzleStateText(), original->getPuzzleStateText()) << what;
        EXPECT_EQ(copy->getScavengeStateText(), original->getScavengeStateText()) << what;
        EXPECT_EQ(copy->isSolved(), original->isSolved()) << what;
        EXPECT_EQ(copy->isTowerOpen(), original->isTowerOpen()) << what;
        EXPECT_EQ(copy->getHavenType(), original->getHavenType()) << what;
        // Without this check two empty names would count as equal and hide a tile that has no
        // look.
        EXPECT_FALSE(copy->getLookName().empty()) << what;
        EXPECT_EQ(copy->getLookName(), original->getLookName()) << what;
        // The position checks below go through the sprite, so a null one has to end the test here.
        ASSERT_NE(copy->getSprite(), nullptr) << what;
        EXPECT_EQ(copy->getSprite()->getPosition().x, original->getSprite()->getPosition().x) << what;
        EXPECT_EQ(copy->getSprite()->getPosition().y, original->getSprite()->getPosition().y) << what;
        EXPECT_EQ(copy->getNode()->getChildrenCount(), original->getNode()->getChildrenCount()) << what;
    }
}

// --- looks ---

TEST_F(WorldTileTest, ElementLooksFollowTheMajorityColourAndItsLevel) {
    struct Case {
        PuzzleDifficulty* difficulty;
        std::string prefix;
    } cases[] = {
        {blue(0.9f), "WaterMapTile_hard"},
        {blue(0.6f), "WaterMapTile_med"},
        {blue(0.3f), "WaterMapTile_easy"},
        {new PuzzleDifficulty(0.9f, 0, 0, 0, 0, 0, 0, 0, 0), "CoreMapTile_hard"},
        {new PuzzleDifficulty(0, 0, 0.3f, 0, 0, 0.4f, 0, 0, 0), "FogMapTile_easy"},
        {new PuzzleDifficulty(0.7f, 0, 0.3f, 0, 0, 0, 0, 0, 0), "CoreCoreWater"},
        {new PuzzleDifficulty(0.4f, 0, 0.35f, 0, 0, 0, 0, 0, 0), "WaterCore"},
        {new PuzzleDifficulty(0, 0.3f, 0.7f, 0, 0, 0, 0, 0, 0), "WaterWaterLight"},
        {new PuzzleDifficulty(0, 0.4f, 0.5f, 0, 0, 0, 0, 0, 0), "WaterLight"},
        {new PuzzleDifficulty(0, 0, 0.3f, 0, 0, 0, 0, 0, 0.2f), "VoidMapTile_temp.png"},
    };
    for (const Case& c : cases) {
        TileRef tile(makeTile(W::ELEMENTAL, c.difficulty));
        // Compared by prefix, since the rest of a name can depend on the seed. A clear lead names
        // the stronger colour twice: 0.7 against 0.3 gives CoreCoreWater, while the close 0.4
        // against 0.35 gives WaterCore. Void takes the look even at 0.2 beside blue at 0.3.
        EXPECT_EQ(tile->getLookName().substr(0, c.prefix.size()), c.prefix);
        EXPECT_NE(tile->getSprite(), nullptr) << c.prefix;
    }
}

TEST_F(WorldTileTest, ASolvedElementalTileShowsTheSolvedImageWhateverItsColour) {
    TileRef tile(makeTile(W::ELEMENTAL, new PuzzleDifficulty(0.9f, 0, 0, 0, 0, 0, 0, 0, 0)));
    // setSolved has to rebuild the look at once: the tile was made red and unsolved, and the water
    // image replaces it without another call.
    tile->setSolved(true);
    EXPECT_EQ(tile->getLookName(), "water-solved.png");
    auto* sprite = dynamic_cast<eng::Sprite*>(tile->getSprite());
    ASSERT_NE(sprite, nullptr);
    // The look name alone could change while the old picture stays, so the texture that the sprite
    // really holds is checked too.
    EXPECT_EQ(sprite->getTexture()->getKey(), "water-solved.png");
    EXPECT_EQ(tile->getStateString().substr(tile->getStateString().size() - 4), "0_1]");
}

TEST_F(WorldTileTest, AnUnsolvedVillageShowsItsAlertBubble) {
    TileRef village(makeTile(W::VILLAGE, blue(0.5f), 6));
    EXPECT_EQ(village->getLookName(), "VillageMapTile2");
    ASSERT_NE(village->getSprite(), nullptr);
    // The count is taken relative to the unsolved sprite, so its other children do not matter.
    // Solving removes exactly one child and undoing it adds exactly one, so repeated changes must
    // not pile up bubbles.
    const size_t withBubble = village->getSprite()->getChildrenCount();
    village->setSolved(true);
    EXPECT_EQ(village->getSprite()->getChildrenCount(), withBubble - 1);
    village->setSolved(false);
    EXPECT_EQ(village->getSprite()->getChildrenCount(), withBubble);
}

// A tile without a difficulty has no colour to show; a void majority shows void, never a colour
// table's entry past its end.
TEST_F(WorldTileTest, NoDifficultyReadsAsNoColourAndAVoidMajorityAsVoid) {
    TileRef ruin(makeTile(W::RUIN, nullptr));
    // Tags 100 to 106 are the colour markers on a ruin, for example 102 for blue and 106 for void.
    // Without a difficulty the ruin keeps its sprite and just leaves them hidden.
    for (int tag = 100; tag <= 106; ++tag) {
        EXPECT_FALSE(ruin->getSprite()->getChildByTag(tag)->isVisible()) << tag;
    }

    TileRef voidRuin(makeTile(W::RUIN, new PuzzleDifficulty(0, 0, 0.1f, 0, 0, 0, 0, 0, 0.9f)));
    EXPECT_TRUE(voidRuin->getSprite()->getChildByTag(106)->isVisible());
    TileRef voidStorm(makeTile(W::STORM, new PuzzleDifficulty(0, 0, 0.1f, 0, 0, 0, 0, 0, 0.9f)));
    EXPECT_EQ(voidStorm->getLookName(), "VoidMapTile_temp.png");

    // The look is chosen during construction, so the capture has to exist before the tile. Unlike
    // the ruin, a storm has nothing to draw without a colour: it logs, keeps a null sprite and
    // still writes a complete string.
    eng::LogCapture log;
    TileRef storm(makeTile(W::STORM, nullptr));
    EXPECT_TRUE(log.contains("No majority color!"));
    EXPECT_EQ(storm->getSprite(), nullptr);
    EXPECT_EQ(storm->getStateString(), "[1_12345_NULL_NULL_0_0_0]");
}

TEST_F(WorldTileTest, TowersShowTheirKindsVariantAndAClosedGate) {
    // In Cascaides the variant with tag 31 shows and 30 stays hidden. Tag 9 is the gate, visible
    // while the tower is shut, and 102 marks the blue majority.
    TileRef closed(makeTile(W::TOWER, blue(0.7f), 7, 20, 20, RegionType::Cascaides));
    EXPECT_TRUE(closed->getSprite()->getChildByTag(31)->isVisible());
    EXPECT_FALSE(closed->getSprite()->getChildByTag(30)->isVisible());
    EXPECT_TRUE(closed->getSprite()->getChildByTag(9)->isVisible());
    EXPECT_TRUE(closed->getSprite()->getChildByTag(102)->isVisible());
    // Opening must change both the picture and the saved state: the gate disappears and the string
    // gains its eighth piece, 1.
    closed->openTower();
    EXPECT_FALSE(closed->getSprite()->getChildByTag(9)->isVisible());
    EXPECT_EQ(closed->getStateString().substr(closed->getStateString().size() - 3), "_1]");

    // A region without a variant of its own, such as Kuu here, must leave all six variant children
    // hidden.
    TileRef plain(makeTile(W::TOWER, blue(0.7f), 7, 20, 20, RegionType::Kuu));
    for (int tag : {10, 11, 20, 21, 30, 31}) {
        EXPECT_FALSE(plain->getSprite()->getChildByTag(tag)->isVisible());
    }
}

TEST_F(WorldTileTest, AHavenShowsItsNameOnAStretchedPlate) {
    TileRef haven(makeTile(W::HAVEN, nullptr, 1, 28, 28, RegionType::Fraust, true, false, W::CAZMIR_OUTPOST));
    // Tag 0 is used at two levels: on the sprite it finds the sign, and on the sign it finds the
    // plate behind the label.
    eng::Node* sign = haven->getSprite()->getChildByTag(0);
    auto* label = dynamic_cast<eng::LabelTTF*>(sign->getChildByTag(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Cazmir Outpost");
    eng::Node* plate = sign->getChildByTag(0);
    // The plate is stretched to the label's width plus 20, measured against its own width at a
    // scale of 0.65. With a label 110 wide and a plate 100 wide, that is 130 / 65 = 2.
    EXPECT_FLOAT_EQ(plate->getScaleX(),
                    (label->getContentSize().width + 20) / (plate->getContentSize().width * 0.65f));
}

TEST_F(WorldTileTest, MountainsTakeTheirRegionsColourAndFillTheMarginAtACorner) {
    // Row 0 and column 0 are both edges, so there are two copies to the left, two below and four
    // diagonal ones, which together with the tile form a block of three by three.
    TileRef corner(makeTile(W::UNPASSABLE, nullptr, 99, 0, 0, RegionType::Endwilde, true));
    EXPECT_EQ(corner->getLookName().substr(0, 22), "UnpassableGreenMapTile");
    EXPECT_EQ(corner->getNode()->getChildrenCount(), 9u);  // itself and eight copies to the south-west
    for (eng::Node* copy : corner->getNode()->getChildren()) {
        EXPECT_LE(copy->getPosition().x, 0);
        EXPECT_LE(copy->getPosition().y, 0);
    }
    // Column 49 is the last one and row 20 is inside, so just one direction needs filling: the
    // tile and two copies.
    TileRef edge(makeTile(W::UNPASSABLE, nullptr, 99, 20, 49, RegionType::Endwilde, true));
    EXPECT_EQ(edge->getNode()->getChildrenCount(), 3u);
    TileRef inside(makeTile(W::UNPASSABLE, nullptr, 99, 20, 20, RegionType::Endwilde, true));
    EXPECT_EQ(inside->getNode()->getChildrenCount(), 1u);

    eng::LogCapture log;
    // A region of NONE is reported, but the mountain still gets a look, the one without a colour
    // in its name. The tile therefore stays drawable.
    TileRef undefined(makeTile(W::UNPASSABLE, nullptr, 99, 20, 20, RegionType::NONE, true));
    EXPECT_TRUE(log.contains("Trying to load mountain from an undefined region"));
    EXPECT_EQ(undefined->getLookName().substr(0, 17), "UnpassableMapTile");
}

TEST_F(WorldTileTest, FenceFeaturesAddTheirKindsOverlay) {
    TileRef ship(makeTile(W::FENCE_FEATURE_SHIP, nullptr, 1, 16, 22, RegionType::Fraust, true));
    // The overlay is read as the second child below, so the count must hold before that index is
    // used. The order also puts the overlay after the base image.
    ASSERT_EQ(ship->getNode()->getChildrenCount(), 2u);
    auto* overlay = dynamic_cast<eng::Sprite*>(ship->getNode()->getChildren()[1]);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getTexture()->getKey(), "map-fraust_fence-tile_mid_overlay_fraust_ship.png");
    EXPECT_FLOAT_EQ(overlay->getAnchorPoint().y, 0.2f);
    // A plain fence feature in Kuu has no overlay and stays with its base image alone, with no
    // empty child added.
    TileRef elsewhere(makeTile(W::FENCE_FEATURE, nullptr, 1, 16, 22, RegionType::Kuu, true));
    EXPECT_EQ(elsewhere->getNode()->getChildrenCount(), 1u);
}

// --- fog ---

TEST_F(WorldTileTest, ACornerTilesFogFillsTheMarginAndAllOfItFadesOnReveal) {
    TileRef tile(makeTile(W::UNPASSABLE, nullptr, 5, 0, 0, RegionType::Fraust, false));
    eng::Node* fog = tile->getFogNode();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->getLocalZOrder(), 250);
    EXPECT_EQ(countChildrenWithTag(fog, 99), 8);
    // The gradual reveal plays out as the engine steps, so the tile joins the scene before it
    // starts. The instant reveal in the next test needs no scene.
    tile->addNodeToRegion(scene);

    // The revealed flag is set at once, while the fog stays visible until its fade ends. Game
    // rules may therefore treat the cell as revealed while it still looks foggy.
    tile->reveal(false);
    EXPECT_TRUE(tile->isRevealed());
    EXPECT_TRUE(fog->isVisible());  // it fades first
    gftest::stepSeconds(1.0f);
    EXPECT_FALSE(fog->isVisible());
    // Opacity is checked on the copies themselves, because hiding the parent would also hide
    // copies that had not faded.
    for (eng::Node* copy : fog->getChildren()) {
        if (copy->getTag() == 99) {
            EXPECT_EQ(copy->getOpacity(), 0);
        }
    }
    EXPECT_EQ(tile->getStateString().substr(tile->getStateString().size() - 5), "_1_0]");
}

TEST_F(WorldTileTest, AnInstantRevealHidesTheFogAtOnceAndARevealedTileHasNone) {
    TileRef tile(makeTile(W::ELEMENTAL, blue(0.5f)));
    tile->reveal(true);
    // After a reveal the fog node still exists and is merely hidden, whereas a tile built as
    // revealed has none. Code that uses getFogNode must therefore handle null.
    EXPECT_FALSE(tile->getFogNode()->isVisible());
    TileRef seen(makeTile(W::ELEMENTAL, blue(0.5f), 1, 3, 3, RegionType::Fraust, true));
    EXPECT_EQ(seen->getFogNode(), nullptr);
}

TEST_F(WorldTileTest, TheFogFollowsCullingOnlyWhileUnrevealed) {
    TileRef tile(makeTile(W::ELEMENTAL, blue(0.5f)));
    tile->setVisible(false);
    EXPECT_FALSE(tile->getNode()->isVisible());
    EXPECT_FALSE(tile->getFogNode()->isVisible());
    tile->setVisible(true);
    tile->reveal(true);
    // Culling calls setVisible again whenever a tile comes back into view. This second call must
    // not bring back the fog that the reveal has hidden.
    tile->setVisible(true);
    EXPECT_FALSE(tile->getFogNode()->isVisible());
}

// --- queries ---

TEST_F(WorldTileTest, WalkableOnlyOnRevealedEmptyOrSolvedElementalGround) {
    struct Case {
        W::TileType type;
        bool revealed, solved, walkable;
    } cases[] = {
        {W::EMPTY, false, false, false},     {W::EMPTY, true, false, true},
        {W::ELEMENTAL, true, false, false},  {W::ELEMENTAL, true, true, true},
        {W::VILLAGE, true, true, false},     {W::HAVEN, true, false, false},
        {W::RUIN, true, true, false},        {W::UNPASSABLE, true, false, false},
        {W::FENCE_MID, true, false, false},
    };
    for (const Case& c : cases) {
        // The blue difficulty is given to the types that need none as well, which shows that type
        // and flags decide. Solving opens elemental ground, but a solved village or ruin still
        // blocks the way.
        TileRef tile(makeTile(c.type, blue(0.5f), 1, 10, 10, RegionType::Fraust, c.revealed, c.solved));
        EXPECT_EQ(tile->isWalkable(), c.walkable) << W::tileTypeName(c.type) << " revealed " << c.revealed;
    }
    // The flag is global and isWalkable reads it when asked, so it must be cleared again below, or
    // later tests would find mountains walkable.
    DebugFlags::flightEnabled = true;
    TileRef mountain(makeTile(W::UNPASSABLE, nullptr, 1, 10, 10, RegionType::Fraust, true));
    EXPECT_TRUE(mountain->isWalkable());
    DebugFlags::flightEnabled = false;
}

TEST_F(WorldTileTest, AVillageIsInteractiveOnlyOnceAPuzzleWasSolved) {
    TileRef village(makeTile(W::VILLAGE, blue(0.5f)));
    // The first question comes before a StateManager exists and must answer false without one.
    // With a fresh instance the count is still zero, so the answer stays false until it reaches 1.
    EXPECT_FALSE(village->isInteractive());
    Element power = Element::blue();
    StateManager::createInstance(&power);
    EXPECT_FALSE(village->isInteractive());
    // The same village object changes its answer, so the count is read at the time of the call and
    // not stored in the tile.
    StateManager::_instance->solvedPuzzleCount = 1;
    EXPECT_TRUE(village->isInteractive());

    TileRef puzzle(makeTile(W::RUIN, blue(0.5f)));
    EXPECT_TRUE(puzzle->isInteractive());
    // A ruin works the other way round from the elemental ground above: solving it ends its use,
    // while a haven stays interactive without any puzzle.
    puzzle->setSolved(true);
    EXPECT_FALSE(puzzle->isInteractive());
    TileRef haven(makeTile(W::HAVEN, nullptr, 1, 28, 28, RegionType::Fraust, true, false, W::QUELMAR));
    EXPECT_TRUE(haven->isInteractive());
    TileRef ground(makeTile(W::EMPTY, nullptr));
    EXPECT_FALSE(ground->isInteractive());
}

TEST_F(WorldTileTest, DrawClassesRaiseLandmarksAndTallMixes) {
    struct Case {
        W::TileType type;
        PuzzleDifficulty* difficulty;
        int drawClass;
    } cases[] = {
        {W::RUIN, blue(0.5f), 2},
        {W::UNPASSABLE, nullptr, 2},
        {W::FENCE_MID, nullptr, 2},
        {W::HAVEN, nullptr, 2},
        {W::ELEMENTAL, new PuzzleDifficulty(0, 0, 0.2f, 0, 0.5f, 0, 0, 0, 0), 1},
        {W::ELEMENTAL, new PuzzleDifficulty(0, 0, 0.5f, 0, 0, 0, 0.1f, 0, 0), -1},
        {W::EMPTY, nullptr, -1},
    };
    for (const Case& c : cases) {
        // For elemental tiles the mix decides: 0.5 of the fifth constructor value beside blue 0.2
        // gives class 1, while blue 0.5 with 0.1 of the seventh gives the ground class, -1.
        TileRef tile(makeTile(c.type, c.difficulty, 1, 10, 10, RegionType::Fraust, true, false, W::QUELMAR));
        EXPECT_EQ(tile->getZorder(), c.drawClass) << W::tileTypeName(c.type);
    }
}

TEST_F(WorldTileTest, HavenNamesAndPuzzleKinds) {
    EXPECT_EQ(W::getHavenName(W::QUELMAR), "Quelmar");
    EXPECT_EQ(W::getHavenName(W::FORT_NEMBO), "Fort Nembo");
    EXPECT_EQ(W::getHavenName(W::NO_HAVEN), "");
    // Both ends of the range are tried, because an enum cast from a number can hold 13 or -1. The
    // name lookup must give an empty text for them instead of reading outside its names.
    EXPECT_EQ(W::getHavenName(W::HavenTypes(13)), "");
    EXPECT_EQ(W::getHavenName(W::HavenTypes(-1)), "");
    // The index is the type's number, so adding a type in the middle shifts this table. Tile
    // strings store the same numbers, and saved tiles would then read as other types.
    const bool puzzle[] = {true, false, false, false, true, true, false, true, true, true, true, true, true, false};
    for (int type = 0; type <= 13; ++type) {
        EXPECT_EQ(W::isPuzzleTile(W::TileType(type)), puzzle[type]) << type;
    }
}

// A replaced difficulty stays alive with the tile: a puzzle launched from it may still read it.
TEST_F(WorldTileTest, ClearingTheScavengeWritesNullAndKeepsTheOldOneAlive) {
    TileRef tile(makeTile(W::ELEMENTAL, blue(0.5f)));
    // The pointer is taken before the clear, since the getter no longer leads to the old object
    // afterwards. It stays readable below because the tile, still held by its TileRef, keeps it
    // alive.
    PuzzleDifficulty* old = tile->getScavengeDifficulty();
    tile->clearScavengeDifficulty();
    EXPECT_EQ(tile->getScavengeStateText(), "NULL");
    EXPECT_NE(tile->getStateString().find("_NULL_"), std::string::npos);
    EXPECT_FLOAT_EQ(old->blue, 0.5f);
    // The void share goes into the puzzle difficulty. It appears seventh in the text, although the
    // constructor takes it ninth, and blue and danger keep their values.
    tile->setVoidDifficulty(0.3f);
    EXPECT_EQ(tile->getPuzzleStateText(), "(0,0,0.500000,0,0,0,0.300000,0,0.200000)");
}

}  // namespace

// The copies that carry the margin around the region: none inside, two lengths out past an edge,
// the corner's eight row by row, in the order the tile adds them.
TEST_F(WorldTileTest, EdgeCopiesLieOneAndTwoCellsOutPastTheRegionsEdges) {
    const float w = ZelbarUtilities::WORLD_TILE_WIDTH, h = ZelbarUtilities::WORLD_TILE_HEIGHT;
    const int last = ZelbarUtilities::REGION_SIZE - 1;
    using Offsets = std::vector<eng::Vec2>;
    // The arguments are row and column. A cell away from the edges gives an empty list, so most
    // tiles cost no extra sprites.
    EXPECT_EQ(W::edgeCopyOffsets(10, 20), Offsets{});
    // Column 0 sends its copies to the left and the last row sends them up, because y grows with
    // the row. Row 0 in the corner below therefore goes down, by -h and -2h.
    EXPECT_EQ(W::edgeCopyOffsets(10, 0), (Offsets{{-w, 0}, {-2 * w, 0}}));
    EXPECT_EQ(W::edgeCopyOffsets(last, 7), (Offsets{{0, h}, {0, 2 * h}}));
    // The exact order matters here, since the vectors are compared element by element: first the
    // two beside the tile, then three one cell down, then three two cells down.
    EXPECT_EQ(W::edgeCopyOffsets(0, last), (Offsets{{w, 0}, {2 * w, 0}, {0, -h}, {w, -h}, {2 * w, -h},
                                                    {0, -2 * h}, {w, -2 * h}, {2 * w, -2 * h}}));
}
