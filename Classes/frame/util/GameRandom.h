// The game's one 48-bit generator. Where the game's rules say srand48, lrand48 or drand48, they
// mean these: the same seeding and sequences as the C library's family, from the same state
// before any seeding, on the one state that ZelbarUtilities' draws and its reproducible chain
// also use, so a seeded run replays exactly. Owning the state keeps the game apart from
// anything else in the process that draws from the C library.
#pragma once

#include "frame/util/Rand48.h"

namespace GameRandom {

void srand48(long seed);
long lrand48();     // in [0, 2^31)
double drand48();   // in [0, 1)
// The shared state itself (for the utilities' draws and the chain).
Rand48& generator();
// Back to the state before any seeding (tests).
void resetToUnseeded();

}  // namespace GameRandom
