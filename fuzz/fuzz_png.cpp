// Fuzzing PNG decoding: any bytes as a PNG file. Whatever the direct path takes it must decode
// to exactly libpng's pixels; a difference, a crash or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/textures/PngDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> direct;
    if (eng::decodePngDirect(file, direct) && direct != eng::decodePngWithLibpng(file)) std::abort();
    return 0;
}
