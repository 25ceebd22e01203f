// Strict number reading for layout and particle files.
#include "engine/layout/LayoutNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {

// Reads one number at `p`; `end` is where it stopped (after trailing spaces).
bool readOne(const char* p, float& out, NumberRange range, const char*& end) {
    char* stop = nullptr;
    // strtod sets errno on failure but never clears it, so a leftover ERANGE would refuse a good
    // number.
    errno = 0;
    const double value = std::strtod(p, &stop);
    if (stop == p || errno == ERANGE || !std::isfinite(value)) return false;  // "nan", "inf", 1e999
    // The range is checked in double, before narrowing: 1e39 is a finite double but above
    // ANY_FINITE, so it never reaches the cast to float.
    if (!(value >= range.min && value <= range.max)) return false;
    while (*stop == ' ') ++stop;
    out = static_cast<float>(value);
    end = stop;
    return true;
}

}  // namespace

bool parseNumber(const char* text, float& out, NumberRange range) {
    float value = 0;
    const char* end = nullptr;
    if (!text || !readOne(text, value, range, end) || *end != '\0') return false;
    out = value;
    return true;
}

bool parseNumberList(const char* text, float* out, int count, NumberRange range) {
    if (!text) return false;
    const char* p = text;
    for (int i = 0; i < count; ++i) {
        const char* end = nullptr;
        // Entries are written as they are read: "1,2,x" with a count of 3 returns false with
        // out[0] and out[1] already set. Callers should pass a scratch array.
        if (!readOne(p, out[i], range, end)) return false;
        if (i + 1 < count) {
            if (*end != ',') return false;
            ++end;
        }
        p = end;
    }
    // Text left after the last number refuses the list: "1,2,3" with a count of 2 stops at ",3".
    return *p == '\0';
}

bool parseInteger(const char* text, long& out, long min, long max) {
    if (!text) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ') ++end;
    if (*end != '\0' || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace eng
