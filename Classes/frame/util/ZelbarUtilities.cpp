// ZelbarUtilities: the pure helpers (cells and points, directions, screen-shape classes, text).
#include "frame/util/ZelbarUtilities.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

// --- board and map geometry ---

eng::Vec2 ZelbarUtilities::puzzlePositionToPoint(const ZelbarGridPosition& p) {
    // Cell (2, 3) lies at (37 + 80, 15 + 120) = (117, 135).
    return {PUZZLE_ORIGIN_X + PUZZLE_CELL_PITCH * float(p.x), PUZZLE_ORIGIN_Y + PUZZLE_CELL_PITCH * float(p.y)};
}

ZelbarGridPosition ZelbarUtilities::pointToPuzzlePosition(const eng::Vec2& q) {
    // Truncation makes cell 0 reach almost one pitch below the origin as well: x = 17 gives -20 /
    // 40 = -0.5, so column 0. A caller can't tell such a point from one inside the cell by the
    // sign.
    return {int(std::trunc((q.x - PUZZLE_ORIGIN_X) / PUZZLE_CELL_PITCH)),
            int(std::trunc((q.y - PUZZLE_ORIGIN_Y) / PUZZLE_CELL_PITCH))};
}

eng::Vec2 ZelbarUtilities::mapPositionToPoint(const ZelbarGridPosition& p) {
    // The axes swap here, since the row is in p.x and the column in p.y: tile (2, 5) lies at (280,
    // 68).
    return {WORLD_TILE_WIDTH * float(p.y), WORLD_TILE_HEIGHT * float(p.x)};
}

ZelbarGridPosition ZelbarUtilities::pointToMapPosition(const eng::Vec2& q) {
    // Flooring keeps points left of or below the map out of tile 0: x = -1 gives column -1, where
    // truncation would give 0.
    return {int(std::floor(q.y / WORLD_TILE_HEIGHT)), int(std::floor(q.x / WORLD_TILE_WIDTH))};
}

eng::Size ZelbarUtilities::getWorldTileSize() { return {WORLD_TILE_WIDTH, WORLD_TILE_HEIGHT}; }

eng::Size ZelbarUtilities::getWorldTileHalfSize() { return {WORLD_TILE_WIDTH / 2, WORLD_TILE_HEIGHT / 2}; }

ZelbarGridPosition ZelbarUtilities::getRandomMapPosition() {
    // Separate statements fix the draw order; swapping them would change the tile that a given
    // generator state yields.
    int row = randBetween(0, REGION_SIZE - 1);
    int column = randBetween(0, REGION_SIZE - 1);
    return {row, column};
}

bool ZelbarUtilities::arePositionsNeighbors(const ZelbarGridPosition& a, const ZelbarGridPosition& b) {
    return a.isNeighborOrDiagonal(b);
}

bool ZelbarUtilities::findPositionInVector(const ZelbarGridPosition& p, const std::vector<ZelbarGridPosition>& list) {
    for (const auto& q : list)
        if (q == p) return true;
    return false;
}

ZelbarGridPosition ZelbarUtilities::findClosestPositionInVector(const ZelbarGridPosition& p,
                                                               const std::vector<ZelbarGridPosition>& list) {
    // Returned early because front() on an empty vector is undefined.
    if (list.empty()) return {};
    ZelbarGridPosition best = list.front();
    float bestDistance = ZelbarGridPosition::dist(p, best);
    for (const auto& q : list) {
        float d = ZelbarGridPosition::dist(p, q);
        if (d < bestDistance) {
            best = q;
            bestDistance = d;
        }
    }
    return best;
}

// --- directions ---

ZelbarGridPosition ZelbarUtilities::directionToPuzzlePosition(ZelbarEnums::directions d) {
    // Starting from the default position (0, 0), the adjacent cell is itself the offset.
    return ZelbarGridPosition().getAdjacentPuzzlePosition(d);
}

ZelbarGridPosition ZelbarUtilities::directionToMapPosition(ZelbarEnums::directions d) {
    return ZelbarGridPosition().getAdjacentMapPosition(d);
}

eng::Vec2 ZelbarUtilities::directionToPoint(ZelbarEnums::directions d) {
    // The result is a step in cells, not scaled by the cell pitch.
    ZelbarGridPosition offset = directionToPuzzlePosition(d);
    return {float(offset.x), float(offset.y)};
}

float ZelbarUtilities::directionToDegrees(ZelbarEnums::directions d) {
    switch (d) {
        case ZelbarEnums::RIGHT: return 90;
        case ZelbarEnums::DOWN: return 180;
        case ZelbarEnums::LEFT: return 270;
        // UP and NO_DIRECTION share 0, so the angle alone can't tell them apart.
        default: return 0;
    }
}

ZelbarEnums::directions ZelbarUtilities::gridPositionToDirection(const ZelbarGridPosition& offset) {
    // Expects puzzle axes, with x across and y up, and ignores length, so (0, 5) is UP. A map
    // offset of one row, (1, 0), would read as RIGHT.
    if (offset.x == 0 && offset.y > 0) return ZelbarEnums::UP;
    if (offset.x > 0 && offset.y == 0) return ZelbarEnums::RIGHT;
    if (offset.x == 0 && offset.y < 0) return ZelbarEnums::DOWN;
    if (offset.x < 0 && offset.y == 0) return ZelbarEnums::LEFT;
    return ZelbarEnums::NO_DIRECTION;
}

// --- screen shape ---

int ZelbarUtilities::aspectRatioClass(float width, float height) {
    struct Known {
        float ratio;
        AspectRatio shape;
    };
    // Tested in this order; the first within the tolerance wins.
    static constexpr Known kKnown[] = {
        {1.33333f, ASPECT_4_3}, {1.5f, ASPECT_3_2}, {1.6f, ASPECT_16_10}, {1.66667f, ASPECT_5_3}};
    // Keeps the division below from a zero or negative height.
    if (height <= 0) return ASPECT_OTHER;
    const float ratio = width / height;
    // The ratio is width over height: 1024 by 768 gives about 1.3333 and ASPECT_4_3, while 768 by
    // 1024 gives 0.75 and ASPECT_OTHER.
    for (const auto& k : kKnown)
        if (isApprox(ratio, k.ratio, ASPECT_TOLERANCE)) return k.shape;
    return ASPECT_OTHER;
}

int ZelbarUtilities::platformClass(float width) {
    struct Known {
        float width;
        Platform platform;
    };
    // Widths are compared exactly, which works because whole numbers of this size have exact float
    // values; 1136.5 would be PLATFORM_OTHER.
    static constexpr Known kKnown[] = {{1136, PLATFORM_1136}, {2048, PLATFORM_TABLET}, {1024, PLATFORM_TABLET},
                                       {1334, PLATFORM_1334}, {2208, PLATFORM_2208}};
    for (const auto& k : kKnown)
        if (width == k.width) return k.platform;
    return PLATFORM_OTHER;
}

// The bound is inclusive, and a NaN on either side gives false.
bool ZelbarUtilities::isApprox(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// --- conversions ---

std::string ZelbarUtilities::toString(int value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string ZelbarUtilities::toString(float value) {
    std::ostringstream out;
    // Large values switch to exponent form: 1234567 becomes "1.23457e+06".
    out << value;
    return out.str();
}

int ZelbarUtilities::toInt(const std::string& text) {
    // strtol sets errno on overflow but does not clear it, so a stale ERANGE would otherwise look
    // like a failure of this call.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return 0;
    // Where long is as wide as int, only ERANGE reveals an overflow. strtol then returns its own
    // limit, whose sign picks the end to hold to.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return value < 0 ? INT_MIN : INT_MAX;
    return int(value);
}

std::string ZelbarUtilities::toUpper(const std::string& text) {
    std::string out = text;
    // The cast matters because toupper is undefined for negative values, which bytes above 127
    // have where char is signed.
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string ZelbarUtilities::pointToString(const eng::Vec2& point) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%f, %f)", double(point.x), double(point.y));
    return buffer;
}

std::vector<std::string> ZelbarUtilities::parseStringWithDelimiter(const std::string& text,
                                                                    const std::string& delimiter) {
    // An empty delimiter is found at each position without moving from forward, so the loop below
    // would not end.
    if (delimiter.empty()) return {text};
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
    // from is at most the text's size, where substr gives an empty string; an empty text thus
    // yields one empty piece, not none.
    pieces.push_back(text.substr(from));
    return pieces;
}

float ZelbarUtilities::capToRange(float value, float low, float high) {
    if (value < low) value = low;
    // Tested last, so high wins if the bounds are crossed. NaN fails both tests and passes
    // through.
    if (value > high) value = high;
    return value;
}

float ZelbarUtilities::roundToNearestWholeNumber(float value) { return std::round(value); }

int ZelbarUtilities::toWholeNumber(float value) {
    // NaN fails both comparisons below and would reach the undefined conversion.
    if (std::isnan(value)) return 0;
    // 2^31 is a float and the first one above the range; -2^31 is INT_MIN itself.
    constexpr float TWO_TO_31 = 2147483648.0f;
    if (value >= TWO_TO_31) return INT_MAX;
    if (value < -TWO_TO_31) return INT_MIN;
    return int(value);
}

// The sign is kept: -2.75 gives -0.75.
float ZelbarUtilities::getDecimal(float value) { return value - std::trunc(value); }

std::string ZelbarUtilities::getGenderSubject(bool male, bool capitalised) {
    if (male) return capitalised ? "He" : "he";
    return capitalised ? "She" : "she";
}

std::string ZelbarUtilities::getGenderPronoun(bool male, bool capitalised) {
    // This is the possessive form; getGenderSubject gives the subject form.
    if (male) return capitalised ? "His" : "his";
    return capitalised ? "Her" : "her";
}
