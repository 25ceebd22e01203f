// The items carousel's arithmetic: the rubber-banded drag, the snap after a release, the
// cursor kept in range, the turn of the slot list and which rows show reflected slots. Pure
// numbers, so the sidebar and its table test share one definition.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace SidebarCarousel {

inline constexpr float PITCH = 60;
inline constexpr float DRAG_LIMIT = 240;
inline constexpr float FLING_MIN_DISTANCE = 30;
inline constexpr float FLING_SPEED = 42;
inline constexpr float FLING_GAIN = 0.15f;
inline constexpr int LOWEST_CURSOR = -4;

// The nearest whole number, halves away from zero.
inline int roundHalfAway(float v) { return int(v < 0 ? std::ceil(v - 0.5f) : std::floor(v + 0.5f)); }

// The content's y while dragged to y: pulled toward the nearest slot, clamped.
inline float dragY(float y) {
    const float s = PITCH * float(roundHalfAway(y / PITCH));
    const float d = (s - y) * 2 / PITCH;
    return std::clamp(y + (s - y) * (1 - d * d), -DRAG_LIMIT, DRAG_LIMIT);
}

// Where the content settles after a release: the nearest slot, carried on by a quick flick.
inline float snapY(float contentY, float movedY, float speed) {
    const float n = float(roundHalfAway(contentY / PITCH));
    float f = 0;
    if (std::fabs(movedY) >= FLING_MIN_DISTANCE && std::fabs(speed) >= FLING_SPEED)
        f = (speed > 0 ? speed - FLING_SPEED : speed + FLING_SPEED) * FLING_GAIN / PITCH;
    return PITCH * std::trunc(n + f);
}

// The cursor after a snap that left the content at contentY.
inline int cursorAfterSnap(int previous, float contentY, int count) {
    int cursor = previous + roundHalfAway(contentY / PITCH);
    if (cursor < LOWEST_CURSOR && count > 0) {
        const int rest = (-cursor) % count;
        cursor = rest == 0 ? 0 : count - rest;
    }
    return cursor;
}

// A cursor whose size reaches the count keeps only its remainder (with its sign).
inline int wrapCursor(int cursor, int count) {
    return count > 0 && std::abs(cursor) >= count ? cursor % count : cursor;
}

// Turns `list` one place per step from `previous` to `cursor`: the first to the end for
// positive steps, the last to the front for negative ones.
template <class T>
void turn(std::vector<T>& list, int cursor, int previous) {
    if (list.empty()) return;
    for (int step = cursor - previous; step > 0; --step) std::rotate(list.begin(), list.begin() + 1, list.end());
    for (int step = cursor - previous; step < 0; ++step) std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
}

// The rows that show a copy, with the slot each copies: rows 3 to 7 past the last slot show
// slot row - count, rows -1 to -4 show slot row + count.
struct Reflection {
    int row;
    int slot;
};
inline std::vector<Reflection> reflections(int count) {
    std::vector<Reflection> rows;
    for (int row = 3; row <= 7; ++row)
        if (row >= count && row - count < count) rows.push_back({row, row - count});
    for (int row = -1; row >= -4; --row)
        if (row + count >= 0) rows.push_back({row, row + count});
    return rows;
}

}  // namespace SidebarCarousel
