// Strict number parsing for the host's command line and input script.
#include "host/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

// Both parsers let the C library read a number and accept it only if reading stopped at the text's
// end, so "12x" fails at the x.
bool parseWholeNumber(const std::string& text, long minimum, long maximum, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseFiniteNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // strtof reads "inf" and "nan" without setting errno, so isfinite has to refuse them.
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}
