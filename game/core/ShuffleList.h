/*
 * Walks from the last element down to the second, swapping each with one drawn at or before it, so
 * the order depends only on the seed and the length.
 */
#pragma once
// In-place shuffle with the seeded generator (Fisher-Yates from the back).

#include <utility>
#include <vector>

#include "engine/serial/DotNetRandom.h"

class ShuffleList {
public:
    template <typename T>
    static void Shuffle(std::vector<T>& list, int seed);
};

template <typename T>
void ShuffleList::Shuffle(std::vector<T>& list, int seed)
{
    engine::DotNetRandom random(seed);
    int n = static_cast<int>(list.size());
    while (n > 1) {
        // Drawn before n drops, so k can be the last index itself and an element may stay in
        // place.
        const int k = random.Next(n);
        --n;
        using std::swap;
        swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
}
