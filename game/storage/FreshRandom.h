#pragma once
// The class library's generator "without a seed" for one-off draws. Its seed
// comes from the shared sequence: generators made in the same millisecond do
// not repeat each other, and a run started with --seed repeats itself.

#include <cstdint>

#include "engine/serial/DotNetRandom.h"
#include "engine/serial/PlatformRandom.h"

inline engine::DotNetRandom FreshRandom()
{
    const uint32_t seed = engine::PlatformRandom::Default().NextUInt32();
    return engine::DotNetRandom(static_cast<int32_t>(seed & 0x7FFFFFFFu));
}
