// The game's one 48-bit generator.
#include "frame/util/GameRandom.h"

#include "frame/kit/SingleInstance.h"

namespace GameRandom {

Rand48& generator() {
    static Rand48 shared = Rand48::unseeded();
    return shared;
}

void srand48(long seed) { generator().seed48From(seed); }
long lrand48() { return generator().nextLong(); }
double drand48() { return generator().nextDouble(); }

void resetToUnseeded() { generator() = Rand48::unseeded(); }

namespace {
// Each test starts from the state before any seeding, as a fresh process does.
const bool generatorResetRegistered = kit::registerInstanceReset("GameRandom", [] { resetToUnseeded(); });
}  // namespace

}  // namespace GameRandom
