// What the save-block fuzzers share: the shipped assets on the search path, and the check that
// whatever a reader made of an input, writing it out and reading that back gives the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "launch/LaunchSettings.h"

namespace blockfuzz {

inline void useShippedAssets() {
    std::vector<std::string> paths;
    for (const std::string& path : LaunchSettings::searchPathsForFrameWidth(1136))
        paths.push_back(std::string(GF_SOURCE_DIR) + "/" + path);
    eng::FileUtils::getInstance()->setSearchPaths(paths);
}

// readBack(text) reads a block and returns what the reader's state writes.
template <class ReadBack>
void checkWriterAndReaderAgree(const uint8_t* data, size_t size, ReadBack readBack) {
    eng::LogCapture quiet;
    const std::string written = readBack(std::string(reinterpret_cast<const char*>(data), size));
    if (readBack(written) != written) std::abort();  // the writer and the reader disagree
}

}  // namespace blockfuzz
