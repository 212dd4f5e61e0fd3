/*
 * Compares the generator with number sequences recorded in a JSON fixture, then checks the limits
 * of its ranges. For each recorded seed, every kind of draw is replayed from a fresh generator and
 * must match value for value.
 */
#include "engine/serial/DotNetRandom.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::DotNetRandom;

namespace {

nlohmann::json Vectors()
{
    std::ifstream in(std::filesystem::path(STORAGE_FIXTURES_DIR) / "random" / "system_random.json");
    return nlohmann::json::parse(in);
}

TEST(DotNetRandom, MatchesTheClassLibraryForEverySeed)
{
    // Kept in a named variable because the loop below holds references into it.
    const auto vectors = Vectors();
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(vectors.at("seeds").empty());
    for (const auto& s : vectors.at("seeds")) {
        const int32_t seed = s.at("seed");
        SCOPED_TRACE(seed);
        {
            // Each draw advances the generator, so every recorded list needs its own instance
            // started from the seed.
            DotNetRandom r(seed);
            for (int32_t want : s.at("Next()")) EXPECT_EQ(r.Next(), want);
        }
        {
            DotNetRandom r(seed);
            for (int32_t want : s.at("Next(100)")) EXPECT_EQ(r.Next(100), want);
        }
        {
            DotNetRandom r(seed);
            for (int32_t want : s.at("Next(-50,50)")) EXPECT_EQ(r.Next(-50, 50), want);
        }
        {
            DotNetRandom r(seed);
            for (double want : s.at("NextDouble()")) EXPECT_EQ(r.NextDouble(), want);  // bit-exact
        }
    }
}

TEST(DotNetRandom, RangeEdges)
{
    DotNetRandom r(42);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(r.Next(0), 0);
        EXPECT_EQ(r.Next(1), 0);
        // An empty range returns its lower bound, while in a wider range the upper bound is
        // excluded.
        EXPECT_EQ(r.Next(7, 7), 7);
        const int32_t wide = r.Next(INT32_MIN, INT32_MAX);  // range above int.MaxValue: two draws
        EXPECT_LT(wide, INT32_MAX);
        const double d = r.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_THROW(r.Next(-1), std::invalid_argument);
    EXPECT_THROW(r.Next(2, 1), std::invalid_argument);
}

} // namespace
