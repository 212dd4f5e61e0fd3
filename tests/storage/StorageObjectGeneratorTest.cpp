/*
 * Checks how the generator picks items for a unit until their prices add up to a target drawn
 * between a lowest and a highest price. Picks come from collection items, special items, commons
 * the player has never found and the unit's valuable commons, and a fixed step limit ends the
 * search when the pools run dry. The generator changes both the pools it is given and the
 * service's never-found list, so the order of calls within a test matters. A log object hands back
 * the target and the number of steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/storage/StorageObjectGenerator.h"
#include "tests/storage/StorageTestWorld.h"

namespace {

using Items = std::vector<const StorageObjectSO*>;

class StorageObjectGeneratorTest : public ::testing::Test {
protected:
    StorageObjectGeneratorTest()
    {
        world = std::make_unique<StorageWorld>(&commons);
        NoTutorial();
    }
    void NoTutorial()
    {
        StorageTutorialLink::CanIRunGlobalTutorialHook = [](TutorialProgressGlobal) { return false; };
    }
    StorageObjectGenerator& generator() { return *world->items->LevelObjectsGenerator; }

    TestItems made;
    // Declared before the world, which holds its address, so it is destroyed after the world.
    StorageObjectGroupSO commons;
    std::unique_ptr<StorageWorld> world;
};

} // namespace

// With nothing to pick, each step passes without a choice, so the step limit is what ends the
// loop. Items of price 0 cannot bring the sum closer to the target and are added apart from the
// priced picks.
TEST_F(StorageObjectGeneratorTest, EmptySourcesRunExactlyTheHundredStepsAndGiveOnlyFillers)
{
    SeparatedStorageObjects pools;
    StorageObjectChoiceLog log;
    const Items chosen = generator().GenerateStorageObjects(500, 501, pools, true, true, &log);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(log.Steps, StorageObjectGenerator::MaxPickSteps);
    EXPECT_EQ(log.Target, 500) << "MinPrise equal to MaxPrice - 1 leaves one value";

    pools.ZeroValuesCommonStorageObjects = made.Prices({0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 20; ++i) {
        const Items withFillers = generator().GenerateStorageObjects(500, 500, pools, false, false, &log);
        // Up to 4 fillers are added even though the pool holds 6, and 0 is a valid outcome too.
        EXPECT_LE(withFillers.size(), 4u);
        EXPECT_EQ(log.Target, 500);
        for (const StorageObjectSO* f : withFillers) EXPECT_EQ(f->price, 0);
    }
    EXPECT_EQ(pools.ZeroValuesCommonStorageObjects.size(), 6u) << "fillers are not taken from their pool";
}

TEST_F(StorageObjectGeneratorTest, PicksCollectionThenSpecialThenNeverFoundThenValuableAndStopsAtTheTarget)
{
    const StorageObjectSO* rare = made.Make(50, ObjectType::Rare);
    const StorageObjectSO* special = made.Make(50, ObjectType::Special);
    commons.GroupedStorageObjects = {made.Make(60)};
    // The commons were put into the group after the world was built, so the never-found list has
    // to be refreshed before the generator can draw from it.
    world->items->UpdateAlreadyDiscoveredItems();
    SeparatedStorageObjects pools(made.Prices({70, 80}), {rare}, {special});

    StorageObjectChoiceLog log;
    // Everything on offer adds up to 50 + 50 + 60 + 70 + 80 = 310, far below 10000, so the
    // generator uses up each source and the order of the sources becomes visible.
    const Items chosen = generator().GenerateStorageObjects(10000, 10001, pools, true, true, &log);
    ASSERT_GE(chosen.size(), 4u);
    EXPECT_EQ(chosen[0], rare);
    EXPECT_EQ(chosen[1], special);
    EXPECT_EQ(chosen[2], commons.GroupedStorageObjects[0]) << "the never-found commons come third";
    // The valuable commons are drawn in random order, so they are sorted before the comparison.
    std::vector<int> valuable = PricesOf(Items(chosen.begin() + 3, chosen.end()));
    std::sort(valuable.begin(), valuable.end());
    EXPECT_EQ(valuable, (std::vector<int>{70, 80})) << "then the unit's own copy of the valuable commons";
    EXPECT_TRUE(pools.StorageItemsCollections.empty()) << "a visit offers a collection item once";
    EXPECT_TRUE(pools.StorageSpecialItems.empty());
    EXPECT_TRUE(world->items->NotDiscoveredCommonItems.empty());
    EXPECT_EQ(pools.ValuableCommonStorageObjects.size(), 2u) << "valuable commons are copied per unit";
    EXPECT_EQ(log.Steps, StorageObjectGenerator::MaxPickSteps);

    // A reachable target stops as soon as the sum gets there.
    SeparatedStorageObjects small(made.Prices({100, 100, 100, 100}), {}, {});
    // This relies on the first draw having emptied the never-found list. The sum goes from 100 to
    // 200, passes 150 and stops with two items left in the pool.
    const Items enough = generator().GenerateStorageObjects(150, 151, small, false, false, &log);
    EXPECT_EQ(log.Steps, 3) << "first common step finds no never-found item, then two picks of 100";
    EXPECT_EQ(PricesOf(Items(enough.begin(), enough.begin() + 2)), (std::vector<int>{100, 100}));
}

// The bidding introduction is asked about first and wins even when the power-ups one is running
// too. During the power-ups introduction units 0 and 1 have their own targets, while unit 2 falls
// back to the city's price.
TEST_F(StorageObjectGeneratorTest, TutorialVisitsAimAtFixedTargets)
{
    struct Case {
        bool bidding, powerUps;
        int unit, target;
    };
    const std::vector<Case> cases = {
        {true, true, 1, 1010}, {false, true, 0, 925}, {false, true, 1, 1050}, {false, true, 2, 42}, {false, false, 0, 42},
    };
    for (const Case& c : cases) {
        // The case is captured by value, because the static hook stays set after the loop variable
        // is gone.
        StorageTutorialLink::CanIRunGlobalTutorialHook = [c](TutorialProgressGlobal m) {
            return m == TutorialProgressGlobal::BiddingIntroduction ? c.bidding : c.powerUps;
        };
        StorageTutorialLink::CurrentStorageIndexForTutorialHook = [c] { return c.unit; };
        SeparatedStorageObjects pools;
        StorageObjectChoiceLog log;
        // A range of 42 to 42 leaves one possible ordinary target, so any other value must come
        // from a tutorial.
        generator().GenerateStorageObjects(42, 42, pools, false, false, &log);
        EXPECT_EQ(log.Target, c.target) << c.bidding << c.powerUps << c.unit;
    }
}

TEST_F(StorageObjectGeneratorTest, WithoutHooksTheSavedMilestonesDecide)
{
    // Removes the hook installed by the fixture, so that the answer comes from the save.
    StorageTutorialLink::Reset();
    SeparatedStorageObjects pools;
    StorageObjectChoiceLog log;
    generator().GenerateStorageObjects(42, 42, pools, false, false, &log);
    EXPECT_EQ(log.Target, 1010) << "a new player has not visited the bidding introduction";

    auto& visited = world->save->LastSavedData.TutorialProgressData->VisitedGlobalTutorials;
    // With both milestones marked as visited, neither fixed target applies and the price of 42 is
    // used.
    visited = {TutorialProgressGlobal::BiddingIntroduction, TutorialProgressGlobal::PowerUpsIntroduction};
    generator().GenerateStorageObjects(42, 42, pools, false, false, &log);
    EXPECT_EQ(log.Target, 42);
}

// Needs no fixture because the function is static and uses nothing but the random source.
TEST(StorageObjectGeneratorLists, ASuccessfulRollMarksExactlyOneUnit)
{
    engine::PlatformRandom::SetSeed(7);
    std::vector<int> hits(6, 0);
    for (int round = 0; round < 300; ++round) {
        const std::vector<bool> list = StorageObjectGenerator::CreateProbabilityLists(6, true);
        ASSERT_EQ(list.size(), 6u);
        ASSERT_EQ(std::count(list.begin(), list.end(), true), 1);
        // The distance from the start of the list is the index of the marked unit. Over 300 rounds
        // each of the 6 units can expect about 50 hits, so a count of 0 would mean that a position
        // is never chosen.
        ++hits[std::find(list.begin(), list.end(), true) - list.begin()];
    }
    for (int h : hits) EXPECT_GT(h, 0) << "the marked unit lands anywhere";
    // With no units there is nothing to mark, so even a successful roll gives an empty list.
    EXPECT_TRUE(StorageObjectGenerator::CreateProbabilityLists(0, true).empty());
    EXPECT_EQ(StorageObjectGenerator::CreateProbabilityLists(3, false), (std::vector<bool>{false, false, false}));
}
