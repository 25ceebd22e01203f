// The procedural tile rules of the kinds without an authored map (and of the Fog and Endwilde
// keys without one). Every draw is U(a, b) = ZelbarUtilities::randBetween on the game's
// generator, in the order the rules give; the seed is drawn last.
#include <algorithm>
#include <cstdlib>

#include "frame/util/GameRandom.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/regions/RegionKindTables.h"
#include "world/regions/RegionRules.h"

namespace {

using W = WorldTile;

// Builds the recipe of one cell by random draws around its kind's centre. generateWorldTile makes
// a Cell from the kind's table and picks a rule; the rule chooses the tile type, colour mix and
// danger, then calls finish for the seed. Some draws sit behind short-circuit tests and early
// returns, so the path a cell takes decides how many numbers it uses up. Reordering tests
// therefore changes later cells as well.
float U(float a, float b) { return ZelbarUtilities::randBetween(a, b); }

// The cell's place relative to its kind's centre.
struct Cell {
    int row, col;
    int centreRow, centreCol;
    int dR() const { return centreRow - row; }
    int dC() const { return centreCol - col; }
    // Counted in row and column steps, so cells of equal d form a diamond; highland builds its
    // rings from this.
    int d() const { return std::abs(dR()) + std::abs(dC()); }
    // The one cell of a kind that is always plain: two columns east of the centre.
    bool isBesideCentre() const { return row == centreRow && col == centreCol + 2; }
    // Not capped at 1: row 40, column 9 of the west corridor, whose centre is row 0, column 59,
    // has d = 90 and gives 1.8.
    float distanceDanger() const { return float(d()) / 50.0f; }
};

Cell cellOf(RegionType::Type kind, int row, int col) {
    const auto& k = RegionKindTables::kind(kind);
    return {row, col, k.centreRow, k.centreCol};
}

// Call it once on every return path, after the rule's other draws, so that each recipe has a seed.
void finish(TileRecipe& tile) { tile.seed = unsigned(GameRandom::lrand48()); }

TileRecipe sea(const Cell& c) {
    TileRecipe tile;
    const float jitter = U(0, 0.1f);
    // The cell beside the centre makes no type draw and keeps the recipe's default type. Elsewhere
    // about one cell in twenty is unpassable.
    if (!c.isBesideCentre()) {
        const float r = U(0, 1);
        if (r > 0.95f) {
            tile.type = W::UNPASSABLE;
        } else {
            tile.type = W::ELEMENTAL;
            tile.puzzle.blue = 1;
        }
    }
    tile.puzzle.danger = c.distanceDanger() - jitter;
    finish(tile);
    return tile;
}

TileRecipe flame(const Cell& c) {
    TileRecipe tile;
    const float jitter = U(0, 0.1f);
    // The position test stands first, so the cell beside the centre skips this draw altogether.
    if (!c.isBesideCentre() && U(0, 1) > 0.5f) {
        tile.type = W::ELEMENTAL;
        tile.puzzle.orange = U(0.4f, 1);
    }
    tile.puzzle.danger = c.distanceDanger() - jitter;
    finish(tile);
    return tile;
}

// Writes *type only on a match, so a caller may read it only after true. Passing null asks just
// whether the cell is a haven.
bool isHavenCell(RegionType::Type kind, int row, int col, W::HavenTypes* type) {
    for (const auto& haven : RegionKindTables::kind(kind).havens) {
        if (haven.row == row && haven.col == col) {
            if (type) *type = haven.type;
            return true;
        }
    }
    return false;
}

// Callers test isHavenCell first, so a haven's own cell never depends on this answer.
bool isNextToHaven(RegionType::Type kind, int row, int col) {
    for (const auto& haven : RegionKindTables::kind(kind).havens) {
        ZelbarGridPosition here(row, col);
        if (here.isNeighborOrDiagonal(ZelbarGridPosition(haven.row, haven.col))) return true;
    }
    return false;
}

// Only havens get a type here; other cells keep the default, and those around a haven merely start
// revealed.
TileRecipe emptyLand(RegionType::Type kind, const Cell& c) {
    TileRecipe tile;
    const float jitter = U(0, 0.1f);
    tile.puzzle.danger = c.distanceDanger() - jitter;
    W::HavenTypes haven;
    if (isHavenCell(kind, c.row, c.col, &haven)) {
        tile.type = W::HAVEN;
        tile.haven = haven;
        tile.revealed = true;
    } else if (isNextToHaven(kind, c.row, c.col)) {
        tile.revealed = true;
    }
    finish(tile);
    return tile;
}

// One algorithm for the red and the yellow highlands; only the colour differs.
TileRecipe highland(RegionType::Type kind, const Cell& c, float DifficultyValues::*colour) {
    TileRecipe tile;
    tile.scavenge = TileRecipe::SCAVENGE_ALL_ZERO;
    const float jitter = U(0, 0.1f);
    const float base = c.distanceDanger() - jitter;
    const int d = c.d();
    tile.puzzle.danger = base;
    // Captures the recipe by reference, so every field must be set before the call; it draws the
    // seed and returns a copy.
    auto done = [&] {
        finish(tile);
        return tile;
    };

    W::HavenTypes haven;
    if (isHavenCell(kind, c.row, c.col, &haven)) {
        tile.type = W::HAVEN;
        tile.haven = haven;
        tile.revealed = true;
        return done();
    }
    if (isNextToHaven(kind, c.row, c.col)) {
        tile.revealed = true;
        return done();
    }
    if (d <= 4) return done();
    // At these two distances only columns up to the centre's stay plain; the other side goes on to
    // the draws below.
    if ((d == 5 || d == 6) && c.col <= c.centreCol) return done();

    // Blocked cells thin out with distance: the chance is 11 percent at d = 8 and reaches zero at
    // d = 52.
    if (U(0, 1) > float(d) / 400.0f + 0.87f) {
        tile.type = W::UNPASSABLE;
        return done();
    }
    // Distances 8, 14 and 35 form rings of certain elemental tiles, broken only by the exits
    // above.
    if (d == 8) {
        tile.type = W::ELEMENTAL;
        tile.puzzle.*colour = 0.3f + U(0, 0.05f);
        tile.puzzle.rocks = U(0.05f, 0.1f);
        return done();
    }
    if (d == 14) {
        tile.type = W::ELEMENTAL;
        // Two thirds of these draws are negative and become 0, so most of the ring sits at exactly
        // 0.6 and the rest reaches up to 0.7.
        tile.puzzle.*colour = 0.6f + std::max(0.0f, U(-0.2f, 0.1f));
        tile.puzzle.rocks = U(0.1f, 0.25f);
        return done();
    }
    if (d == 35) {
        tile.type = W::ELEMENTAL;
        tile.puzzle.*colour = 0.8f + std::max(0.0f, U(-0.2f, 0.1f));
        tile.puzzle.rocks = U(0.05f, 0.2f);
        return done();
    }
    // Higher danger leaves more cells plain: a base of 0.4 keeps 55 percent of them.
    if (U(0, 1) <= 0.35f + 0.5f * base) return done();

    if (d <= 13) {
        // Up to d = 10 there are no villages, and the d test spares those cells the draw. Towers
        // need d of 14 or more.
        tile.type = (d > 10 && U(0, 1) > 0.92f) ? W::VILLAGE : W::ELEMENTAL;
    } else if (U(0, 1) > 0.95f) {
        tile.type = W::TOWER;
    } else {
        tile.type = U(0, 1) > 0.92f ? W::VILLAGE : W::ELEMENTAL;
    }
    tile.puzzle.rocks = U(0.1f, 0.15f);
    if (d > 10 && U(0, 1) > 0.9f) {
        // No colour: an elemental tile becomes Empty when it is built; a tower or village stays.
        tile.puzzle.*colour = 0;
    } else {
        // Strength is held down near the centre, and the reduction ends at d = 15. With d = 10 and
        // base 0.2 the result runs from 0.3 to about 0.67.
        tile.puzzle.*colour =
            std::max(0.3f, U(0, 1 - base) + 0.2f - std::max(0.0f, float(15 - d) / 15.0f));
    }
    return done();
}

// A secondary colour of a Kuu tile: 0 when the first draw is 0 or less, else a second draw
// (which may be negative; the difficulty counts that as 0).
float kuuSecondary() {
    // Both draws are positive in 4 of 9 cases, the only ones that add any of the colour.
    if (U(-0.2f, 0.4f) <= 0) return 0;
    return U(-0.2f, 0.4f);
}

TileRecipe kuu(const Cell& c) {
    TileRecipe tile;
    // Danger falls outward and has no jitter: d = 40 gives 0.6.
    tile.puzzle.danger = 1.0f - float(c.d()) / 100.0f;
    if (c.isBesideCentre()) {
        tile.type = W::UNPASSABLE;
        finish(tile);
        return tile;
    }
    // The order is a priority. Green leads in 34 percent of cells, purple in about 22 and orange
    // in about 15; the remaining 29 percent stay unpassable.
    float DifficultyValues::*const order[] = {&DifficultyValues::green, &DifficultyValues::purple,
                                              &DifficultyValues::orange};
    tile.type = W::UNPASSABLE;  // when none of the three tries is taken
    for (auto leading : order) {
        if (U(0, 1) <= 0.66f) continue;
        tile.type = W::ELEMENTAL;
        tile.puzzle.*leading = U(0.6f, 1);
        for (auto other : order) {
            if (other != leading) tile.puzzle.*other = kuuSecondary();
        }
        // Without this a later success would overwrite the leading colour already chosen.
        break;
    }
    finish(tile);
    return tile;
}

// One algorithm for the Fog (purple leads, red third) and Endwilde (green leads, yellow third).
TileRecipe wild(const Cell& c, float DifficultyValues::*leading, float DifficultyValues::*third,
                bool dangerNotBelowZero) {
    TileRecipe tile;
    const float jitter = U(0, 0.1f);
    tile.puzzle.*leading = U(0.1f, 0.3f);
    tile.puzzle.blue = U(0, 0.2f);
    tile.puzzle.*third = U(0, 0.2f);
    tile.puzzle.rocks = U(0, 0.2f);
    if (!c.isBesideCentre()) {
        // Half the cells get one channel raised over the base mix: leading in 60 percent of them,
        // blue and third in 20 each.
        if (U(0, 1) > 0.5f) {
            const float l = U(0, 1);
            if (l < 0.6f) {
                tile.puzzle.*leading = U(0.4f, 0.8f);
            } else if (l < 0.8f) {
                tile.puzzle.blue = U(0.4f, 0.6f);
            } else {
                tile.puzzle.*third = U(0.4f, 0.6f);
            }
            // Ruins and towers sit on fixed lattices but appear only in the raised half. Row 11,
            // column 19 fits both patterns, and the ruin wins because it is tested first.
            if (c.row % 3 == 2 && c.col % 5 == 4) {
                tile.type = W::RUIN;
            } else if (c.row % 9 == 2 && c.col % 17 == 2) {
                tile.type = W::TOWER;
            } else {
                tile.type = W::ELEMENTAL;
            }
        } else if (U(0, 1) > 0.95f) {
            tile.type = W::UNPASSABLE;
        }
    }
    tile.puzzle.danger = c.distanceDanger() - jitter;
    if (dangerNotBelowZero) tile.puzzle.danger = std::max(0.0f, tile.puzzle.danger);
    finish(tile);
    return tile;
}

// The corridors: a red-and-orange core in one southern corner, orange fields elsewhere.
TileRecipe corridor(const Cell& c, bool west) {
    TileRecipe tile;
    const float jitter = U(0, 0.1f);
    const float t1 = west ? 0.65f : 0.6f;
    const float t2 = west ? 0.82f : 0.92f;
    // A corner block beside the centre. For k = 14 it is rows up to 14, with columns from 45 in
    // the west corridor or up to 14 in the east. The blocks nest, so the smallest must be tested
    // first.
    auto within = [&](int k) {
        const bool rows = c.row <= c.centreRow + k;
        const bool cols = west ? c.col >= c.centreCol - k : c.col <= c.centreCol + k;
        return rows && cols;
    };
    auto anywhere = [&] {
        if (U(0, 1) > 0.5f) {
            tile.type = W::ELEMENTAL;
            tile.puzzle.orange = U(0.4f, 1);
        }
    };
    if (c.isBesideCentre()) {
        // Empty.
    } else if (within(4)) {
        tile.type = W::ELEMENTAL;
        tile.puzzle.orange = U(0.6f, 1);
    } else if (within(5)) {
        anywhere();
    } else if (within(14)) {
        // Each test sees only what the one before left over. In the west 35 percent become strong
        // red, then 15 percent of the rest weaker red, then 18 percent of what remains unpassable.
        if (U(0, 1) > t1) {
            tile.type = W::ELEMENTAL;
            tile.puzzle.red = U(0.6f, 1);
            tile.puzzle.orange = U(0.1f, 0.2f);
        } else if (U(0, 1) > 0.85f) {
            tile.type = W::ELEMENTAL;
            tile.puzzle.red = U(0.4f, 0.6f);
            tile.puzzle.orange = U(0.1f, 0.2f);
        } else if (U(0, 1) > t2) {
            tile.type = W::UNPASSABLE;
        }
    } else {
        anywhere();
    }
    tile.puzzle.danger = c.distanceDanger() - jitter;
    finish(tile);
    return tile;
}

}  // namespace

namespace RegionRules {

TileRecipe generateWorldTile(RegionType::Type kind, int row, int col) {
    const Cell c = cellOf(kind, row, col);
    switch (kind) {
        case RegionType::TheGreatSea: return sea(c);
        case RegionType::TheLongFlame: return flame(c);
        case RegionType::NongShah: return emptyLand(kind, c);
        case RegionType::Kabuzan: return highland(kind, c, &DifficultyValues::red);
        case RegionType::Dekku: return highland(kind, c, &DifficultyValues::yellow);
        case RegionType::Kuu: return kuu(c);
        case RegionType::Fogs: return wild(c, &DifficultyValues::purple, &DifficultyValues::red, false);
        case RegionType::Endwilde: return wild(c, &DifficultyValues::green, &DifficultyValues::yellow, true);
        case RegionType::TheLongFlameWestCorridor: return corridor(c, true);
        case RegionType::TheLongFlameEastCorridor: return corridor(c, false);
        // A kind without a rule still uses up one draw for its seed.
        default: {
            TileRecipe tile;
            finish(tile);
            return tile;
        }
    }
}

}  // namespace RegionRules
