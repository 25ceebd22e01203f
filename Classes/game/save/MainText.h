// What a slot's "main" text is made of at its two ends, and when a main text is whole: a save
// writes it last, so a whole new main text on disk means every file of that save is whole.
#pragma once

#include <string>

namespace MainText {

constexpr const char* XML_DECLARATION = "<?xml version='1.0' ?>";
// The block every main text ends with.
constexpr const char* SHOPS_KEY = "shopInventories";

// Parses without an error and ends with the closing shops tag, as every main text written ends.
bool isWhole(const std::string& text);

}  // namespace MainText
