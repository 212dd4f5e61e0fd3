/*
 * Supplies the random indices and shuffle keys for the header's list templates, and the random
 * booleans.
 */
#include "game/core/Utility.h"

#include "engine/serial/DotNetRandom.h"
#include "engine/serial/PlatformRandom.h"

namespace {
constexpr int kShuffleKeyRange = 1000;
}

size_t Utility::RandomIndex(size_t count)
{
    return static_cast<size_t>(engine::PlatformRandom::Default().Range(0, static_cast<int32_t>(count)));
}

std::vector<int> Utility::PlatformKeys(size_t count)
{
    std::vector<int> keys(count);
    for (int& key : keys) key = engine::PlatformRandom::Default().Range(0, kShuffleKeyRange);
    return keys;
}

std::vector<int> Utility::SeededKeys(size_t count, int seed)
{
    // Built anew on each call, so the keys depend only on seed and count, not on earlier draws.
    engine::DotNetRandom random(seed);
    std::vector<int> keys(count);
    for (int& key : keys) key = random.Next(0, kShuffleKeyRange);
    return keys;
}

bool Utility::GetRandomBool() { return engine::PlatformRandom::Default().Range(0, 2) == 1; }

bool Utility::GetRandomBoolProbability(float p)
{
    // With p at 25 the draws 0 to 24 pass; p at 0 never passes and 100 always does.
    return static_cast<float>(engine::PlatformRandom::Default().Range(0, 100)) < p;
}
