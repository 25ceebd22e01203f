// ZelbarTime: elapsed seconds since launch on an injectable millisecond clock.
#include "frame/util/ZelbarTime.h"

#include <chrono>

int64_t ZelbarTime::_initTime = 0;

int64_t ZelbarTime::steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

ZelbarTime::MillisecondSource& source() {
    static ZelbarTime::MillisecondSource current = ZelbarTime::steadyMilliseconds;
    return current;
}

}  // namespace

void ZelbarTime::setClockSource(MillisecondSource newSource) {
    source() = newSource ? std::move(newSource) : MillisecondSource(steadyMilliseconds);
}

int64_t ZelbarTime::nowMilliseconds() { return source()(); }

void ZelbarTime::initTime() { _initTime = nowMilliseconds(); }

float ZelbarTime::getSeconds() { return float(nowMilliseconds() - _initTime) / 1000.0f; }
