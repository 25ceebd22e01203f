// Small helpers shared by the action implementations.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng::actiondetail {

// Hands a freshly made action to the autorelease pool, as every create() and clone() does.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

inline uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    if (t >= 1) return to;
    float value = std::round(from + (static_cast<float>(to) - from) * t);
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

inline uint8_t offsetByte(uint8_t from, int delta, float t) {
    float value = std::round(from + delta * t);
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace eng::actiondetail
