// ZelbarUtilities: plain random draws and the reproducible chain, on one shared generator.
#include <cmath>

#include "frame/kit/Check.h"
#include "frame/kit/SingleInstance.h"
#include "frame/util/GameRandom.h"
#include "frame/util/ZelbarUtilities.h"

GF_STATE_DEFINE(ZelbarUtilities, _rd, 0);
GF_STATE_DEFINE(ZelbarUtilities, nbRandomCallsTest, 0);

namespace {

constexpr float kTwoToThe31 = 2147483648.0f;

int between(long value, int a, int b) {
    GF_CHECK_RETURN_VALUE(b >= a, "randBetween needs b >= a", a);
    const long long span = (long long)b - a + 1;
    return int(a + value % span);
}

float between(long value, float a, float b) {
    if (b == a) return a;
    const float drawn = a + float(value) / (kTwoToThe31 / (b - a));
    // The top few draws round onto b in float arithmetic; b itself is outside the range.
    if ((b > a && drawn >= b) || (b < a && drawn <= b)) return std::nextafter(b, a);
    return drawn;
}

}  // namespace

// Plain draws and the chain share the game's one generator: the chain leaves it seeded by its
// last link, as the C library's would be.
int ZelbarUtilities::randBetween(int a, int b) { return between(GameRandom::lrand48(), a, b); }

float ZelbarUtilities::randBetween(float a, float b) { return between(GameRandom::lrand48(), a, b); }

void ZelbarUtilities::setSafeRandomSeed(int seed) { _rd = seed; }

int ZelbarUtilities::getSafeRandom() {
    GameRandom::srand48(_rd);
    _rd = int(GameRandom::lrand48());
    return _rd;
}

int ZelbarUtilities::safeRandBetween(int a, int b) {
    ++nbRandomCallsTest;
    return between(getSafeRandom(), a, b);
}

float ZelbarUtilities::safeRandBetween(float a, float b) {
    ++nbRandomCallsTest;
    return between(getSafeRandom(), a, b);
}
