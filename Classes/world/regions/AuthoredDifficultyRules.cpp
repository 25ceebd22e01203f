// The difficulty rules of the authored map cells, by kind. Each reads the cell's map type,
// element and out flag; every value not named stays 0, and the danger is never below 0.
#include <algorithm>
#include <cstdlib>

#include "frame/util/ZelbarUtilities.h"
#include "world/regions/RegionKindTables.h"
#include "world/regions/RegionRules.h"

namespace {

using W = WorldTile;

// Turns one authored map cell into a colour mix, a rock share and a danger.
// generatePuzzleDifficulty looks up the kind's centre, reduces the element to a Colour and passes
// both to that kind's function, which draws base values and then adjusts them by tile type and
// colour. The functions share no state but the random generator behind U. Adding, removing or
// moving a draw therefore changes the values of everything drawn after it.
float U(float a, float b) { return ZelbarUtilities::randBetween(a, b); }

enum class Colour { NONE, RED, YELLOW, BLUE, GREEN, PURPLE, ORANGE, OTHER };

// The pair tests each demand that the third primary is absent, so an element reporting all three,
// if no earlier test claims it, becomes OTHER. channel has no field for that value.
Colour colourOf(const Element& e) {
    if (e.isNone()) return Colour::NONE;
    if (e.isPureRed()) return Colour::RED;
    if (e.isPureYellow()) return Colour::YELLOW;
    if (e.isPureBlue()) return Colour::BLUE;
    if (e.hasYellow() && e.hasBlue() && !e.hasRed()) return Colour::GREEN;
    if (e.hasRed() && e.hasBlue() && !e.hasYellow()) return Colour::PURPLE;
    if (e.hasRed() && e.hasYellow() && !e.hasBlue()) return Colour::ORANGE;
    return Colour::OTHER;
}

// Offsets are centre minus cell, so dR is positive on rows numbered below the centre's. For
// Fraust, centred on row 35, column 25, the cell at row 28, column 28 has dR 7, dC -3 and d 10.
struct Place {
    int row, col, centreRow, centreCol;
    int dR() const { return centreRow - row; }
    int dC() const { return centreCol - col; }
    int d() const { return std::abs(dR()) + std::abs(dC()); }
    // The distance to the nearest edge of the grid.
    int edge() const { return std::min({row, 50 - row, col, 50 - col}); }
};

// Gives a pointer to member, so one line such as v.*channel(colour) can write whichever colour
// applies. NONE and OTHER give null, so callers must narrow the colour to one of the six before
// using the result.
float DifficultyValues::*channel(Colour c) {
    switch (c) {
        case Colour::RED: return &DifficultyValues::red;
        case Colour::YELLOW: return &DifficultyValues::yellow;
        case Colour::BLUE: return &DifficultyValues::blue;
        case Colour::GREEN: return &DifficultyValues::green;
        case Colour::PURPLE: return &DifficultyValues::purple;
        case Colour::ORANGE: return &DifficultyValues::orange;
        default: return nullptr;
    }
}

bool isSecondary(Colour c) { return c == Colour::GREEN || c == Colour::PURPLE || c == Colour::ORANGE; }

DifficultyValues fraust(const Place& p, W::TileType type, Colour colour, bool out) {
    DifficultyValues v;
    // Danger grows with the distance to the nearer of two points, row 25, column 28 and row 15,
    // column 32. At row 35, column 25 the distances are a = 13 and b = 27, so danger is 0.26 less
    // a jitter of up to 0.1.
    const int a = std::abs(p.col - (p.centreCol + 3)) + std::abs(p.row - (p.centreRow - 10));
    const int b = std::abs(p.col - (p.centreCol + 7)) + std::abs(p.row - (p.centreRow - 20));
    const float jitter = U(0, 0.1f);
    v.danger = float(std::min(a, b)) / 50.0f - jitter;
    // Rewritten before the branch below, so a ruin runs through the blue elemental rules whatever
    // its own element.
    if (type == W::RUIN) {
        type = W::ELEMENTAL;
        colour = Colour::BLUE;
    }
    if (type == W::ELEMENTAL) {
        if (colour == Colour::BLUE) {
            // The zones overlap and the first match wins. Row 35, column 25 scores 3 here and also
            // has a = 13, yet it takes this weaker blue and gets no rocks.
            if (std::abs(p.dC()) + std::abs(p.dR() - 3) <= 8) {
                v.blue = U(0.35f, 0.45f);
            } else if (a <= 16) {
                v.blue = U(0.45f, 0.6f);
                v.rocks = U(0.05f, 0.1f);
            } else if (p.dR() > 7) {
                // Reached on rows below 28. The out flag lowers the ceiling from 0.8 to 0.7 and
                // the danger by 0.1.
                v.blue = U(0.55f, out ? 0.7f : 0.8f);
                v.rocks = U(0, 0.1f);
                if (out) v.danger -= 0.1f;
            } else {
                v.blue = U(out ? 0.5f : 0.7f, out ? 0.7f : 1.0f);
                v.rocks = U(0.05f, 0.15f);
                if (out) v.danger -= 0.1f;
            }
        } else if (colour == Colour::RED || colour == Colour::YELLOW) {
            v.*channel(colour) = U(0.2f, 0.3f);
            // The blue ceiling rises with the distance a: at a = 25 it is 0.7.
            v.blue = U(0.2f, float(a) / 50.0f + 0.2f);
            v.rocks = U(0, 0.05f);
        } else if (colour == Colour::NONE) {
            v.blue = 0.7f;
        } else if (isSecondary(colour)) {
            // The rock draw happens only when dR is 6 or less, so the number of draws depends on
            // the row.
            v.rocks = p.dR() <= 6 ? U(0.05f, 0.15f) : 0.0f;
            v.blue = U(0, 0.3f);
            // Secondary colours may be strongest near the first and last rows: row 2 or 48 gives a
            // cap of 0.8, while rows 5 to 45 stay at 0.5.
            const float cap = std::max(0.5f, 1.0f - 0.1f * float(std::min(p.row, 50 - p.row)));
            // Purple in the first four columns ignores the cap and is also more dangerous.
            if (colour == Colour::PURPLE && p.col <= 3) {
                v.purple = U(0.8f, 1);
                v.danger += 0.2f;
            } else {
                v.*channel(colour) = U(0.4f, cap);
            }
        }
    } else if (type == W::TOWER) {
        v.blue = U(0.6f, 0.9f);
        v.rocks = U(0.15f, 0.2f);
    } else if (type == W::VILLAGE) {
        if (std::abs(p.dC()) <= 9) {
            v.blue = U(0.2f, 0.4f);
            v.rocks = U(0.1f, 0.15f);
            v.danger = 0;
        } else {
            v.blue = U(0.6f, 0.9f);
            // Villages farther out with dR above 8 keep the distance danger set at the top.
            if (p.dR() <= 8) v.danger = U(0.5f, 0.7f);
        }
    }
    return v;
}

DifficultyValues cascaides(const Place& p, W::TileType type, Colour colour, bool out) {
    DifficultyValues v;
    v.blue = U(0, 0.15f);
    v.red = U(0, 0.15f);
    v.rocks = U(0, 0.15f);
    const float jitter = U(0, 0.1f);
    // Here danger is highest at the centre and falls outward: 1.0 to 1.1 at d = 0, and 0 to 0.1 at
    // d = 50.
    v.danger = 1.0f - float(p.d()) / 50.0f + jitter;
    if (type == W::RUIN) {
        type = W::ELEMENTAL;
        // Red needs a column distance more than 10 above the row distance. With 10 rows between,
        // 25 columns give red, but 20 columns give blue, since 10 is not above 10.
        colour = std::abs(p.dC()) - 10 > std::abs(p.dR()) ? Colour::RED : Colour::BLUE;
    }
    if (type == W::ELEMENTAL) {
        const float lo = out ? 0.4f : 0.5f;
        switch (colour) {
            case Colour::BLUE:
                // For an out tile this term is never positive, so the second colour can only
                // shrink from its base draw.
                v.red += U(-0.05f, out ? 0.0f : 0.15f);
                v.blue += U(out ? 0.4f : 0.6f, out ? 0.6f : 0.85f);
                break;
            case Colour::RED:
                v.blue += U(-0.05f, out ? 0.0f : 0.15f);
                v.red += U(out ? 0.4f : 0.6f, out ? 0.6f : 0.85f);
                break;
            case Colour::YELLOW: {
                // Shown as a red and blue mix: yellow stays 0.
                const float yellowLo = out ? 0.3f : 0.4f;
                v.red = U(yellowLo, 0.6f);
                v.blue = U(yellowLo, 0.6f);
                if (!out) v.danger += 0.1f;
                v.rocks += 0.05f;
                break;
            }
            case Colour::NONE:
                v.red += 0.3f;
                v.blue += 0.3f;
                break;
            case Colour::GREEN:
            case Colour::ORANGE:
                // The floor inside max keeps the upper limit above lo. A normal tile one step from
                // the edge draws up to 0.9, and from three steps inward up to 0.7.
                v.*channel(colour) = U(lo, std::max(out ? 0.5f : 0.7f, 1.0f - 0.1f * float(p.edge())));
                break;
            case Colour::PURPLE:
                v.purple = U(lo, out ? 0.6f : 0.9f);
                // Replaces the distance danger: 0 at the grid's edge, rising to 1 at 25 steps
                // inward.
                v.danger = float(p.edge()) / 25.0f;
                break;
            default: break;
        }
    } else if (type == W::TOWER) {
        v.red = U(0.5f, 0.7f);
        v.blue = U(0.5f, 0.7f);
        v.rocks = U(0.1f, 0.15f);
    } else if (type == W::VILLAGE) {
        v.danger = U(0.7f, 0.9f);
        v.blue = U(0.6f, 0.9f);
    }
    // Runs after every branch, so the dangers set by purple and village tiles are lowered too.
    if (out) v.danger -= 0.2f;
    return v;
}

DifficultyValues everflect(const Place& p, W::TileType type, Colour colour, bool out) {
    DifficultyValues v;
    // Blue fades as the column grows and yellow rises with the row. At row 25, column 10 the
    // ceilings are 0.2 for blue and 0.125 for yellow.
    v.blue = U(0, 0.25f * (1.0f - float(p.col) / 50.0f));
    v.yellow = U(0, 0.25f * float(p.row) / 50.0f);
    v.rocks = U(0, 0.05f);
    // Two danger peaks, written as literals. The second equals this kind's centre in the table, so
    // moving that centre would not move the peak.
    const int nearest = std::min(std::abs(p.col - 25) + std::abs(p.row - 25), std::abs(p.col - 42) + std::abs(p.row - 6));
    v.danger = U(0.6f, 1.2f) - float(nearest) / 50.0f;
    if (type == W::ELEMENTAL) {
        switch (colour) {
            case Colour::RED: v.red = U(out ? 0.4f : 0.6f, out ? 0.6f : 1.0f); break;
            case Colour::YELLOW:
                // Danger sets the ceilings here, so it has to be drawn first. A danger of 0.8
                // allows up to 0.2 more blue and adds 0.12 rocks.
                v.blue += U(-0.05f, out ? 0.05f : 0.25f * v.danger);
                v.yellow = U(out ? 0.4f : 0.7f, out ? 0.6f : 0.95f);
                v.rocks += 0.15f * v.danger;
                break;
            case Colour::BLUE:
                v.yellow += U(-0.05f, out ? 0.05f : 0.25f * v.danger);
                v.blue = U(out ? 0.4f : 0.7f, out ? 0.6f : 0.95f);
                break;
            case Colour::NONE:
                v.blue += 0.3f;
                v.yellow += 0.3f;
                break;
            case Colour::GREEN:
            case Colour::PURPLE:
            case Colour::ORANGE:
                v.*channel(colour) = U(0.4f, std::max(0.5f, 1.0f - 0.1f * float(p.edge())));
                break;
            default: break;
        }
    } else if (type == W::RUIN) {
        v.blue += U(0.3f, 0.4f);
        v.yellow += U(0.3f, 0.4f);
        v.danger = U(0.4f, 0.6f);
    } else if (type == W::TOWER) {
        v.yellow = U(0.6f, 0.9f);
        v.blue = U(0.6f, 0.9f);
        v.rocks = U(0.15f, 0.2f);
    } else if (type == W::VILLAGE) {
        v.blue = U(0.6f, 0.9f);
    }
    if (out) v.danger -= 0.1f;
    return v;
}

DifficultyValues fogs(const Place& p, W::TileType type, Colour colour, bool out) {
    DifficultyValues v;
    v.purple = U(0, out ? 0.1f : 0.4f);
    // Drawn ahead of the branches although it is used last; moving it down would shift the draws
    // between.
    const float jitter = U(0, 0.1f);
    // Only colourless ruins and towers get this mix. Coloured ones match neither branch and keep
    // just the base purple.
    if (colour == Colour::NONE && (type == W::RUIN || type == W::TOWER)) {
        v.red = U(0.1f, 0.4f);
        v.blue = U(0.1f, 0.4f);
        v.purple = 0.3f + U(0, 0.2f);
    } else if (type == W::ELEMENTAL) {
        switch (colour) {
            case Colour::RED: v.red += U(out ? 0.4f : 0.6f, out ? 0.55f : 0.8f); break;
            case Colour::YELLOW: v.yellow = U(out ? 0.4f : 0.6f, out ? 0.6f : 0.9f); break;
            case Colour::BLUE: v.blue += U(out ? 0.4f : 0.6f, out ? 0.6f : 0.9f); break;
            case Colour::GREEN:
                v.green = U(0.4f, 1);
                // Green and orange tiles drop the base purple, while red, yellow and blue tiles
                // keep it beside their own colour.
                v.purple = 0;
                break;
            case Colour::PURPLE: v.purple = U(0.4f, 1); break;
            case Colour::ORANGE:
                v.orange = U(0.4f, 1);
                v.purple = 0;
                break;
            default: break;
        }
    }
    // Danger grows away from the centre, the reverse of Cascaides and Endwilde: d = 30 gives 0.5
    // to 0.6.
    v.danger = std::max(0.0f, float(p.d()) / 50.0f - jitter);
    return v;
}

DifficultyValues endwilde(const Place& p, W::TileType type, Colour colour, bool out) {
    DifficultyValues v;
    v.green = U(0, 0.4f);
    // A base this wide outweighs distance for many cells: at d = 25 the danger can be anything
    // from 0 to 1.
    const float b = U(0.5f, 1.5f);
    v.danger = b - float(p.d()) / 50.0f;
    if (colour == Colour::NONE && (type == W::RUIN || type == W::TOWER)) {
        v.yellow = U(0.1f, 0.4f);
        v.blue = U(0.1f, 0.4f);
        v.green = 0.3f + U(0, 0.2f);
    } else if (type == W::ELEMENTAL) {
        switch (colour) {
            case Colour::RED: v.red = U(0.4f, 0.6f); break;
            case Colour::YELLOW: v.yellow += U(0.4f, 0.6f); break;
            case Colour::BLUE: v.blue += U(0.4f, 0.6f); break;
            case Colour::GREEN: {
                // The first draw picks the second draw's ceiling, which favours small amounts. At
                // d = 40 the added yellow can reach 0.4 but is usually far less.
                const int i = ZelbarUtilities::randBetween(0, p.d());
                v.yellow += U(0, float(i) / 100.0f);
                const int j = ZelbarUtilities::randBetween(0, p.d());
                v.blue += U(0, float(j) / 100.0f);
                v.green = U(0.4f, out ? 0.5f : v.danger + 0.5f);
                break;
            }
            case Colour::PURPLE:
                v.purple = U(0.4f, 1);
                v.green = 0;
                break;
            case Colour::ORANGE:
                v.orange = U(0.4f, 1);
                v.green = 0;
                break;
            default: break;
        }
    }
    if (out) v.danger -= 0.1f;
    return v;
}

}  // namespace

namespace RegionRules {

DifficultyValues generatePuzzleDifficulty(RegionType::Type kind, int row, int col, WorldTile::TileType type,
                                          const Element& element, bool outFlag) {
    const auto& k = RegionKindTables::kind(kind);
    const Place place{row, col, k.centreRow, k.centreCol};
    const Colour colour = colourOf(element);
    DifficultyValues v;
    switch (kind) {
        case RegionType::Fraust: v = fraust(place, type, colour, outFlag); break;
        case RegionType::Cascaides: v = cascaides(place, type, colour, outFlag); break;
        case RegionType::Everflect: v = everflect(place, type, colour, outFlag); break;
        case RegionType::Fogs: v = fogs(place, type, colour, outFlag); break;
        case RegionType::Endwilde: v = endwilde(place, type, colour, outFlag); break;
        default: v.blue = 0.5f; return v;  // the base mix; no kind with a map lacks its own rule
    }
    // The shared lower limit for what the kind functions return. No upper limit is set, so a
    // Cascaides centre can exceed 1.
    v.danger = std::max(0.0f, v.danger);
    return v;
}

}  // namespace RegionRules
