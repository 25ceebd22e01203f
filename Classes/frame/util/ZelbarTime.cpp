// ZelbarTime: elapsed seconds since launch on an injectable millisecond clock.
#include "frame/util/ZelbarTime.h"

#include <chrono>
#include <cmath>

#include "engine/director/Director.h"
#include "frame/kit/SingleInstance.h"

int64_t ZelbarTime::_initTime = 0;

int64_t ZelbarTime::steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t ZelbarTime::frameClockMilliseconds() {
    // Rounded: 60 frames of 1/60 s are exactly 1000 ms, not 999.
    return static_cast<int64_t>(std::llround(eng::Director::getInstance()->getElapsedTime() * 1000.0));
}

namespace {

ZelbarTime::MillisecondSource& source() {
    static ZelbarTime::MillisecondSource current = ZelbarTime::frameClockMilliseconds;
    return current;
}

// A test starts on the frame clock again.
const bool clockResetRegistered = kit::registerInstanceReset("ZelbarTime", [] {
    ZelbarTime::setClockSource({});
    ZelbarTime::_initTime = 0;
});

}  // namespace

void ZelbarTime::setClockSource(MillisecondSource newSource) {
    source() = newSource ? std::move(newSource) : MillisecondSource(frameClockMilliseconds);
}

int64_t ZelbarTime::nowMilliseconds() { return source()(); }

void ZelbarTime::initTime() { _initTime = nowMilliseconds(); }

float ZelbarTime::getSeconds() { return float(nowMilliseconds() - _initTime) / 1000.0f; }
