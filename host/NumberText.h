// Strict number parsing for the host's command line and input script: the whole text must be the number.
#pragma once

#include <string>

// A base-10 whole number in [minimum, maximum]; false (out untouched) for anything else.
bool parseWholeNumber(const std::string& text, long minimum, long maximum, int& out);
// A finite decimal number; false (out untouched) for junk, overflow, infinity or NaN.
bool parseFiniteNumber(const std::string& text, float& out);
