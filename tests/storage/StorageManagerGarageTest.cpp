/*
 * Checks how a unit's items become boxes and loose things in placement order. The planner first
 * separates what is packed from what stays loose, then groups the packed items by category, deals
 * each category into groups and picks the box nearest in volume for each group, and finally sorts
 * everything for placement. Most tests call one of these steps directly, and one also runs the
 * whole planning. Tutorial state lives in static hooks that the planner consults, so the fixture
 * sets them anew for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/storage/CitiesSO.h"
#include "game/storage/StorageManagerGarage.h"
#include "tests/storage/StorageTestWorld.h"

namespace {

using Items = std::vector<const StorageObjectSO*>;

// Gives each test a fresh planner, a box pool that starts empty and a fixed random seed. Tests
// fill the pool themselves before they ask for boxes.
class StorageManagerGarageTest : public ::testing::Test {
protected:
    StorageManagerGarageTest()
    {
        StorageTutorialLink::CanIRunGlobalTutorialHook = [](TutorialProgressGlobal) { return false; };
        // A fixed seed makes the random choices below repeat from run to run.
        engine::PlatformRandom::SetSeed(99);
        manager = engine::GameObject::Create("StorageManagerGarage")->AddComponent<StorageManagerGarage>();
        // The planner keeps a pointer to the fixture's group, so boxes that a test adds later are
        // seen without assigning it again.
        manager->AllBoxes = &boxes;
    }
    // Pretends that the player is at the given unit of the power-ups introduction; each other
    // tutorial reports false.
    void PowerUpVisitUnit(int unit)
    {
        StorageTutorialLink::CanIRunGlobalTutorialHook = [](TutorialProgressGlobal m) {
            return m == TutorialProgressGlobal::PowerUpsIntroduction;
        };
        // The unit is captured by value because the hook is called after this method has returned.
        StorageTutorialLink::CurrentStorageIndexForTutorialHook = [unit] { return unit; };
    }

    StorageWorld world;  // the hub the unit planning reaches the item service through
    TestItems made;
    StorageObjectGroupSO boxes;
    StorageManagerGarage* manager = nullptr;
};

} // namespace

TEST_F(StorageManagerGarageTest, ItemsAreDealtRoundRobinIntoTheGroups)
{
    const Items five = made.Prices({1, 2, 3, 4, 5});
    // Item i goes to group i modulo the group count: positions 0, 2 and 4 land in the first group,
    // 1 and 3 in the second.
    const std::vector<Items> groups = StorageManagerGarage::CreateHowManyGroups(2, five);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(PricesOf(groups[0]), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(PricesOf(groups[1]), (std::vector<int>{2, 4}));
}

TEST_F(StorageManagerGarageTest, NearestBoxWinsAndTiesKeepThePoolOrder)
{
    const StorageObjectSO* eight = made.Box(8, {ObjectCategory::Toys});
    const StorageObjectSO* twelve = made.Box(12, {ObjectCategory::Toys});
    const StorageObjectSO* three = made.Box(3, {ObjectCategory::Toys});
    // Size 10 is 2 away from both 8 and 12, so the box listed first wins. The next line swaps the
    // list and gets the other box.
    EXPECT_EQ(StorageManagerGarage::GetFittingBox(10, {eight, twelve}).BoxObject, eight);
    EXPECT_EQ(StorageManagerGarage::GetFittingBox(10, {twelve, eight}).BoxObject, twelve);
    // Here 12 is 1 away and 8 is 3 away, so the list order no longer matters.
    EXPECT_EQ(StorageManagerGarage::GetFittingBox(11, {eight, twelve}).BoxObject, twelve);
    EXPECT_EQ(StorageManagerGarage::GetFittingBox(20, {three, eight}).BoxObject, eight) << "a box may be smaller";

    // The group's size is the sum of its items' voxel counts.
    const Items group = {made.Make(5, ObjectType::Common, {2, 2, 1}), made.Make(5, ObjectType::Common, {1, 1, 1})};
    // The two items fill 4 + 1 = 5 voxels. The box of 3 is 2 away and the box of 8 is 3 away, so
    // the smaller one wins although the items exceed its volume.
    const BoxedObjects planned = manager->GetBoxToFitItemsInIt(group, {three, eight});
    EXPECT_EQ(planned.BoxObject, three);
    EXPECT_EQ(planned.InsideBoxObjects, group);
}

// Shows that InsideBox items are packed, Endpoint items and boxes stay loose, and
// EndpointOrInsideBox items go either way by chance. Both result lists keep the input order.
TEST_F(StorageManagerGarageTest, BoxingRolesDecideWhatIsPacked)
{
    const StorageObjectSO* inside = made.Make(1, ObjectType::Common, {1, 1, 1}, ObjectCategory::Toys, ObjectSettings::InsideBox);
    const StorageObjectSO* endpoint = made.Make(2, ObjectType::Common, {1, 1, 1}, ObjectCategory::Toys, ObjectSettings::Endpoint);
    const StorageObjectSO* box = made.Box(2, {ObjectCategory::Toys});
    const StorageObjectSO* either =
        made.Make(3, ObjectType::Common, {1, 1, 1}, ObjectCategory::Toys, ObjectSettings::EndpointOrInsideBox);
    int packed = 0;
    const int rounds = 400;
    for (int i = 0; i < rounds; ++i) {
        const BoxedNoBoxedObjects d = manager->GenerateCurrentStorageObjectsAndBoxes({inside, endpoint, box, either});
        ASSERT_EQ(d.BoxedObjects.front(), inside);
        ASSERT_EQ(d.NoBoxedObjects[0], endpoint);
        ASSERT_EQ(d.NoBoxedObjects[1], box);
        // The InsideBox item is packed in each round, so a second entry means that the undecided
        // item was packed too.
        packed += d.BoxedObjects.size() == 2 ? 1 : 0;
    }
    // Still 4 after 400 rounds, so each call replaces the stored list and does not add to it.
    EXPECT_EQ(manager->StorageObjects.size(), 4u);
    // A chance of 49 in 99 gives about 198 of 400 rounds. The limits of 133 and 266 leave wide
    // room for chance while still catching a choice that leans heavily to one side.
    EXPECT_GT(packed, rounds / 3) << "packed with chance 49 in 99";
    EXPECT_LT(packed, rounds * 2 / 3);
}

TEST_F(StorageManagerGarageTest, EachCategoryGetsBetweenOneAndCountMinusOneBoxes)
{
    const StorageObjectSO* crate = made.Box(4, {ObjectCategory::Toys, ObjectCategory::Kitchen});
    // The kitchen has an exact fit of 1 voxel beside the crate of 4, while toys can go only into
    // the crate. This lets the test tell from the box which category it serves.
    boxes.GroupedStorageObjects = {made.Box(1, {ObjectCategory::Kitchen}), crate};
    Items toys;
    for (int i = 0; i < 4; ++i) toys.push_back(made.Make(10 + i, ObjectType::Common, {1, 1, 1}, ObjectCategory::Toys));
    const StorageObjectSO* pan = made.Make(7, ObjectType::Common, {1, 1, 1}, ObjectCategory::Kitchen);
    // The pan sits second on purpose, to show that the order of the plan does not follow the order
    // of the input.
    Items packed = {toys[0], pan, toys[1], toys[2], toys[3]};
    for (int i = 0; i < 50; ++i) {
        const std::vector<BoxedObjects> plan = manager->CreateBoxedStorageOBjects(packed);
        // Four toys take 1 to 3 boxes and the single pan takes 1, so the plan holds between 2 and
        // 4.
        ASSERT_GE(plan.size(), 2u);
        ASSERT_LE(plan.size(), 4u);
        // Categories in enumeration order: the kitchen (15) box comes after the toys (11) boxes.
        EXPECT_EQ(plan.back().InsideBoxObjects, Items{pan});
        EXPECT_EQ(plan.back().BoxObject, boxes.GroupedStorageObjects[0]);
        for (size_t b = 0; b + 1 < plan.size(); ++b) EXPECT_EQ(plan[b].BoxObject, crate);
    }
    // Two items of a category always share one box.
    const std::vector<BoxedObjects> two = manager->CreateBoxedStorageOBjects({toys[0], toys[1]});
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].InsideBoxObjects, (Items{toys[0], toys[1]}));
}

TEST_F(StorageManagerGarageTest, ACategoryNoBoxAcceptsStaysLooseWithALogLine)
{
    boxes.GroupedStorageObjects = {made.Box(2, {ObjectCategory::Toys})};
    const StorageObjectSO* sword = made.Make(5, ObjectType::Common, {1, 1, 1}, ObjectCategory::Military, ObjectSettings::InsideBox);
    const StorageObjectSO* doll = made.Make(6, ObjectType::Common, {1, 1, 1}, ObjectCategory::Toys, ObjectSettings::InsideBox);
    // Must exist before the planning call so that it catches the line written during it.
    engine::LogCapture log;
    Items loose;
    // Items without a fitting box are handed back through the optional last argument, so the
    // caller can still place them.
    const std::vector<BoxedObjects> plan = manager->CreateBoxedStorageOBjects({sword, doll}, &loose);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].InsideBoxObjects, Items{doll});
    EXPECT_EQ(loose, Items{sword});
    EXPECT_TRUE(log.Contains("No box accepts category Military: " + sword->NameForChecking + " stays loose"));

    // The whole planning places it unboxed, without failing on the empty box list.
    manager->AllBoxes = nullptr;
    CitiesSO city;
    // The sword is worth 5, so a target of 20 is out of reach and the generator takes the whole
    // pool, which makes the result exact.
    city.MinPrice = city.MaxPrice = 20;
    SeparatedStorageObjects pools({sword}, {}, {});
    Items things;
    std::vector<BoxedObjects> planned;
    manager->CreateStorageOBjects(city, pools, things, planned, false, false);
    EXPECT_TRUE(planned.empty());
    EXPECT_EQ(things, Items{sword});
}

TEST_F(StorageManagerGarageTest, PlacementOrderPutsLargestFirstAndReversesEqualKeys)
{
    const Items byVolume = {made.Make(1, ObjectType::Common, {1, 1, 1}), made.Make(2, ObjectType::Common, {2, 1, 2}),
                            made.Make(3, ObjectType::Common, {1, 1, 1}), made.Make(4, ObjectType::Common, {4, 3, 2})};
    // The volumes are 1, 4, 1 and 24. The items priced 1 and 3 tie at one voxel, and the later of
    // them comes out first.
    EXPECT_EQ(PricesOf(manager->OrderStorageObjects(byVolume, OrderObjectsBy::VoxelCount)), (std::vector<int>{4, 2, 3, 1}));
    // The footprint ignores depth; the two equal ones still come out reversed.
    EXPECT_EQ(PricesOf(manager->OrderStorageObjects(byVolume, OrderObjectsBy::XYVoxelCount)), (std::vector<int>{4, 2, 3, 1}));

    // The price serves only as a label, so that the resulting order can be read through PricesOf.
    auto item = [&](int tag, Stackable s) {
        return made.Make(tag, ObjectType::Common, {1, 1, 1}, ObjectCategory::Toys, ObjectSettings::Endpoint, s);
    };
    // All four have the same footprint, which leaves the stacking rule, and then the input order,
    // to decide.
    const Items sameFootprint = {item(1, Stackable::FromFloor), item(2, Stackable::Anywhere), item(3, Stackable::No),
                                 item(4, Stackable::Anywhere)};
    EXPECT_EQ(PricesOf(manager->OrderStorageObjects(sameFootprint, OrderObjectsBy::XYVoxelCountStackable)),
              (std::vector<int>{3, 4, 2, 1}))
        << "No, then Anywhere (reversed), then FromFloor";
}

TEST_F(StorageManagerGarageTest, PowerUpTutorialBoxesTheXrayItemAloneAndPlacesItsBoxFirst)
{
    const StorageObjectSO* small = made.Box(1, {ObjectCategory::Tech});
    const StorageObjectSO* big = made.Box(8, {ObjectCategory::Tech});
    boxes.GroupedStorageObjects = {small, big};
    // One voxel, so it fits the small box exactly, while the other tech items of 8 voxels match
    // the big one. That makes the tutorial's box easy to recognise below.
    const StorageObjectSO* xray = made.Make(900, ObjectType::Common, {1, 1, 1}, ObjectCategory::Tech, ObjectSettings::InsideBox);
    StorageTutorialLink::XrayTutorialStorageObject = xray;
    Items tech;
    for (int i = 0; i < 3; ++i)
        tech.push_back(made.Make(10 + i, ObjectType::Common, {2, 2, 2}, ObjectCategory::Tech, ObjectSettings::InsideBox));

    PowerUpVisitUnit(1);
    // The x-ray item is not in the list passed in. The planner adds it itself, which turns three
    // items into four boxes.
    const std::vector<BoxedObjects> plan = manager->CreateBoxedStorageOBjects(tech);
    ASSERT_EQ(plan.size(), 4u) << "every item of the tutorial's category gets its own box";
    for (const BoxedObjects& b : plan) EXPECT_EQ(b.InsideBoxObjects.size(), 1u);
    ASSERT_TRUE(StorageTutorialLink::Level2XrayBoxedObject);
    EXPECT_EQ(StorageTutorialLink::Level2XrayBoxedObject->InsideBoxObjects, Items{xray});
    EXPECT_EQ(StorageTutorialLink::Level2XrayBoxedObject->BoxObject, small);

    const Items loose = {made.Make(1, ObjectType::Common, {4, 3, 2})};
    Items things = loose;
    for (const BoxedObjects& b : plan) things.push_back(b.BoxObject);
    // The tutorial's box has a volume of 1 and would come last by size, yet it is moved ahead of
    // the item of 24 voxels. The planner knows it from the Level2XrayBoxedObject stored during
    // boxing, so boxing has to run before ordering.
    const Items ordered = manager->OrderStorageObjects(things, OrderObjectsBy::VoxelCount);
    EXPECT_EQ(ordered.front(), small) << "the tutorial's box is placed first";
    EXPECT_EQ(ordered[1], loose[0]);

    // Any other unit of that visit is boxed as usual.
    StorageTutorialLink::Level2XrayBoxedObject.reset();
    PowerUpVisitUnit(0);
    // Three items under the usual rule give 1 or 2 boxes.
    EXPECT_LE(manager->CreateBoxedStorageOBjects(tech).size(), 2u);
    EXPECT_FALSE(StorageTutorialLink::Level2XrayBoxedObject);
}
