#include "engine/serial/PlatformRandom.h"

#include <algorithm>
#include <chrono>

namespace engine {

PlatformRandom::PlatformRandom(int32_t seed) { Seed(seed); }

PlatformRandom::PlatformRandom()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mixed = static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(now) >> 32);
    Seed(static_cast<int32_t>(static_cast<uint32_t>(mixed)));
}

void PlatformRandom::Seed(int32_t seed)
{
    // Linear-congruential spread of the seed over the four words; the state is never all
    // zero because y = x * k + 1 and z, w follow likewise.
    x_ = static_cast<uint32_t>(seed);
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
}

uint32_t PlatformRandom::NextUInt32()
{
    const uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int32_t PlatformRandom::Range(int32_t a, int32_t b)
{
    if (a == b) return a;
    const int64_t low = a < b ? a : static_cast<int64_t>(b) + 1;
    const uint64_t span = a < b ? static_cast<uint64_t>(static_cast<int64_t>(b) - a)
                                : static_cast<uint64_t>(static_cast<int64_t>(a) - b);
    // Multiply-shift maps the 32-bit draw onto 0..span-1 without a modulo.
    const uint64_t offset = (static_cast<uint64_t>(NextUInt32()) * span) >> 32;
    return static_cast<int32_t>(low + static_cast<int64_t>(offset));
}

float PlatformRandom::UnitFromBits(uint32_t bits) { return static_cast<float>(bits & 0x7FFFFFu) / 8388607.0f; }

float PlatformRandom::Lerp(float a, float b, float t)
{
    // The weighted form is exact at t = 0 and t = 1 and cannot overflow for finite a, b.
    const float r = a * (1.0f - t) + b * t;
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

float PlatformRandom::Value() { return UnitFromBits(NextUInt32()); }

float PlatformRandom::Range(float a, float b) { return Lerp(a, b, Value()); }

PlatformRandom& PlatformRandom::Default()
{
    static PlatformRandom instance;
    return instance;
}

void PlatformRandom::SetSeed(int32_t seed) { Default().Seed(seed); }

} // namespace engine
