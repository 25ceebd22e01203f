// The 48-bit linear congruential generator behind the game's random numbers, with the
// seeding and draws of the C library's 48-bit family, but owning its own state so the game
// does not depend on (or disturb) the C library's global generator. The game's one instance
// is GameRandom's.
#pragma once

#include <cstdint>

class Rand48 {
public:
    static constexpr uint64_t MULTIPLIER = 0x5DEECE66DULL;
    static constexpr uint64_t INCREMENT = 0xB;
    static constexpr uint64_t MASK = (1ULL << 48) - 1;
    static constexpr uint64_t SEED_LOW_BITS = 0x330E;

    explicit Rand48(long seed = 0) { seed48From(seed); }
    // The C library's state before any seeding: all zero bits.
    static Rand48 unseeded() {
        Rand48 generator;
        generator._state = 0;
        return generator;
    }
    // The high 32 bits of the state are the seed's low 32 bits, the low 16 bits 0x330E.
    void seed48From(long seed) { _state = ((uint64_t(uint32_t(seed)) << 16) | SEED_LOW_BITS) & MASK; }
    // A non-negative value below 2^31: the top 31 bits of the next state.
    long nextLong() { return long(advance() >> 17); }
    // A value in [0, 1): the next state over 2^48.
    double nextDouble() { return double(advance()) / double(1ULL << 48); }
    uint64_t state() const { return _state; }

private:
    uint64_t advance() { return _state = (MULTIPLIER * _state + INCREMENT) & MASK; }
    uint64_t _state = 0;
};
