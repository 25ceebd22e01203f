// ZelbarUtilities: plain random draws and the reproducible chain, on one shared generator.
#include <cmath>

#include "engine/base/Log.h"
#include "frame/util/GameRandom.h"
#include "frame/util/ZelbarUtilities.h"

int ZelbarUtilities::_rd = 0;
int ZelbarUtilities::nbRandomCallsTest = 0;

namespace {

constexpr float kTwoToThe31 = 2147483648.0f;

// Plain draws and the chain share the game's generator: the chain leaves it seeded by its last draw.
Rand48& sharedGenerator() { return GameRandom::generator(); }

int between(long value, int a, int b) {
    if (b < a) {
        GF_ASSERT(false, "randBetween needs b >= a");
        return a;
    }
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

int ZelbarUtilities::randBetween(int a, int b) { return between(sharedGenerator().nextLong(), a, b); }

float ZelbarUtilities::randBetween(float a, float b) { return between(sharedGenerator().nextLong(), a, b); }

void ZelbarUtilities::setSafeRandomSeed(int seed) { _rd = seed; }

int ZelbarUtilities::getSafeRandom() {
    Rand48& generator = sharedGenerator();
    generator.seed48From(_rd);
    _rd = int(generator.nextLong());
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
