/*
 * Checks the shuffles, random booleans and list picks against results worked out independently.
 * Seeded shuffles are compared with orders derived from recorded generator draws, while functions
 * on the shared platform generator are compared with a second generator given the same seed. That
 * comparison holds only while each call uses exactly one draw, so a change in the number or order
 * of draws breaks these tests even if the results still look random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/DotNetRandom.h"
#include "engine/serial/PlatformRandom.h"
#include "game/core/ShuffleList.h"
#include "game/core/Utility.h"

namespace {

// The class library's first Next() draws for a seed, as recorded from the real runtime.
std::vector<int64_t> RecordedDraws(int seed)
{
    std::ifstream in(std::string(STORAGE_FIXTURES_DIR) + "/random/system_random.json");
    // A missing fixture file makes the parse throw, so the test fails instead of running without
    // data.
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& entry : doc["seeds"])
        if (entry["seed"].get<int>() == seed) return entry["Next()"].get<std::vector<int64_t>>();
    ADD_FAILURE() << "no recorded draws for seed " << seed;
    return {};
}

// Next(0, n) of a recorded draw: the draw scaled by 1/int.MaxValue, times n, truncated.
int Scaled(int64_t draw, int n) { return static_cast<int>(static_cast<double>(draw) * (1.0 / 2147483647) * n); }

// The random-key shuffle worked out by hand from the recorded draws: keys in
// [0, 1000) in list order, stable sort.
std::vector<int> ExpectedKeyShuffle(const std::vector<int>& list, const std::vector<int64_t>& draws)
{
    std::vector<int> keys;
    for (size_t i = 0; i < list.size(); ++i) keys.push_back(Scaled(draws[i], 1000));
    // Positions are sorted instead of values, so each element stays tied to the key drawn for its
    // place. Keys 700, 20, 700 give the order 1, 0, 2.
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<int> out;
    for (size_t i : order) out.push_back(list[i]);
    return out;
}

// Each value equals its own position, which lets a test find the draw that belonged to an element
// after shuffling.
std::vector<int> Iota(int n)
{
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

} // namespace

TEST(SeededShuffle, MatchesTheOrderTheRecordedGeneratorGives)
{
    // Includes zero, a negative seed and both ends of the int range; INT32_MIN matters because it
    // has no positive counterpart in an int.
    for (int seed : std::vector<int>{0, 1, 42, -1, 2147483647, INT32_MIN, 123456789}) {
        const std::vector<int> list = Iota(20);
        const std::vector<int64_t> draws = RecordedDraws(seed);
        // Stops before ExpectedKeyShuffle() reads one draw per element, which would run past the
        // end of a shorter record.
        ASSERT_GE(draws.size(), list.size());
        EXPECT_EQ(Utility::ShuffleListSeed(list, seed), ExpectedKeyShuffle(list, draws)) << "seed " << seed;
    }
}

TEST(SeededShuffle, SameSeedSameOrderAndTheArgumentIsLeftAlone)
{
    const std::vector<int> list = Iota(12);
    const std::vector<int> first = Utility::ShuffleListSeed(list, 77);
    EXPECT_EQ(Utility::ShuffleListSeed(list, 77), first);
    EXPECT_EQ(list, Iota(12));
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), list.begin()));
    EXPECT_EQ(Utility::ShuffleListSeed(std::vector<int>{9}, 5), std::vector<int>{9});
    EXPECT_TRUE(Utility::ShuffleListSeed(std::vector<int>{}, 5).empty());
}

TEST(SeededShuffle, EqualKeysKeepTheirInputOrder)
{
    // 400 elements over 1000 keys: ties are certain; a stable sort keeps the
    // tied elements ascending, since the input is ascending.
    const std::vector<int> list = Iota(400);
    // Uses the same seed as the shuffle below, so draw i is the one that made the key of element
    // i.
    const std::vector<int64_t> draws = [] {
        std::vector<int64_t> d;
        engine::DotNetRandom r(3);
        for (int i = 0; i < 400; ++i) d.push_back(r.Next());
        return d;
    }();
    const std::vector<int> shuffled = Utility::ShuffleListSeed(list, 3);
    std::map<int, std::vector<int>> byKey;
    // The element is also its input position, so it selects its own draw. Groups fill in shuffled
    // order, and a sorted group means its ties were not reordered.
    for (int element : shuffled) byKey[Scaled(draws[static_cast<size_t>(element)], 1000)].push_back(element);
    size_t ties = 0;
    for (const auto& [key, group] : byKey) {
        EXPECT_TRUE(std::is_sorted(group.begin(), group.end())) << "key " << key;
        ties += group.size() > 1 ? 1 : 0;
    }
    // Without at least one tie the loop would prove nothing about stability.
    EXPECT_GT(ties, 0u);
}

TEST(InPlaceShuffle, SwapsFromTheBackWithTheRecordedDraws)
{
    for (int seed : std::vector<int>{0, 42, INT32_MIN}) {
        const std::vector<int64_t> draws = RecordedDraws(seed);
        std::vector<int> expected = Iota(20);
        size_t d = 0;
        // Twenty elements use nineteen draws, since the loop ends when one is left. The first k
        // lies in 0 to 19 and is swapped with position 19, the next lies in 0 to 18 and is swapped
        // with 18. As n is lowered after the draw, k may equal it, and the element then stays
        // where it is.
        for (int n = 20; n > 1;) {
            const int k = Scaled(draws[d++], n);
            --n;
            std::swap(expected[static_cast<size_t>(k)], expected[static_cast<size_t>(n)]);
        }
        std::vector<int> list = Iota(20);
        ShuffleList::Shuffle(list, seed);
        EXPECT_EQ(list, expected) << "seed " << seed;
    }
    std::vector<int> empty;
    std::vector<int> one{4};
    ShuffleList::Shuffle(empty, 1);
    ShuffleList::Shuffle(one, 1);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST(PlatformShuffle, KeepsTheElementsAndLeavesTheArgumentAlone)
{
    // The fixed seed makes the run repeatable; with a free one the shuffle could, very rarely,
    // return the input order and fail the inequality below.
    engine::PlatformRandom::SetSeed(11);
    const std::vector<int> list = Iota(50);
    const std::vector<int> shuffled = Utility::ShuffleList(list);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));
    EXPECT_NE(shuffled, list);
    EXPECT_EQ(list, Iota(50));
}

// The draw lies in 0 to 99 and must be below the probability, so 0 can never succeed and 100 can
// never fail.
TEST(RandomBool, ProbabilityZeroNeverAndHundredAlways)
{
    engine::PlatformRandom::SetSeed(5);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(Utility::GetRandomBoolProbability(0.0f));
        EXPECT_TRUE(Utility::GetRandomBoolProbability(100.0f));
    }
}

TEST(RandomBool, FiftyIsTrueExactlyForTheDrawsBelowFifty)
{
    engine::PlatformRandom::SetSeed(21);
    // Seeded alike, the mirror gives the same sequence as the shared generator as long as both are
    // drawn from in step.
    engine::PlatformRandom mirror(21);
    int trues = 0;
    for (int i = 0; i < 500; ++i) {
        const int draw = mirror.Range(0, 100);
        const bool result = Utility::GetRandomBoolProbability(50.0f);
        EXPECT_EQ(result, draw < 50) << "draw " << draw;
        trues += result ? 1 : 0;
    }
    // Both outcomes must have occurred, or the comparison would have covered one side only.
    EXPECT_GT(trues, 0);
    EXPECT_LT(trues, 500);
}

TEST(RandomBool, CoinIsTrueExactlyWhenTheDrawIsOne)
{
    engine::PlatformRandom::SetSeed(8);
    engine::PlatformRandom mirror(8);
    // The upper bound is exclusive, so the draw is 0 or 1.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Utility::GetRandomBool(), mirror.Range(0, 2) == 1);
}

TEST(ListPicks, RemovingPicksTakeExactlyTheElementTheyReturn)
{
    engine::PlatformRandom::SetSeed(2);
    std::vector<int> list = Iota(10);
    std::vector<int> taken;
    while (!list.empty()) {
        const size_t before = list.size();
        std::optional<int> picked = Utility::RandomFromListRemove(list);
        // Leaves the test when nothing was picked, which prevents an empty dereference and a loop
        // that never ends.
        ASSERT_TRUE(picked);
        EXPECT_EQ(list.size(), before - 1);
        EXPECT_EQ(std::count(list.begin(), list.end(), *picked), 0);
        taken.push_back(*picked);
    }
    // This form of is_permutation() reads as many elements from the second range as the first has.
    // The size check in the loop ensures that ten were taken.
    EXPECT_TRUE(std::is_permutation(taken.begin(), taken.end(), Iota(10).begin()));

    std::vector<int> queue{7, 8, 9};
    EXPECT_EQ(Utility::FirstFromListRemove(queue), 7);
    EXPECT_EQ(queue, (std::vector<int>{8, 9}));

    const std::vector<int> fixed{3, 4};
    for (int i = 0; i < 50; ++i) {
        std::optional<int> any = Utility::RandomFromList(fixed);
        ASSERT_TRUE(any);
        EXPECT_TRUE(*any == 3 || *any == 4);
    }
}

TEST(ListPicks, FindRemovesOnlyTheFirstMatchAndNothingWhenNoneMatches)
{
    std::vector<int> list{1, 6, 3, 6, 8};
    // Of the two sixes the one at index 1 goes, and the rest keep their order.
    EXPECT_EQ(Utility::FindFromListRemove(list, [](int v) { return v == 6; }), 6);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 6, 8}));
    EXPECT_FALSE(Utility::FindFromListRemove(list, [](int v) { return v > 100; }));
    EXPECT_EQ(list, (std::vector<int>{1, 3, 6, 8}));
    std::vector<int> empty;
    EXPECT_FALSE(Utility::FindFromListRemove(empty, [](int) { return true; }));
}

enum class PrizeKind { NoPrice, SmallPrice, BigPrice };

TEST(ListPicks, WorkWithEnumsAndBools)
{
    std::vector<PrizeKind> prizes{PrizeKind::BigPrice, PrizeKind::NoPrice};
    EXPECT_EQ(Utility::FirstFromListRemove(prizes), PrizeKind::BigPrice);
    // A vector<bool> hands out proxies instead of references to bool, so a pick has to copy the
    // value out before erasing the element.
    std::vector<bool> flags{false, true};
    EXPECT_EQ(Utility::FindFromListRemove(flags, [](bool b) { return b; }), true);
    EXPECT_EQ(flags, std::vector<bool>{false});
}

TEST(ListPicksDeathTest, EmptyListGivesNothingAndAssertsInDebug)
{
    std::vector<int> empty;
    // In a debug build the statement runs in a child process that must die with this message. In a
    // release build it runs in place, so the inner check then verifies that the pick came back
    // absent.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(Utility::RandomFromList(empty)), "empty list");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(Utility::RandomFromListRemove(empty)), "empty list");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(Utility::FirstFromListRemove(empty)), "empty list");
    EXPECT_TRUE(empty.empty());
}
