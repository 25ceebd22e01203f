// The binding helpers shared by the game classes.
#include "engine/layout/LayoutBinding.h"

namespace eng {

namespace {
// The tag the failed-check lines use, so a mismatch reads like any other failed check.
constexpr const char* BINDING_TAG = "glimmerfold";
}  // namespace

void logBindingMismatch(const char* file, const char* function, int line) {
    androidLog(LogPriority::Error, BINDING_TAG, "%s function:%s line:%d", file ? file : "", function ? function : "",
               line);
}

}  // namespace eng
