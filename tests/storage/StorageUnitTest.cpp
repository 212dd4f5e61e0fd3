/*
 * Fills a garage with hand-made items and checks the price and item list a storage unit derives
 * from it, then how a mixed pool is split into separate lists. The fixture appends each placed
 * object to the garage's list, and the unit works from the garage again at each
 * CalculatePriceAndObjects call, so an item counts only from the first call after it is placed.
 * The split test needs no garage and hands its lists straight to the constructor.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/storage/GarageController.h"
#include "game/storage/SeparatedStorageObjects.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageUnit.h"
#include "tests/storage/StorageTestWorld.h"

using engine::GameObject;

namespace {

class StorageUnitTest : public ::testing::Test {
protected:
    StorageObject* Place(const StorageObjectSO* item, std::vector<const StorageObjectSO*> inside = {})
    {
        auto* model = GameObject::Create(item->NameForChecking)->AddComponent<StorageObject>();
        model->ObjectSetting = item;
        model->InsideStorageObject = std::move(inside);
        garage->StorageObjects.push_back(model);
        return model;
    }
    // Stands ahead of `garage`, whose initialiser creates a GameObject, so the engine already
    // exists by then.
    engine::Engine engine;
    TestItems made;
    GarageController* garage = GameObject::Create("Garage")->AddComponent<GarageController>();
};

} // namespace

TEST_F(StorageUnitTest, BoxCountsItsContentsNeverItselfAndLooseItemsCountTheirPrice)
{
    const StorageObjectSO* box = made.Make(999, ObjectType::_BOX);
    const StorageObjectSO* a = made.Make(100);
    const StorageObjectSO* b = made.Make(50);
    const StorageObjectSO* loose = made.Make(20);
    Place(box, {a, b});
    Place(loose);
    Place(made.Make(777, ObjectType::_BOX));  // an empty box adds nothing

    StorageUnit unit(garage, 3);
    // 100 + 50 from inside the first box plus 20 for the loose item; the boxes' own 999 and 777
    // stay out of the sum.
    EXPECT_EQ(unit.CalculatePriceAndObjects(), 170);
    EXPECT_EQ(unit.Price, 170);
    EXPECT_EQ(unit.index, 3);
    EXPECT_EQ(unit.StorageOBjects, (std::vector<const StorageObjectSO*>{a, b, loose}));
}

TEST_F(StorageUnitTest, EmptyGarageIsWorthNothingAndARecountStartsAfresh)
{
    StorageUnit unit(garage, 0);
    EXPECT_EQ(unit.CalculatePriceAndObjects(), 0);
    EXPECT_TRUE(unit.StorageOBjects.empty());

    StorageObject* collected = Place(made.Make(40));
    Place(made.Make(60));
    EXPECT_EQ(unit.CalculatePriceAndObjects(), 100);
    // A picked-up item is destroyed: it no longer counts, and nothing is listed twice.
    GameObject::Destroy(collected->gameObject());
    // The frame lets the destruction take effect before the recount. The test leaves the garage's
    // list alone, so the drop from 100 to 60 comes from the destruction.
    engine.Step(1.0 / 60);
    EXPECT_EQ(unit.CalculatePriceAndObjects(), 60);
    EXPECT_EQ(PricesOf(unit.StorageOBjects), (std::vector<int>{60}));
}

TEST(SeparatedStorageObjects, SplitsCommonsByPriceAndDropsOtherKinds)
{
    TestItems made;
    const StorageObjectSO* valuable = made.Make(120);
    const StorageObjectSO* filler = made.Make(0);
    const StorageObjectSO* rare = made.Make(500, ObjectType::Rare);
    const StorageObjectSO* special = made.Make(0, ObjectType::Special);
    const StorageObjectSO* box = made.Make(0, ObjectType::_BOX);
    std::vector<const StorageObjectSO*> collection{rare}, specials{special};

    // Type decides before price: the rare item at 500 is not a valuable common, and the special
    // and the box at 0 are not zero-value commons.
    SeparatedStorageObjects pools({rare, valuable, special, filler, box}, collection, specials);
    EXPECT_EQ(pools.ValuableCommonStorageObjects, (std::vector<const StorageObjectSO*>{valuable}));
    EXPECT_EQ(pools.ZeroValuesCommonStorageObjects, (std::vector<const StorageObjectSO*>{filler}));
    EXPECT_EQ(pools.StorageItemsCollections, collection);
    EXPECT_EQ(pools.StorageSpecialItems, specials);
}
