// The random numbers: the reproducible chain against an independent 48-bit generator,
// its independence from plain draws, and the ranges of the plain draws.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "frame/util/GameRandom.h"
#include "frame/util/Rand48.h"
#include "frame/util/ZelbarUtilities.h"

namespace {

// The C library's draws before anything has seeded it can only be seen in a fresh process:
// the test program runs itself with this variable set, prints them here before main and ends.
constexpr const char* PRINT_UNSEEDED_ENV = "GF_PRINT_UNSEEDED_RAND48";
constexpr int UNSEEDED_DRAWS = 4;
const bool printsUnseededDraws = [] {
    if (!std::getenv(PRINT_UNSEEDED_ENV)) return false;
    for (int i = 0; i < UNSEEDED_DRAWS; ++i) std::printf("%ld ", lrand48());
    std::printf("%.17g\n", drand48());
    std::fflush(stdout);
    _exit(0);
}();

std::string unseededDrawsOfAFreshProcess() {
    const std::string command = std::string(PRINT_UNSEEDED_ENV) + "=1 /proc/" + std::to_string(getpid()) + "/exe";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// Written out here on purpose, apart from the game's generator.
struct ReferenceLcg {
    uint64_t state;
    explicit ReferenceLcg(int32_t seed) : state(((uint64_t(uint32_t(seed)) << 16) | 0x330E) & 0xFFFFFFFFFFFFULL) {}
    int32_t next() {
        state = (0x5DEECE66DULL * state + 0xB) & 0xFFFFFFFFFFFFULL;
        return int32_t(state >> 17);
    }
};

// The chain: every draw reseeds with the previous result.
std::vector<int32_t> referenceChain(int32_t seed, int draws) {
    std::vector<int32_t> values;
    for (int i = 0; i < draws; ++i) {
        seed = ReferenceLcg(seed).next();
        values.push_back(seed);
    }
    return values;
}

}  // namespace

TEST(RandomChain, MatchesAnIndependent48BitGeneratorForSeed12345) {
    const std::vector<int32_t> expected = referenceChain(12345, 20);
    ZelbarUtilities::setSafeRandomSeed(12345);
    for (int32_t value : expected) EXPECT_EQ(ZelbarUtilities::getSafeRandom(), value);
}

TEST(RandomChain, PlainDrawsInBetweenDoNotChangeIt) {
    const std::vector<int32_t> raw = referenceChain(12345, 30);
    ZelbarUtilities::setSafeRandomSeed(12345);
    const int callsBefore = ZelbarUtilities::nbRandomCallsTest;
    for (size_t i = 0; i < raw.size(); ++i) {
        for (size_t k = 0; k < i % 4; ++k) {
            ZelbarUtilities::randBetween(0, 1000);
            ZelbarUtilities::randBetween(0.0f, 1.0f);
        }
        if (i % 2 == 0) {
            EXPECT_EQ(ZelbarUtilities::safeRandBetween(3, 9), 3 + raw[i] % 7) << "draw " << i;
        } else {
            const float expected = 2.0f + float(raw[i]) / (2147483648.0f / (5.0f - 2.0f));
            EXPECT_FLOAT_EQ(ZelbarUtilities::safeRandBetween(2.0f, 5.0f), expected) << "draw " << i;
        }
    }
    EXPECT_EQ(ZelbarUtilities::nbRandomCallsTest - callsBefore, int(raw.size()));
}

TEST(RandomChain, LeavesTheSharedGeneratorSeededByTheChain) {
    // After a chain draw, a plain draw continues the generator seeded with the previous link.
    ZelbarUtilities::setSafeRandomSeed(777);
    ZelbarUtilities::getSafeRandom();
    ReferenceLcg continued(777);
    continued.next();
    EXPECT_EQ(ZelbarUtilities::randBetween(0, INT32_MAX - 1), continued.next() % INT32_MAX);
}

TEST(RandomChain, GeneratorSeedsAndDrawsLikeTheCLibrary) {
    Rand48 ours(987654);
    srand48(987654);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ours.nextLong(), lrand48());
    EXPECT_DOUBLE_EQ(ours.nextDouble(), drand48());
}

TEST(GameRandom, BeforeAnySeedingDrawsWhatAFreshCLibraryDraws) {
    GameRandom::resetToUnseeded();
    std::string ours;
    for (int i = 0; i < UNSEEDED_DRAWS; ++i) ours += std::to_string(GameRandom::lrand48()) + " ";
    char last[64];
    std::snprintf(last, sizeof last, "%.17g\n", GameRandom::drand48());
    ours += last;
    EXPECT_EQ(unseededDrawsOfAFreshProcess(), ours);
}

// The float form works in single precision: a + float(draw) / (2^31 / (b - a)), every step a
// float. Pinned bit for bit (hex literals), so a change to double arithmetic shows.
TEST(GameRandom, FloatDrawsUseSinglePrecisionArithmeticExactly) {
    struct Case {
        long seed;
        float a, b;
        long draw;
        float expected;
    };
    const Case cases[] = {
        {12345, 0x0p+0f, 0x1p+0f, 483889296, 0x1.cd7908p-3f},
        {12345, 0x1p+1f, 0x1.4p+2f, 483889296, 0x1.5686b2p+1f},
        {1, -0x1.4p+3f, 0x1.9p+6f, 89400484, -0x1.5aec22p+2f},
        {424242, 0x1p-1f, 0x1.8p-1f, 180090003, 0x1.0abbf4p-1f},
        {7, -0x1p+0f, 0x1p+0f, 572184555, -0x1.de528p-2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        GameRandom::srand48(c.seed);
        EXPECT_EQ(GameRandom::generator().nextLong(), c.draw);
        GameRandom::srand48(c.seed);
        EXPECT_EQ(ZelbarUtilities::randBetween(c.a, c.b), c.expected);
    }
}

TEST(RandomChain, PlainDrawsStayInRange) {
    for (int i = 0; i < 200; ++i) {
        const int n = ZelbarUtilities::randBetween(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LE(n, 4);
        const float f = ZelbarUtilities::randBetween(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LT(f, 2.5f);
    }
    EXPECT_EQ(ZelbarUtilities::randBetween(6, 6), 6);
    const ZelbarGridPosition p = ZelbarUtilities::getRandomMapPosition();
    EXPECT_TRUE(p.x >= 0 && p.x < 50 && p.y >= 0 && p.y < 50);
}

// Seed 69467303's first chain value is 2^31 - 5, which is 2^31 once made a float: the
// formula alone would give b itself.
TEST(RandomChain, FloatDrawsNeverReachTheUpperBound) {
    constexpr int kSeedOfATopDraw = 69467303;
    ASSERT_EQ(referenceChain(kSeedOfATopDraw, 1).front(), INT32_MAX - 4);
    struct Case {
        float a, b;
    };
    for (Case c : {Case{0, 1}, Case{2, 5}, Case{-10, 100}}) {
        ZelbarUtilities::setSafeRandomSeed(kSeedOfATopDraw);
        const float f = ZelbarUtilities::safeRandBetween(c.a, c.b);
        EXPECT_LT(f, c.b) << c.a << ".." << c.b;
        EXPECT_GT(f, c.b - 0.001f * (c.b - c.a)) << c.a << ".." << c.b;
    }
}

TEST(RandomChain, ReversedBoundsLogAndGiveTheFirstArgument) {
    eng::LogCapture log;
    EXPECT_EQ(ZelbarUtilities::randBetween(5, 2), 5);
    ZelbarUtilities::setSafeRandomSeed(1);
    EXPECT_EQ(ZelbarUtilities::safeRandBetween(10, -10), 10);
    EXPECT_EQ(log.count("Assert failed: randBetween needs b >= a"), 2u);
}

// Run under the undefined-behaviour checker: the span must not overflow an int.
TEST(RandomChain, FullIntRangeDoesNotOverflow) {
    const int n = ZelbarUtilities::randBetween(INT32_MIN, INT32_MAX);
    EXPECT_LE(n, INT32_MAX);
}
