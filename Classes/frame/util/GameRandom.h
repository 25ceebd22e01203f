// The game's one 48-bit generator. Where the game's rules say srand48, lrand48 or drand48, they
// mean these: the same seeding and sequences as the C library's family, on the one state that
// ZelbarUtilities' draws and its reproducible chain also use, so a seeded run replays exactly.
#pragma once

#include "frame/util/Rand48.h"

namespace GameRandom {

void srand48(long seed);
long lrand48();     // in [0, 2^31)
double drand48();   // in [0, 1)
// The shared state itself (for the utilities' draws and the chain).
Rand48& generator();

}  // namespace GameRandom
