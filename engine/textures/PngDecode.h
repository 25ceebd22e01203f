// Decoding a PNG file's bytes into RGBA rows, top row first, 4 bytes a pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The pixels, or empty when the data does not decode. The PNGs our assets are made of (8-bit RGB
// or RGBA, not interlaced, nothing but the image chunks) take a direct path; any other file, and
// any file the direct path finds fault with, goes through libpng, so both give the same answer.
std::vector<uint8_t> decodePng(const std::string& data);

// The libpng way alone (what the direct path must agree with).
std::vector<uint8_t> decodePngWithLibpng(const std::string& data);

// The direct path alone: false when it leaves the file to libpng.
bool decodePngDirect(const std::string& data, std::vector<uint8_t>& rgba);

}  // namespace eng
