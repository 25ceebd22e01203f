// Class names for layout files and the failed-check lines of class-bound reads.
#include "frame/layout/LayoutUtil.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace util {

std::string demangle(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangledName);
}

}  // namespace util

namespace layoututil {

void reportReadFailed(const std::string& fileName) {
    const std::string message = "Failed to read layout file " + fileName;
    eng::assertFailed(message.c_str(), SOURCE, FUNCTION, READ_FAILED_LINE);
}

void reportCastFailed() { eng::assertFailed("convert node to custom class failed", SOURCE, FUNCTION, CAST_FAILED_LINE); }

}  // namespace layoututil
