#pragma once
// The class library's generator "without a seed" for one-off draws. The clock
// seed alone changes once a millisecond, so generators made in the same
// millisecond would repeat each other's draws; a running count keeps them apart.

#include <cstdint>

#include "engine/serial/DotNetRandom.h"

inline engine::DotNetRandom FreshRandom()
{
    static uint32_t made = 0;
    const uint32_t seed = static_cast<uint32_t>(engine::DotNetRandom::ClockSeed()) + 0x9E3779B9u * ++made;
    return engine::DotNetRandom(static_cast<int32_t>(seed & 0x7FFFFFFFu));
}
