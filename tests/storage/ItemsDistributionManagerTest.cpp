/*
 * Checks how the distribution service sorts items into found and not-found lists, builds the pools
 * for a draw, and picks items by price or at random. The fixture builds a small catalogue and
 * hands it to a StorageWorld, whose service the tests call. Saving found items changes both the
 * saved record and the service's lists, and the draw pools then depend on them. Price tests pass
 * their own lists instead, so the catalogue does not affect them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/storage/CitiesSO.h"
#include "tests/storage/StorageTestWorld.h"

namespace {

using Items = std::vector<const StorageObjectSO*>;

// Three kinds of a small game: four commons, two collections, two specials.
class ItemsDistributionManagerTest : public ::testing::Test {
protected:
    ItemsDistributionManagerTest()
    {
        // The item priced 0 is there on purpose: it is listed like the others but must stay out of
        // the valuable commons of a draw.
        commons.GroupedStorageObjects = made.Prices({10, 0, 300, 5000});
        plush.GroupedStorageObjects = {made.Make(400, ObjectType::Rare), made.Make(600, ObjectType::Rare)};
        coins.GroupedStorageObjects = {made.Make(900, ObjectType::Rare)};
        collections.AllCollectionGroups = {&plush, &coins};
        specials.GroupedStorageObjects = {made.Make(1500, ObjectType::Special), made.Make(3000, ObjectType::Special)};
        // The world receives pointers to the groups, so they are filled first. It is also the last
        // member declared, and therefore destroyed before the groups it points to.
        world = std::make_unique<StorageWorld>(&commons, &collections, &specials);
    }
    ItemsDistributionManager& service() { return *world->items; }
    bool SlotWritten(const char* slot, size_t times)
    {
        // The log keeps growing, so the count covers all writes since it was last cleared.
        return static_cast<size_t>(std::count(PlayerPrefs::WriteLog().begin(), PlayerPrefs::WriteLog().end(), slot)) ==
               times;
    }

    TestItems made;
    StorageObjectGroupSO commons, plush, coins, specials;
    StorageObjectCollectionsSO collections;
    std::unique_ptr<StorageWorld> world;
};

// Found and not-found lists of one kind hold every item of the kind exactly once.
void ExpectPartition(const Items& all, const Items& found, const Items& notFound, const CollectedObjectSavedData& record)
{
    // The sizes matter as much as the loop: with the totals equal and every item present, there is
    // no room for a duplicate or a stranger in either list.
    ASSERT_EQ(found.size() + notFound.size(), all.size());
    for (const StorageObjectSO* item : all) {
        const bool inFound = std::count(found.begin(), found.end(), item) == 1;
        const bool inNotFound = std::count(notFound.begin(), notFound.end(), item) == 1;
        EXPECT_NE(inFound, inNotFound) << item->NameForChecking;
        EXPECT_EQ(inFound, record.IsObjectSaved(item->ObjectID)) << item->NameForChecking;
    }
}

} // namespace

TEST_F(ItemsDistributionManagerTest, StartUpListsEveryItemCommonsThenCollectionsThenSpecials)
{
    const Items& all = service().AllStorageObjects;
    ASSERT_EQ(all.size(), 9u);
    // Four commons, the two plush items, the one coin, then two specials make nine, each group in
    // its own order.
    EXPECT_EQ(PricesOf(all), (std::vector<int>{10, 0, 300, 5000, 400, 600, 900, 1500, 3000}));
    EXPECT_EQ(service().NotDiscoveredCommonItems, commons.GroupedStorageObjects);
    EXPECT_TRUE(service().AlreadyDiscoveredCommonItems.empty());
    EXPECT_TRUE(service().LevelObjectsGenerator) << "the chooser is reachable through the service";
}

TEST_F(ItemsDistributionManagerTest, SavingFoundItemsPartitionsEachKindAndWritesTheSlotOnce)
{
    const Items& c = commons.GroupedStorageObjects;
    // Clearing drops whatever was written during set-up, so the counts below belong to the saves
    // alone.
    PlayerPrefs::WriteLog().clear();
    service().SaveCollectedObjects({c[2], plush.GroupedStorageObjects[1], specials.GroupedStorageObjects[0]});
    // Three items of three kinds give one write: the slot is written per call, not per item.
    EXPECT_TRUE(SlotWritten("AllObjects", 1));
    // Saving again, with a repeat, keeps each found item once in its list.
    service().SaveCollectedObjects({c[2], c[0]});
    // The log was not cleared in between, so 2 is one write for each call.
    EXPECT_TRUE(SlotWritten("AllObjects", 2));

    const CollectedObjectSavedData& record = *world->save->LastSavedData.AllObjectSavedData;
    ExpectPartition(c, service().AlreadyDiscoveredCommonItems, service().NotDiscoveredCommonItems, record);
    // Collection items are tracked as one kind across groups, so the coin joins the plush members
    // here.
    Items members = plush.GroupedStorageObjects;
    members.push_back(coins.GroupedStorageObjects[0]);
    ExpectPartition(members, service().AlreadyDiscoveredCollectionItems, service().NotDiscoveredCollectionItems, record);
    ExpectPartition(specials.GroupedStorageObjects, service().AlreadyDiscoveredSpecialItems,
                    service().NotDiscoveredSpecialItems, record);
    // c[2] was saved a call earlier than c[0], yet the list follows the group and not the order of
    // finding.
    EXPECT_EQ(service().AlreadyDiscoveredCommonItems, (Items{c[0], c[2]})) << "found items keep the group's order";

    // Pools of a draw only offer collection and special items still to be found.
    SeparatedStorageObjects pools = service().ReturnStorageOBjects(c, {&plush, &coins}, specials.GroupedStorageObjects);
    // The 600 plush item was found, which leaves 400 and the coin at 900; of the specials, 1500
    // was found and 3000 remains.
    EXPECT_EQ(PricesOf(pools.StorageItemsCollections), (std::vector<int>{400, 900}));
    EXPECT_EQ(PricesOf(pools.StorageSpecialItems), (std::vector<int>{3000}));
    // Commons stay on offer after being found, as 10 and 300 show; only the item priced 0 drops
    // out.
    EXPECT_EQ(PricesOf(pools.ValuableCommonStorageObjects), (std::vector<int>{10, 300, 5000}));
}

TEST_F(ItemsDistributionManagerTest, PoolsComeFromEveryCityUpToTheSavedOneInCityOrder)
{
    // Both vectors get their full size at once, because pointers to their elements are stored and
    // growth would move them.
    std::vector<CitiesSO> cities(5);
    std::vector<StorageObjectGroupSO> cityCommons(5);
    for (int i = 0; i < 5; ++i) {
        cities[i].CityIndex = static_cast<MapCityIndex>(i);
        // Prices 100 to 104 tell which city an item came from.
        cityCommons[i].GroupedStorageObjects = {made.Make(100 + i)};
        cities[i].ThisCityStorageObjects.CommonStorageObjects = &cityCommons[i];
        service().AllCities.push_back(&cities[i]);
    }
    world->save->LastSavedData.CurrentCityData->CityIndex = MapCityIndex::City_03;

    const std::vector<StorageObjectsCombined> pools = service().GiveMeAllAvailableStorageOBjects();
    // With City_03 saved, the first three of the five cities count, the saved one included.
    ASSERT_EQ(pools.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pools[i].CommonStorageObjects, &cityCommons[i]);

    // Two cities sharing a collection contribute its members once.
    StorageObjectCollectionsSO shared;
    shared.AllCollectionGroups = {&plush};
    cities[0].ThisCityStorageObjects.StorageItemsCollections = &shared;
    cities[1].ThisCityStorageObjects.StorageItemsCollections = &shared;
    const SeparatedStorageObjects draw = service().ReturnStorageOBjects(service().GiveMeAllAvailableStorageOBjects());
    // One common per open city, in city order. The plush items appear once although two cities
    // name them, and both are offered because nothing has been found in this test.
    EXPECT_EQ(PricesOf(draw.ValuableCommonStorageObjects), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(PricesOf(draw.StorageItemsCollections), (std::vector<int>{400, 600}));
}

TEST_F(ItemsDistributionManagerTest, LookupByIdGivesTheItemOrNothing)
{
    const StorageObjectSO* coin = coins.GroupedStorageObjects[0];
    EXPECT_EQ(service().GetObjectFromID(coin->ObjectID), coin);
    EXPECT_EQ(service().GetObjectFromID(1999), nullptr);
    EXPECT_EQ(service().GetObjectFromID(-1), nullptr);
}

TEST_F(ItemsDistributionManagerTest, PriceBandIsAFifthOfTheWishTruncated)
{
    struct Case {
        int wish;
        std::vector<int> prices, candidates;
    };
    // The band is the wish times 0.2, cut to a whole number. When forced and nothing lies within
    // it, the expected groups fit a band round the nearest price: for wish 1000 that is 450, whose
    // fifth is 90, so 400 joins (360 or more) and 100 does not. Likewise 10 has a band of 2, which
    // takes in 12 but not 30.
    const std::vector<Case> cases = {
        {0, {0, 1, 5}, {0}},                  // band 0: exact price only
        {4, {3, 4, 5}, {4}},                  // (int)0.8 = 0
        {5, {3, 4, 5, 6, 7}, {4, 5, 6}},      // band 1
        {100, {79, 80, 120, 121}, {80, 120}}, // band 20, both ends included
        {1000, {100, 400, 450, 2000}, {450, 400}},  // none near: the nearest price group
        {1000, {1300, 700}, {1300}},          // equal distance: the first listed sets the group
        {0, {30, 10, 12}, {10, 12}},          // wish 0 without zero prices: cheapest group
    };
    for (const Case& c : cases) {
        Items list;
        for (int p : c.prices) list.push_back(made.Make(p));
        EXPECT_EQ(PricesOf(service().GetSimmilarPriceObjects(list, c.wish, true)), c.candidates) << "wish " << c.wish;
    }
    // Wish 1000 accepts 800 to 1200, and neither price is inside.
    Items far = made.Prices({100, 2000});
    EXPECT_TRUE(service().GetSimmilarPriceObjects(far, 1000, false).empty()) << "unforced: no fallback";
}

TEST_F(ItemsDistributionManagerTest, PickRemovesOneCandidateAndNothingElse)
{
    Items list = made.Prices({100, 400, 450, 2000});
    const Items before = list;
    const StorageObjectSO* pick = service().PickSimmilarObjectFromList(list, 1000, true);
    ASSERT_TRUE(pick);
    // The candidates are the 450 and 400 of the table above, and the pick among them is random, so
    // either is right.
    EXPECT_TRUE(pick->price == 450 || pick->price == 400);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(std::count(list.begin(), list.end(), pick), 0);

    Items empty;
    // Forcing cannot help an empty list; the result is null.
    EXPECT_EQ(service().PickSimmilarObjectFromList(empty, 100, true), nullptr);
    Items unforced = made.Prices({10});
    EXPECT_EQ(service().PickSimmilarObjectFromList(unforced, 1000, false), nullptr);
    EXPECT_EQ(unforced.size(), 1u) << "no candidate removes nothing";
}

TEST_F(ItemsDistributionManagerTest, RandomPicksAndRolls)
{
    // Equal prices do not make equal items: the lists hold pointers, so these are three distinct
    // entries.
    const Items fillers = made.Prices({0, 0, 0});
    EXPECT_TRUE(service().PickRandomObjects(fillers, 0).empty());
    Items all = service().PickRandomObjects(fillers, 10);
    // Picks come in random order, so both lists are sorted by address before comparing; equality
    // then also rules out repeats.
    std::sort(all.begin(), all.end());
    Items sorted = fillers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(all, sorted) << "more than the list gives the whole list";
    EXPECT_EQ(service().PickRandomObjects(fillers, 2).size(), 2u);

    // The roll is random, so one call proves little. If a chance of 0 wrongly succeeded one time
    // in a hundred, 200 calls would miss it with probability 0.99^200, about 13%. Note that 99
    // already counts as certain.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(service().ShoudGenerateObject(0));
        EXPECT_TRUE(service().ShoudGenerateObject(99));
    }
}
