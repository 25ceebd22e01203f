// The game's one generator instance.
#include "frame/util/GameRandom.h"

namespace GameRandom {

Rand48& generator() {
    static Rand48 shared = Rand48::unseeded();
    return shared;
}

void seed(long value) { generator().seed48From(value); }

long nextLong() { return generator().nextLong(); }

double nextDouble() { return generator().nextDouble(); }

void resetToUnseeded() { generator() = Rand48::unseeded(); }

}  // namespace GameRandom
