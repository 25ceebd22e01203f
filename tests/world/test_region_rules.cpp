// The region kinds' tile rules: each procedural kind over its whole grid stays in its ranges and
// keeps its landmarks where its rule puts them; the authored rules give the mixes the story and
// the map rely on; the tables hold the kinds' centres, havens and maps.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "frame/util/GameRandom.h"
#include "world/regions/RegionKindTables.h"
#include "world/regions/RegionRules.h"

namespace {

using W = WorldTile;
constexpr int SIZE = 50;

// Every tile of a kind, each drawn after the reseed the region makes before it.
void forEveryTile(RegionType::Type kind, long seedBase,
                  const std::function<void(int, int, const TileRecipe&)>& check) {
    for (int row = 0; row < SIZE; ++row) {
        for (int col = 0; col < SIZE; ++col) {
            // Each tile gets its own seed, so its recipe does not depend on the tiles drawn before
            // it. With base 1, tile (2, 3) is seeded with 1 + 100 + 3 = 104.
            GameRandom::srand48(seedBase + 50 * row + col);
            check(row, col, RegionRules::generateWorldTile(kind, row, col));
        }
    }
}

// Counts steps along rows and columns, so the rings around a centre are diamonds and not circles.
// Three rows and four columns away is distance 7.
int distanceFrom(RegionType::Type kind, int row, int col) {
    const auto& k = RegionKindTables::kind(kind);
    return std::abs(k.centreRow - row) + std::abs(k.centreCol - col);
}

bool inUnit(float v) { return v >= 0.0f && v <= 1.0f; }

TEST(RegionRules, TheSeaIsBlueOrMountainExceptBesideItsCentre) {
    for (long seed : {1L, 777L}) {
        forEveryTile(RegionType::TheGreatSea, seed, [&](int row, int col, const TileRecipe& t) {
            // Danger grows by 0.02 a step and a draw takes up to 0.1 off. Twenty steps from the
            // centre it lies between 0.3 and 0.4. Next to the centre it can be below zero.
            const float d = float(distanceFrom(RegionType::TheGreatSea, row, col)) / 50.0f;
            EXPECT_LE(t.puzzle.danger, d);
            EXPECT_GE(t.puzzle.danger, d - 0.1f);
            // This one cell is fixed by the rule and is neither sea nor mountain. The return
            // leaves just the callback, so the walk goes on with the next tile.
            if (row == 30 && col == 32) {
                EXPECT_EQ(t.type, W::EMPTY);
                EXPECT_EQ(t.puzzle.blue, 0.0f);
                return;
            }
            ASSERT_TRUE(t.type == W::UNPASSABLE || t.type == W::ELEMENTAL) << row << "," << col;
            EXPECT_EQ(t.puzzle.blue, t.type == W::ELEMENTAL ? 1.0f : 0.0f);
        });
    }
}

TEST(RegionRules, HighlandsRiseFromAnEmptyMeadowInFixedRings) {
    struct Highland {
        RegionType::Type kind;
        // A pointer to a member lets one test body read red for Kabuzan and yellow for Dekku.
        float DifficultyValues::*colour;
    };
    for (Highland h : {Highland{RegionType::Kabuzan, &DifficultyValues::red},
                       Highland{RegionType::Dekku, &DifficultyValues::yellow}}) {
        const auto& k = RegionKindTables::kind(h.kind);
        int villages = 0, towers = 0, mountains = 0;
        double expectedMountains = 0;
        forEveryTile(h.kind, 4242, [&](int row, int col, const TileRecipe& t) {
            const int d = distanceFrom(h.kind, row, col);
            EXPECT_EQ(t.scavenge, TileRecipe::SCAVENGE_ALL_ZERO);
            bool nearHaven = false;
            // The loop has to see every haven before the neighbour result is used, because a cell
            // beside one haven could be the site of another. A haven cell returns at once, as none
            // of the ring rules apply to it.
            for (const auto& haven : k.havens) {
                if (haven.row == row && haven.col == col) {
                    EXPECT_EQ(t.type, W::HAVEN);
                    EXPECT_EQ(t.haven, haven.type);
                    EXPECT_TRUE(t.revealed);
                    return;
                }
                nearHaven |= std::abs(haven.row - row) <= 1 && std::abs(haven.col - col) <= 1;
            }
            if (nearHaven) {
                EXPECT_EQ(t.type, W::EMPTY);
                EXPECT_TRUE(t.revealed);
                return;
            }
            // Up to distance 4 the meadow is empty on all sides. Rings 5 and 6 are empty only up
            // to the centre's column, so the land starts to rise two steps earlier in the east.
            if (d <= 4 || ((d == 5 || d == 6) && col <= k.centreCol)) {
                EXPECT_EQ(t.type, W::EMPTY) << row << "," << col;
            }
            if (d == 8 && t.type != W::UNPASSABLE) {
                EXPECT_EQ(t.type, W::ELEMENTAL);
                EXPECT_GE(t.puzzle.*h.colour, 0.3f);
                EXPECT_LE(t.puzzle.*h.colour, 0.35f);
            }
            // Adds up the chance of a mountain for each tile that takes part in the draw. At
            // distance 8 it is 1 - (0.02 + 0.87) = 0.11, at 40 it is 0.03, and from 52 on it is
            // zero. Haven cells and their neighbours returned earlier and are not counted.
            if (d > 6 || (d >= 5 && col > k.centreCol)) {
                expectedMountains += std::max(0.0, 1.0 - (d / 400.0 + 0.87));
            }
            if (t.type == W::UNPASSABLE) ++mountains;
            if (t.type == W::TOWER) {
                ++towers;
                EXPECT_GE(d, 14);
            }
            if (t.type == W::VILLAGE) {
                ++villages;
                EXPECT_GT(d, 10);
            }
            EXPECT_TRUE(inUnit(t.puzzle.*h.colour + 0.0f)) << t.puzzle.*h.colour;
        });
        EXPECT_GT(villages, 0);
        EXPECT_GT(towers, 0);
        // The mountain draw: its share grows thinner with distance, about one tile in ten.
        EXPECT_NEAR(mountains, expectedMountains, 0.2 * expectedMountains);
    }
}

TEST(RegionRules, KuuIsStrongestAtItsCentre) {
    forEveryTile(RegionType::Kuu, 9, [&](int row, int col, const TileRecipe& t) {
        const int d = distanceFrom(RegionType::Kuu, row, col);
        // Danger falls by 0.01 a step, so 20 steps out it is 0.8. No random draw is involved,
        // which allows an exact comparison.
        EXPECT_FLOAT_EQ(t.puzzle.danger, 1.0f - float(d) / 100.0f);
        if (row == 30 && col == 32) {
            EXPECT_EQ(t.type, W::UNPASSABLE);
        }
        if (t.type == W::ELEMENTAL) {
            // Kuu's elemental tiles hold mixed colours alone. Whichever of the three leads must be
            // at least 0.6, and the three basic colours stay at zero.
            const float lead = std::max({t.puzzle.green, t.puzzle.purple, t.puzzle.orange});
            EXPECT_GE(lead, 0.6f);
            EXPECT_EQ(t.puzzle.red + t.puzzle.yellow + t.puzzle.blue, 0.0f);
        } else {
            EXPECT_EQ(t.type, W::UNPASSABLE);
        }
    });
    GameRandom::srand48(1);
    EXPECT_FLOAT_EQ(RegionRules::generateWorldTile(RegionType::Kuu, 30, 30).puzzle.danger, 1.0f);
}

TEST(RegionRules, WildLandmarksStandOnlyOnTheirLattice) {
    for (RegionType::Type kind : {RegionType::Fogs, RegionType::Endwilde}) {
        int ruins = 0;
        forEveryTile(kind, 31337, [&](int row, int col, const TileRecipe& t) {
            if (t.type == W::RUIN) {
                ++ruins;
                // Ruins can stand at (2, 4), (2, 9), (5, 4) and so on, towers at (2, 2), (2, 19),
                // (11, 2) and so on. The lattice marks where one may stand, not where one must.
                EXPECT_TRUE(row % 3 == 2 && col % 5 == 4) << row << "," << col;
            }
            if (t.type == W::TOWER) {
                EXPECT_TRUE(row % 9 == 2 && col % 17 == 2) << row << "," << col;
            }
            if (kind == RegionType::Endwilde) {
                EXPECT_GE(t.puzzle.danger, 0.0f);
            }
        });
        EXPECT_GT(ruins, 0);
    }
}

TEST(RegionRules, CorridorsHaveTheirRedCoreInTheirSouthernCorner) {
    struct Corridor {
        RegionType::Type kind;
        bool west;
    };
    for (Corridor c : {Corridor{RegionType::TheLongFlameWestCorridor, true},
                       Corridor{RegionType::TheLongFlameEastCorridor, false}}) {
        int redCells = 0;
        forEveryTile(c.kind, 5, [&](int row, int col, const TileRecipe& t) {
            // Red must stay in the 15 southern rows, in the last five columns of the western
            // corridor or the first 15 of the eastern one. The count after the walk makes sure
            // that some red was drawn at all.
            if (t.puzzle.red > 0) {
                ++redCells;
                EXPECT_LE(row, 14);
                EXPECT_TRUE(c.west ? col >= 45 : col <= 14) << row << "," << col;
            }
            // The eastern corridor also has a strong orange block of five by five cells in its
            // corner, with (0, 2) left out.
            if (!c.west && row <= 4 && col <= 4 && !(row == 0 && col == 2)) {
                EXPECT_EQ(t.type, W::ELEMENTAL);
                EXPECT_GE(t.puzzle.orange, 0.6f);
            }
        });
        EXPECT_GT(redCells, 0);
    }
}

TEST(RegionRules, NongShahIsEmptyLandAroundItsFort) {
    forEveryTile(RegionType::NongShah, 2, [&](int row, int col, const TileRecipe& t) {
        if (row == 4 && col == 25) {
            EXPECT_EQ(t.type, W::HAVEN);
            EXPECT_EQ(t.haven, W::FORT_NEMBO);
        } else {
            EXPECT_EQ(t.type, W::EMPTY);
        }
        // Holds for every cell in both directions: the nine cells in rows 3 to 5 and columns 24 to
        // 26 start revealed, and no other cell may.
        EXPECT_EQ(t.revealed, std::abs(row - 4) <= 1 && std::abs(col - 25) <= 1);
    });
}

TEST(RegionRules, AuthoredMixesTheStoryReliesOn) {
    // The limits must hold for any draw, so each mix is made with 200 different seeds. A single
    // seed could meet them by luck.
    for (int seed = 0; seed < 200; ++seed) {
        GameRandom::srand48(seed);
        // A Fraust village near the centre's column is never dangerous.
        auto village = RegionRules::generatePuzzleDifficulty(RegionType::Fraust, 29, 31, W::VILLAGE, Element(), false);
        EXPECT_EQ(village.danger, 0.0f);
        // A yellow Cascaides cell shows red and blue, no yellow.
        auto yellow = RegionRules::generatePuzzleDifficulty(RegionType::Cascaides, 20, 20, W::ELEMENTAL,
                                                            Element::yellow(), seed % 2 == 0);
        EXPECT_EQ(yellow.yellow, 0.0f);
        EXPECT_GE(yellow.red, 0.3f);
        EXPECT_GE(yellow.blue, 0.3f);
        // A purple Fraust cell on the western edge is strong and more dangerous.
        auto west = RegionRules::generatePuzzleDifficulty(RegionType::Fraust, 30, 2, W::ELEMENTAL, Element::purple(), false);
        EXPECT_GE(west.purple, 0.8f);
        // Every authored danger is at least 0.
        for (RegionType::Type kind : {RegionType::Fraust, RegionType::Cascaides, RegionType::Everflect,
                                      RegionType::Fogs, RegionType::Endwilde}) {
            // The position moves with the seed to cover different parts of the map: seed 10 gives
            // (10, 20).
            auto mix = RegionRules::generatePuzzleDifficulty(kind, seed % 50, (seed * 7) % 50, W::ELEMENTAL,
                                                             Element::blue(), true);
            EXPECT_GE(mix.danger, 0.0f);
        }
    }
    auto base = RegionRules::generatePuzzleDifficulty(RegionType::Kuu, 1, 1, W::ELEMENTAL, Element(), false);
    EXPECT_EQ(base.blue, 0.5f);
}

// The draw order of a rule is part of every saved world: a change that adds or moves a draw
// changes these values.
TEST(RegionRules, DrawOrderIsPinned) {
    GameRandom::srand48(2024);
    TileRecipe dekku = RegionRules::generateWorldTile(RegionType::Dekku, 10, 40);
    // Seeds again so that the second result does not depend on how many numbers the first rule
    // drew. A change to one rule then shows in its own half of the text.
    GameRandom::srand48(2024);
    DifficultyValues fraust =
        RegionRules::generatePuzzleDifficulty(RegionType::Fraust, 40, 10, W::ELEMENTAL, Element::green(), true);
    char text[256];
    snprintf(text, sizeof text, "%d %.6f %.6f %.6f %u | %.6f %.6f %.6f %.6f", int(dekku.type), dekku.puzzle.yellow,
             dekku.puzzle.rocks, dekku.puzzle.danger, dekku.seed, fraust.green, fraust.blue, fraust.rocks,
             fraust.danger);
    EXPECT_STREQ(text, "0 0.491895 0.145217 0.532530 210990622 | 0.408457 0.213057 0.134100 0.592530");
}

TEST(RegionKindTables, KindsHoldTheirCentresHavensAndMaps) {
    EXPECT_STREQ(RegionKindTables::kind(RegionType::Fraust).className, "Fraust");
    EXPECT_EQ(RegionKindTables::kind(RegionType::Fraust).havens.size(), 3u);
    EXPECT_EQ(RegionKindTables::kind(RegionType::Kabuzan).havens[2].type, W::DALUMERIN);
    EXPECT_EQ(RegionKindTables::kind(RegionType::Everflect).shrineRow, 42);
    // Column 59 is outside the 50 columns, so the centre lies beyond the eastern edge and
    // distances in this corridor start at 10.
    EXPECT_EQ(RegionKindTables::kind(RegionType::TheLongFlameWestCorridor).centreCol, 59);
    EXPECT_EQ(RegionKindTables::kind(RegionType::Cascaides).labels.size(), 11u);
    // The file depends on the place as well as the kind. (-1, 1) is the row south of Cascaides at
    // (0, 1), so the same kind has a different map under each neighbour, and a place without a map
    // gives an empty name.
    EXPECT_EQ(RegionKindTables::tileMapFile(RegionType::Fraust, ZelbarGridPosition(0, 2)), "FraustTileMap.map");
    EXPECT_EQ(RegionKindTables::tileMapFile(RegionType::Fogs, ZelbarGridPosition(-1, 1)),
              "FogsSouthOfCascaidesTileMap.map");
    EXPECT_EQ(RegionKindTables::tileMapFile(RegionType::Fogs, ZelbarGridPosition(0, 0)), "");
    EXPECT_EQ(RegionKindTables::tileMapFile(RegionType::Endwilde, ZelbarGridPosition(-1, 2)),
              "EndwildeSouthOfFraustTileMap.map");
    EXPECT_EQ(RegionKindTables::tileMapFile(RegionType::Endwilde, ZelbarGridPosition(1, 4)), "");
    EXPECT_STREQ(RegionKindTables::kind(RegionType::NONE).className, "");
}

}  // namespace
