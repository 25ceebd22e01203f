// Writing frames as PNG files (screenshots) through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// RGBA pixels, top row first. Logs and returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace eng
