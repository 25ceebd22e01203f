// The game's generator gives the C library's own 48-bit sequences for the same seeds.
#include <cstdlib>

#include <gtest/gtest.h>

#include "frame/util/GameRandom.h"

TEST(GameRandom, SeededSequencesAreTheCLibrarys) {
    for (long seed : {0L, 1L, 42L, -7L, 2147483653L, 123456789L}) {
        GameRandom::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(GameRandom::lrand48(), ::lrand48()) << "seed " << seed << " draw " << i;
        }
        GameRandom::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 20; ++i) ASSERT_EQ(GameRandom::drand48(), ::drand48()) << "seed " << seed;
    }
}
