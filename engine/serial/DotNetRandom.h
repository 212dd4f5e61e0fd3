#pragma once
// The .NET class library's seeded System.Random (Knuth's subtractive generator), bit for bit:
// the game derives names and offers from stored seeds, so the same seed must give the same
// values as on the original platform.
//
//     DotNetRandom names(seed);
//     int pick = names.Next(0, count);

#include <cstdint>

namespace engine {

class DotNetRandom {
public:
    explicit DotNetRandom(int32_t seed);
    // Seeded from the clock, for draws that need no reproducibility.
    DotNetRandom();

    int32_t Next();                            // 0 .. 2147483646
    int32_t Next(int32_t maxValue);            // 0 .. maxValue-1 (0 when maxValue is 0); maxValue >= 0
    int32_t Next(int32_t minValue, int32_t maxValue);  // minValue .. maxValue-1; minValue <= maxValue
    double NextDouble();                       // [0, 1)

    static int32_t ClockSeed();

private:
    int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();

    int32_t seedArray_[56];
    int inext_ = 0;
    int inextp_ = 21;
};

} // namespace engine
