// A cell coordinate: (column, row) on the puzzle board, (row, column) on the world map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/values/ZelbarEnums.h"

class ZelbarGridPosition {
public:
    ZelbarGridPosition() = default;
    ZelbarGridPosition(int x, int y) : x(x), y(y) {}
    void setPos(int newX, int newY) { x = newX; y = newY; }

    // Manhattan steps |dx| + |dy|.
    static int stepsBetween(const ZelbarGridPosition& a, const ZelbarGridPosition& b);
    static float dist(const ZelbarGridPosition& a, const ZelbarGridPosition& b);

    bool isNeighbor(const ZelbarGridPosition& p) const;            // 4-neighbourhood
    bool isNeighborOrDiagonal(const ZelbarGridPosition& p) const;  // 8-neighbourhood

    void normalize();  // each coordinate becomes its sign
    ZelbarGridPosition normalized() const;

    // Board: up is y + 1, right x + 1. Any other direction gives the position itself.
    ZelbarGridPosition getAdjacentPuzzlePosition(ZelbarEnums::directions d) const;
    std::vector<ZelbarGridPosition> getAdjacentPuzzlePositions() const;  // up, right, down, left
    // Map: up (north) is x + 1, right (east) y + 1.
    ZelbarGridPosition getAdjacentMapPosition(ZelbarEnums::directions d) const;
    std::vector<ZelbarGridPosition> getAdjacentMapPositions() const;     // up, right, down, left

    // Each product truncated toward zero.
    ZelbarGridPosition operator*(float f) const;
    ZelbarGridPosition operator+(const ZelbarGridPosition& o) const { return {x + o.x, y + o.y}; }
    ZelbarGridPosition operator-(const ZelbarGridPosition& o) const { return {x - o.x, y - o.y}; }
    bool operator==(const ZelbarGridPosition& o) const = default;

    // "(x, y)"
    std::string toString() const;

    int32_t x = 0;
    int32_t y = 0;
};
