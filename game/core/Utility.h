#pragma once
// List and random helpers used all over the game. Two random sources, never
// mixed up: the platform's unseeded range for one-off draws, and the class
// library's seeded generator where a stored seed must give the same order
// again.
//
// The list operations expect a non-empty list (callers check); an empty one
// gives no element and asserts in debug builds.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <numeric>
#include <optional>
#include <vector>

class Utility {
public:
    // The element at a platform random index; the list is unchanged.
    template <typename T>
    static std::optional<T> RandomFromList(const std::vector<T>& GenericList);
    // The element at a platform random index, removed from the list.
    template <typename T>
    static std::optional<T> RandomFromListRemove(std::vector<T>& GenericList);
    // Element 0, removed from the list.
    template <typename T>
    static std::optional<T> FirstFromListRemove(std::vector<T>& GenericList);
    // The first element the condition holds for, removed; none (and the list
    // unchanged) when it holds for none.
    template <typename T, typename Condition>
    static std::optional<T> FindFromListRemove(std::vector<T>& GenericList, Condition condition);

    // A new list in random order: one key in [0, 1000) per element, in list
    // order, then a stable sort by key. The argument is unchanged.
    template <typename T>
    static std::vector<T> ShuffleList(const std::vector<T>& GenericList);
    // The same with the keys drawn from one seeded generator: a seed always
    // gives the same order of the same list.
    template <typename T>
    static std::vector<T> ShuffleListSeed(const std::vector<T>& GenericList, int Seed);

    static bool GetRandomBool();
    // True when a platform draw in [0, 100) is below p (percent).
    static bool GetRandomBoolProbability(float p);

private:
    static size_t RandomIndex(size_t count);
    static std::vector<int> PlatformKeys(size_t count);
    static std::vector<int> SeededKeys(size_t count, int seed);
    template <typename T>
    static std::vector<T> SortedByKeys(const std::vector<T>& list, const std::vector<int>& keys);
};

template <typename T>
std::optional<T> Utility::RandomFromList(const std::vector<T>& GenericList)
{
    assert(!GenericList.empty() && "RandomFromList of an empty list");
    if (GenericList.empty()) return std::nullopt;
    return GenericList[RandomIndex(GenericList.size())];
}

template <typename T>
std::optional<T> Utility::RandomFromListRemove(std::vector<T>& GenericList)
{
    assert(!GenericList.empty() && "RandomFromListRemove of an empty list");
    if (GenericList.empty()) return std::nullopt;
    const size_t index = RandomIndex(GenericList.size());
    std::optional<T> picked = GenericList[index];
    GenericList.erase(GenericList.begin() + static_cast<std::ptrdiff_t>(index));
    return picked;
}

template <typename T>
std::optional<T> Utility::FirstFromListRemove(std::vector<T>& GenericList)
{
    assert(!GenericList.empty() && "FirstFromListRemove of an empty list");
    if (GenericList.empty()) return std::nullopt;
    std::optional<T> first = GenericList.front();
    GenericList.erase(GenericList.begin());
    return first;
}

template <typename T, typename Condition>
std::optional<T> Utility::FindFromListRemove(std::vector<T>& GenericList, Condition condition)
{
    for (auto it = GenericList.begin(); it != GenericList.end(); ++it) {
        if (condition(static_cast<const T&>(*it))) {
            std::optional<T> found = *it;
            GenericList.erase(it);
            return found;
        }
    }
    return std::nullopt;
}

template <typename T>
std::vector<T> Utility::ShuffleList(const std::vector<T>& GenericList)
{
    return SortedByKeys(GenericList, PlatformKeys(GenericList.size()));
}

template <typename T>
std::vector<T> Utility::ShuffleListSeed(const std::vector<T>& GenericList, int Seed)
{
    return SortedByKeys(GenericList, SeededKeys(GenericList.size(), Seed));
}

template <typename T>
std::vector<T> Utility::SortedByKeys(const std::vector<T>& list, const std::vector<int>& keys)
{
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (size_t i : order) sorted.push_back(list[i]);
    return sorted;
}
