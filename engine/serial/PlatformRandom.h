#pragma once
// The engine's general-purpose random generator (xorshift128): cheap, seedable for tests,
// with inclusive float ranges and half-open int ranges. Game code uses the shared default
// instance (main thread only; other threads keep their own instance); tests fix it with SetSeed.
//
//     int slot = PlatformRandom::Default().Range(0, 6);      // 0..5
//     float t = PlatformRandom::Default().Range(0.5f, 1.5f); // 0.5..1.5, both ends included

#include <cstdint>

namespace engine {

class PlatformRandom {
public:
    explicit PlatformRandom(int32_t seed);
    PlatformRandom();  // seeded from the clock

    void Seed(int32_t seed);

    // Half-open: a <= r < b. Range(a, a) is a. For b < a the range is reversed the same
    // way: b < r <= a.
    int32_t Range(int32_t a, int32_t b);
    // Closed: a value between a and b with both ends reachable, in either order of a and b.
    float Range(float a, float b);
    // [0, 1], both ends reachable.
    float Value();
    uint32_t NextUInt32();

    // The shared instance (seeded from the clock on first use) and its reseeding for tests.
    static PlatformRandom& Default();
    static void SetSeed(int32_t seed);

    // [0, 1] from the low 23 bits of a draw: 0 gives 0, 0x7FFFFF gives exactly 1.
    static float UnitFromBits(uint32_t bits);
    // a + (b - a) t for t in [0, 1], exact at both ends and never outside [a, b].
    static float Lerp(float a, float b, float t);

private:
    uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

} // namespace engine
