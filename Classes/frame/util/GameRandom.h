// The game's one 48-bit generator. Every draw of the game goes through here: the plain and
// chained draws of ZelbarUtilities, and any code that would call the C library's srand48,
// lrand48 or drand48 (seed, nextLong, nextDouble give exactly that library's numbers, from the
// same unseeded state). Owning the state keeps the game apart from anything else in the
// process that draws from the C library.
#pragma once

#include "frame/util/Rand48.h"

namespace GameRandom {

// srand48(seed)
void seed(long seed);
// lrand48(): in [0, 2^31)
long nextLong();
// drand48(): in [0, 1)
double nextDouble();

// The generator itself (its state, for tests and diagnostics).
Rand48& generator();
// Back to the state before any seeding (tests).
void resetToUnseeded();

}  // namespace GameRandom
