// ZelbarGridPosition: distances, neighbourhoods, directions and text.
#include "frame/values/ZelbarGridPosition.h"

#include <cmath>
#include <cstdlib>

namespace {
// Each comparison counts as 0 or 1, so -7 gives 0 - 1 = -1 and 0 stays 0.
int sign(int v) { return (v > 0) - (v < 0); }
// This order is the order of both neighbour lists; NO_DIRECTION is left out because it would add
// the position itself.
const ZelbarEnums::directions kFourDirections[] = {ZelbarEnums::UP, ZelbarEnums::RIGHT, ZelbarEnums::DOWN,
                                                   ZelbarEnums::LEFT};
}  // namespace

int ZelbarGridPosition::stepsBetween(const ZelbarGridPosition& a, const ZelbarGridPosition& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Straight-line distance: (0, 0) to (3, 4) gives 5, where stepsBetween gives 7.
float ZelbarGridPosition::dist(const ZelbarGridPosition& a, const ZelbarGridPosition& b) {
    float dx = float(a.x - b.x), dy = float(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// Exactly one step rules out the cell itself, at 0, and diagonals, at 2.
bool ZelbarGridPosition::isNeighbor(const ZelbarGridPosition& p) const { return stepsBetween(*this, p) == 1; }

bool ZelbarGridPosition::isNeighborOrDiagonal(const ZelbarGridPosition& p) const {
    int dx = std::abs(x - p.x), dy = std::abs(y - p.y);
    // The last condition excludes the cell itself, which passes both range tests.
    return dx <= 1 && dy <= 1 && (dx != 0 || dy != 0);
}

// Gives a direction per axis, not a unit length: (5, -3) becomes (1, -1).
void ZelbarGridPosition::normalize() {
    x = sign(x);
    y = sign(y);
}

ZelbarGridPosition ZelbarGridPosition::normalized() const {
    ZelbarGridPosition copy(*this);
    copy.normalize();
    return copy;
}

// Only for board cells, where x is the column; map cells need getAdjacentMapPosition.
ZelbarGridPosition ZelbarGridPosition::getAdjacentPuzzlePosition(ZelbarEnums::directions d) const {
    switch (d) {
        case ZelbarEnums::UP: return {x, y + 1};
        case ZelbarEnums::RIGHT: return {x + 1, y};
        case ZelbarEnums::DOWN: return {x, y - 1};
        case ZelbarEnums::LEFT: return {x - 1, y};
        default: return *this;
    }
}

std::vector<ZelbarGridPosition> ZelbarGridPosition::getAdjacentPuzzlePositions() const {
    std::vector<ZelbarGridPosition> out;
    for (auto d : kFourDirections) out.push_back(getAdjacentPuzzlePosition(d));
    return out;
}

// The axes swap because x is the row here: up from (2, 3) is (3, 3), while on the board it is (2,
// 4).
ZelbarGridPosition ZelbarGridPosition::getAdjacentMapPosition(ZelbarEnums::directions d) const {
    switch (d) {
        case ZelbarEnums::UP: return {x + 1, y};
        case ZelbarEnums::RIGHT: return {x, y + 1};
        case ZelbarEnums::DOWN: return {x - 1, y};
        case ZelbarEnums::LEFT: return {x, y - 1};
        default: return *this;
    }
}

std::vector<ZelbarGridPosition> ZelbarGridPosition::getAdjacentMapPositions() const {
    std::vector<ZelbarGridPosition> out;
    for (auto d : kFourDirections) out.push_back(getAdjacentMapPosition(d));
    return out;
}

ZelbarGridPosition ZelbarGridPosition::operator*(float f) const {
    // Truncation treats both signs alike: (3, -3) * 0.5 gives (1, -1).
    return {int(std::trunc(float(x) * f)), int(std::trunc(float(y) * f))};
}

std::string ZelbarGridPosition::toString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}
