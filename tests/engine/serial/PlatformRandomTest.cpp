/*
 * Checks the generator's contract from outside: equal seeds give equal sequences, integer ranges
 * leave out their second bound, and float ranges include both. The tests draw from locally seeded
 * generators, so a failure repeats on the next run. The first one also reseeds the shared
 * Default() instance through SetSeed.
 */
#include "engine/serial/PlatformRandom.h"

#include <gtest/gtest.h>

#include <set>

using engine::PlatformRandom;

namespace {

TEST(PlatformRandom, SeedFixesTheSequence)
{
    PlatformRandom a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextUInt32();
        EXPECT_EQ(x, b.NextUInt32());
        // Two seeds may agree on a single draw by chance, so one difference anywhere in the 100
        // draws is enough.
        differs |= x != c.NextUInt32();
    }
    EXPECT_TRUE(differs);

    PlatformRandom::SetSeed(123);
    const int32_t first = PlatformRandom::Default().Range(0, 1000000);
    PlatformRandom::SetSeed(123);
    EXPECT_EQ(PlatformRandom::Default().Range(0, 1000000), first);
}

TEST(PlatformRandom, IntRangesAreHalfOpenAndReachEveryValue)
{
    PlatformRandom r(1);
    const std::tuple<int32_t, int32_t, int32_t, int32_t> cases[] = {
        // a, b, lowest, highest
        {0, 3, 0, 2},
        {-2, 2, -2, 1},
        {5, 6, 5, 5},
        {3, 0, 1, 3},  // reversed: b < r <= a
        {-1, -4, -3, -1},
    };
    for (auto [a, b, lo, hi] : cases) {
        std::set<int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = r.Range(a, b);
            ASSERT_GE(v, lo) << a << ".." << b;
            ASSERT_LE(v, hi) << a << ".." << b;
            seen.insert(v);
        }
        // With 2000 draws over at most four values, missing one by chance is practically
        // impossible. For {3, 0} the set must be 1, 2, 3, so 3 - 1 + 1 = 3.
        EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1)) << a << ".." << b;
    }
    for (int32_t a : {INT32_MIN, -1, 0, 9, INT32_MAX}) EXPECT_EQ(r.Range(a, a), a);
    for (int i = 0; i < 1000; ++i) {  // the full int range must not overflow
        EXPECT_LT(r.Range(INT32_MIN, INT32_MAX), INT32_MAX);
        EXPECT_GT(r.Range(INT32_MAX, INT32_MIN), INT32_MIN);
    }
}

TEST(PlatformRandom, FloatRangesIncludeBothEnds)
{
    EXPECT_EQ(PlatformRandom::UnitFromBits(0), 0.0f);
    EXPECT_EQ(PlatformRandom::UnitFromBits(0x7FFFFF), 1.0f);
    EXPECT_EQ(PlatformRandom::UnitFromBits(0xFFFFFFFF), 1.0f);
    // In the widest pair b - a is 6.8e38, beyond the largest float, so interpolating through the
    // difference would give infinity.
    const std::pair<float, float> ranges[] = {{0.1f, 0.7f}, {-3.3f, 1e7f}, {2.5f, -2.5f}, {-3.4e38f, 3.4e38f}, {1.0f, 1.0f}};
    for (auto [a, b] : ranges) {
        EXPECT_EQ(PlatformRandom::Lerp(a, b, 0.0f), a);
        EXPECT_EQ(PlatformRandom::Lerp(a, b, 1.0f), b);
        // 1/1024 is a power of two, so the sum stays exact and t really reaches 1.0.
        for (float t = 0.0f; t <= 1.0f; t += 1.0f / 1024) {
            const float v = PlatformRandom::Lerp(a, b, t);
            EXPECT_GE(v, std::min(a, b));
            EXPECT_LE(v, std::max(a, b));
        }
    }
    PlatformRandom r(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float x = r.Range(-1.5f, 2.0f);
        ASSERT_GE(x, -1.5f);
        ASSERT_LE(x, 2.0f);
    }
}

} // namespace
