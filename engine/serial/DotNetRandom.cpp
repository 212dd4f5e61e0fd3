/*
 * Produces repeatable pseudo-random numbers from a table of 55 values. The constructor fills slots
 * 1 to 55 from the seed and mixes them; InternalSample then subtracts one slot from another,
 * stores the result back and returns it. The public draws all go through InternalSample and
 * advance the same state, so the order and number of calls decide what each later call returns.
 */
#include "engine/serial/DotNetRandom.h"

#include <chrono>
#include <stdexcept>

namespace engine {

namespace {

constexpr int32_t kBig = 2147483647;  // int.MaxValue
constexpr int32_t kSeed = 161803398;

// The class library computes in wrapping 32-bit arithmetic; signed overflow is undefined in
// C++, so go through uint32_t.
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

} // namespace

DotNetRandom::DotNetRandom(int32_t seed)
{
    // INT32_MIN has no positive counterpart in 32 bits, so kBig takes its place. A seed and its
    // negative give the same sequence.
    const int32_t subtraction = seed == INT32_MIN ? kBig : (seed < 0 ? -seed : seed);
    int32_t mj = kSeed - subtraction;
    seedArray_[0] = 0;
    seedArray_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // Steps of 21 modulo 55 reach slots 1 to 54 once each: 21, 42, 8, 29 and so on.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, kBig);
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = Sub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) seedArray_[i] = Add(seedArray_[i], kBig);
        }
    }
}

DotNetRandom::DotNetRandom() : DotNetRandom(ClockSeed()) {}

int32_t DotNetRandom::ClockSeed()
{
    // Like a tick count: milliseconds, wrapped into an int.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

int32_t DotNetRandom::InternalSample()
{
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    int32_t ret = Sub(seedArray_[inext_], seedArray_[inextp_]);
    // kBig must not come out: Sample would reach 1 and Next(maxValue) could return maxValue
    // itself.
    if (ret == kBig) --ret;
    if (ret < 0) ret = Add(ret, kBig);
    seedArray_[inext_] = ret;
    return ret;
}

// The draw times the constant 1/int.MaxValue (not a division: the doubles differ).
double DotNetRandom::Sample() { return InternalSample() * (1.0 / kBig); }

double DotNetRandom::SampleForLargeRange()
{
    int32_t result = InternalSample();
    // The second draw only picks the sign, so this uses up two draws.
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    // Shifts -2147483646..2147483646 to 0..4294967292; dividing by 4294967293 keeps the result
    // below 1.
    d += kBig - 1;
    d /= 2.0 * static_cast<uint32_t>(kBig) - 1;
    return d;
}

int32_t DotNetRandom::Next() { return InternalSample(); }

int32_t DotNetRandom::Next(int32_t maxValue)
{
    if (maxValue < 0) throw std::invalid_argument("DotNetRandom::Next: maxValue is negative");
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t DotNetRandom::Next(int32_t minValue, int32_t maxValue)
{
    if (minValue > maxValue) throw std::invalid_argument("DotNetRandom::Next: minValue above maxValue");
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    // One draw covers a range up to kBig; Next(-2000000000, 2000000000) spans 4000000000 and takes
    // the line below.
    if (range <= kBig) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double DotNetRandom::NextDouble() { return Sample(); }

} // namespace engine
