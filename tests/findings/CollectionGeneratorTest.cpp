/*
 * Exercises the record of found items and the generator that sorts items into collections. The
 * fixture fills a few small groups, then hands them to a storage world, which owns the generator
 * and the save data. The generator's answers on completeness come from the found flags in that
 * save data, so tests change them by adding ids to the record or by saving a haul. Bundling is
 * checked separately, from the haul and the order of the collection list, with no flags set
 * beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/findings/CollectionGenerator.h"
#include "tests/storage/StorageTestWorld.h"

namespace {

using Items = std::vector<const StorageObjectSO*>;

// Collections A (two members), B (one member, which is also A's second) and an
// empty one, beside a common and a special item, on the game's hub.
class CollectionGeneratorTest : public ::testing::Test {
protected:
    CollectionGeneratorTest()
    {
        a1 = made.Make(100, ObjectType::Rare);
        a2 = made.Make(200, ObjectType::Rare);
        b1 = made.Make(300, ObjectType::Rare);
        common = made.Make(10);
        special = made.Make(900, ObjectType::Special);
        A.GroupedStorageObjects = {a1, a2};
        B.GroupedStorageObjects = {b1, a2};
        commons.GroupedStorageObjects = {common};
        specials.GroupedStorageObjects = {special};
        collections.AllCollectionGroups = {&A, &B, &empty};
        world = std::make_unique<StorageWorld>(&commons, &collections, &specials);
    }
    CollectionGenerator& generator() { return *world->items->CollectionGenerator; }
    // The live record that the generator reads, so an id added here changes its very next answer.
    CollectedObjectSavedData& record() { return *world->save->LastSavedData.AllObjectSavedData; }

    TestItems made;
    const StorageObjectSO *a1, *a2, *b1, *common, *special;
    StorageObjectGroupSO A, B, empty, commons, specials;
    StorageObjectCollectionsSO collections;
    // Declared last so that it is destroyed first, while the items and groups it was given
    // pointers to still exist.
    std::unique_ptr<StorageWorld> world;
};

// The flag entries a record has set.
std::vector<int> SetFlags(const CollectedObjectSavedData& r)
{
    // Indexes come out in ascending order whatever order the ids were added in, so callers compare
    // against a sorted list.
    std::vector<int> out;
    for (size_t i = 0; i < r.AllObjects.size(); ++i)
        if (r.AllObjects[i]) out.push_back(static_cast<int>(i));
    return out;
}

} // namespace

TEST(CollectedObjectSavedData, FlagsOnlyTheIdsItHasAndLogsTheRest)
{
    CollectedObjectSavedData r;
    ASSERT_EQ(r.AllObjects.size(), 2000u);
    EXPECT_TRUE(SetFlags(r).empty());
    engine::LogCapture log;
    // With 2000 flags the valid ids are 0 to 1999, so 2000, -1 and 5000 are refused, giving three
    // log lines.
    for (int id : {1999, 0, 2000, -1, 5000}) r.AddToArray(id);
    EXPECT_EQ(SetFlags(r), (std::vector<int>{0, 1999}));
    EXPECT_EQ(log.Lines().size(), 3u) << "each id out of range is logged";
    EXPECT_FALSE(r.IsObjectSaved(2000));
    EXPECT_FALSE(r.IsObjectSaved(-1));
}

TEST_F(CollectionGeneratorTest, AnItemBelongsToTheFirstCollectionListingIt)
{
    EXPECT_EQ(generator().BelongsToCollection(a1->ObjectID), &A);
    EXPECT_EQ(generator().BelongsToCollection(a2->ObjectID), &A) << "in A and B: A is listed first";
    EXPECT_EQ(generator().BelongsToCollection(b1->ObjectID), &B);
    EXPECT_EQ(generator().BelongsToCollection(common->ObjectID), nullptr);
    EXPECT_EQ(generator().BelongsToCollection(special->ObjectID), nullptr);
}

TEST_F(CollectionGeneratorTest, ACollectionIsCompleteExactlyWhenEveryMemberIsFound)
{
    EXPECT_TRUE(generator().IsCollectionCollected(&empty)) << "nothing is missing from an empty collection";
    EXPECT_FALSE(generator().IsCollectionCollected(&A));
    // This item is in both collections, so one flag leaves A short of its first member and B short
    // of its own.
    record().AddToArray(a2->ObjectID);
    EXPECT_FALSE(generator().IsCollectionCollected(&A));
    EXPECT_FALSE(generator().IsCollectionCollected(&B));
    EXPECT_TRUE(generator().IsObjectCollected(a2));
    EXPECT_FALSE(generator().IsObjectCollected(a1));
    // The last missing member completes it, whether or not it came in this haul.
    world->items->SaveCollectedObjects({b1});
    EXPECT_TRUE(generator().IsCollectionCollected(&B));
    EXPECT_FALSE(generator().IsCollectionCollected(&A));
    record().AddToArray(a1->ObjectID);
    EXPECT_TRUE(generator().IsCollectionCollected(&A));
}

TEST_F(CollectionGeneratorTest, AHaulSplitsIntoOneBundlePerCollectionInOrderOfFirstItem)
{
    struct Case {
        const char* name;
        Items haul;
        std::vector<std::pair<const StorageObjectGroupSO*, Items>> bundles;
    };
    // In the mixed case a2 opens the bundle for A, b1 opens one for B, and a1 joins the first; a2
    // is not repeated under B.
    const Case cases[] = {
        {"two copies of one item", {a1, a1}, {{&A, {a1, a1}}}},
        {"B, A, B", {b1, a1, b1}, {{&B, {b1, b1}}, {&A, {a1}}}},
        {"commons and specials are in none", {common, special, common}, {}},
        {"mixed", {common, a2, special, b1, a1}, {{&A, {a2, a1}}, {&B, {b1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CollectionFindings> got = generator().SeparateByCollection(c.haul);
        // Stops on a wrong count, because the loop indexes the expected bundles by the same
        // position.
        ASSERT_EQ(got.size(), c.bundles.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].CurrentCollection, c.bundles[i].first);
            EXPECT_EQ(got[i].CollectionObjects, c.bundles[i].second);
        }
    }
}
