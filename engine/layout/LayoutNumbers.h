// The one way numbers are read from layout and particle files: the whole text must be a finite
// decimal number (spaces may follow) inside the range its use allows. Anything else is refused,
// so a damaged file can never hand the engine nan, inf, a cut-off integer or a runaway count.
#pragma once

#include <climits>

namespace eng {

struct NumberRange {
    float min, max;
    bool contains(float v) const { return v >= min && v <= max; }
};

// Every finite float.
inline constexpr NumberRange ANY_FINITE{-3.4e38f, 3.4e38f};

// One number filling `text`; false (out unchanged) when it is not a finite number in range.
bool parseNumber(const char* text, float& out, NumberRange range = ANY_FINITE);
// Exactly `count` comma-separated numbers (spaces allowed after each), each in range.
bool parseNumberList(const char* text, float* out, int count, NumberRange range = ANY_FINITE);
// A decimal integer filling `text` (no fraction), within [min, max]; an oversized one is refused, not cut.
bool parseInteger(const char* text, long& out, long min = INT_MIN, long max = INT_MAX);

}  // namespace eng
