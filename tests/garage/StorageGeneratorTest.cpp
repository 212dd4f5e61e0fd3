/*
 * Runs whole placements and single generator calls on small garages of unit cells, then reads back
 * which cells hold which model. A World is built first, then a garage, then the items; Place
 * drives the storage routine frame by frame until it ends. Tests that skip Place call
 * UpdateVoxelCount before BuildInitialVoxelGrid, since the grid is built from the counts, and then
 * put models into cells by hand. Results are read from the garage (its models and cells), from the
 * generator, and from a StorageUnit that adds up prices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/storage/StorageUnit.h"
#include "tests/garage/GarageTestWorld.h"

using namespace garagetest;

namespace {

// Matches by the address of the design item, so two items with equal fields stay apart. The first
// match wins, so a test that looks models up this way places an item once per garage. Null means
// the item was left out.
StorageObject* ModelOf(const GarageController& garage, const StorageObjectSO* item)
{
    for (const auto& model : garage.StorageObjects)
        if (model && model->ObjectSetting == item) return model.get();
    return nullptr;
}

} // namespace

TEST(StorageGenerator, FillsFromTheBackAndTheWallsStacksWhereAllowedAndLeavesOutWhatDoesNotFit)
{
    // The World comes before the garage because its constructor resets the asset loader and
    // registers the models that the items refer to.
    World w;
    GarageController* garage = MakeGarage({3, 2, 3});
    Items items;
    struct Case {
        const char* what;
        const StorageObjectSO* item;
        std::vector<Vector3Int> cells;  // empty: left out
    };
    // Each row's cells assume the rows above it are already placed: the second item can stand at
    // height 1 only because the first fills {2, 0, 2}. Reordering rows changes the expected cells.
    // Prices are distinct powers of two, so a total shows exactly which items were counted.
    const Case cases[] = {
        {"first: back corner, the later of two equal corners", items.Make({1, 1, 1}, Stackable::Anywhere, ObjectSettings::EndpointOrInsideBox, 1), {{2, 0, 2}}},
        {"on top of the first beats the floor", items.Make({1, 1, 1}, Stackable::Anywhere, ObjectSettings::EndpointOrInsideBox, 2), {{2, 1, 2}}},
        {"floor only, beside the first", items.Make({1, 1, 1}, Stackable::FromFloor, ObjectSettings::EndpointOrInsideBox, 4), {{1, 0, 2}}},
        {"stackable No takes the floor corner", items.Make({1, 1, 1}, Stackable::No, ObjectSettings::EndpointOrInsideBox, 8), {{0, 0, 2}}},
        {"not on the No item: on the floor-only one", items.Make({1, 1, 1}, Stackable::Anywhere, ObjectSettings::EndpointOrInsideBox, 16), {{1, 1, 2}}},
        {"wider than the grid", items.Make({4, 1, 1}, Stackable::Anywhere, ObjectSettings::EndpointOrInsideBox, 32), {}},
    };
    std::vector<const StorageObjectSO*> things;
    for (const Case& c : cases) things.push_back(c.item);

    // Place returns false when the routine is still running after 2000 frames; going on would
    // check a half-filled garage.
    ASSERT_TRUE(w.Place(garage, things));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StorageObject* model = ModelOf(*garage, c.item);
        if (c.cells.empty()) {
            EXPECT_EQ(model, nullptr);
            continue;
        }
        ASSERT_NE(model, nullptr);
        // The whole list is compared, so a model that also held a second cell would fail, not just
        // one in the wrong place.
        EXPECT_EQ(CellsOf(*garage, model), c.cells);
        EXPECT_TRUE(model->gameObject()->activeInHierarchy());
        // Fitted into its cell and resting on what is below it.
        const engine::Bounds b = model->GetBounds(false);
        // Cells have edge 1 and the garage starts at the origin, so grid numbers are world
        // numbers: for {2, 1, 2} the bottom must be at y 1 and the centre at x 2.5 and z 2.5.
        // Height is checked at the bottom because a model may be lower than its cell.
        EXPECT_NEAR(b.min().y, static_cast<float>(c.cells[0].y), 1e-4f);
        EXPECT_NEAR(b.center.x, c.cells[0].x + 0.5f, 1e-4f);
        EXPECT_NEAR(b.center.z, c.cells[0].z + 0.5f, 1e-4f);
        ASSERT_TRUE(model->StorageObjectParent);
        EXPECT_TRUE(model->transform()->IsChildOf(garage->StorageParentMover->StorageParent->transform()));
    }
    StorageUnit unit(garage, 0);
    // 31 in all; counting the oversized item would give 63.
    EXPECT_EQ(unit.CalculatePriceAndObjects(), 1 + 2 + 4 + 8 + 16);  // the oversized item does not count
    // One live instance per placed item: the one left out must not leave a loaded model behind.
    EXPECT_EQ(engine::AssetLoader::LiveInstanceCount(), 5);
}

TEST(StorageGenerator, StackingNeedsTheWholeBottomOnOneSupporterThatCarries)
{
    World w;
    GarageController* garage = MakeGarage({3, 2, 3});
    Items items;
    // Once is enough for all cases, as the space stays the same: 3 x 2 x 3 cells.
    w.generator->UpdateVoxelCount(garage->SpaceBounds());
    struct Case {
        const char* what;
        Stackable stackable;
        ObjectSettings settings;
        std::vector<Vector3Int> under;  // cells of the supporter
        bool twoSupporters;
        bool allowed;
    };
    // The block under test is two cells wide, so its bottom covers {0, 0, 0} and {1, 0, 0}. In the
    // overhang row the second of these stays free, and half a bottom on a good supporter is still
    // refused.
    const Case cases[] = {
        {"one supporter under the whole bottom", Stackable::Anywhere, ObjectSettings::EndpointOrInsideBox, {{0, 0, 0}, {1, 0, 0}}, false, true},
        {"a floor-only supporter carries", Stackable::FromFloor, ObjectSettings::InsideBox, {{0, 0, 0}, {1, 0, 0}}, false, true},
        {"two supporters", Stackable::Anywhere, ObjectSettings::EndpointOrInsideBox, {{0, 0, 0}, {1, 0, 0}}, true, false},
        {"Endpoint supporter", Stackable::Anywhere, ObjectSettings::Endpoint, {{0, 0, 0}, {1, 0, 0}}, false, false},
        {"supporter with stackable No", Stackable::No, ObjectSettings::EndpointOrInsideBox, {{0, 0, 0}, {1, 0, 0}}, false, false},
        {"overhang", Stackable::Anywhere, ObjectSettings::EndpointOrInsideBox, {{0, 0, 0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Building keeps cells that already exist, so without this clear the supporters of one
        // case would still occupy the floor in the next. On the first pass there are no cells yet
        // to clear.
        w.generator->ClearInitialVoxelGrid(garage, false);
        w.generator->BuildInitialVoxelGrid(garage);
        auto* first = engine::GameObject::Create("first")->AddComponent<StorageObject>();
        auto* second = engine::GameObject::Create("second")->AddComponent<StorageObject>();
        // Both models share one design item. The two-supporter row therefore differs from the
        // allowed one in nothing but the number of models, which shows that the bottom must rest
        // on one object, not on one kind of object.
        first->ObjectSetting = second->ObjectSetting = items.Make({1, 1, 1}, c.stackable, c.settings);
        StorageGenerator::Block left, right;
        // The first cell goes to the left block in all cases; with two supporters the second cell
        // goes to the right one. Otherwise right stays empty and the second model occupies
        // nothing.
        for (size_t i = 0; i < c.under.size(); ++i)
            ((c.twoSupporters && i > 0) ? right : left).push_back(garage->Voxels.At(c.under[i]));
        w.generator->UpdateVoxelsPoints(left, first);
        if (!right.empty()) w.generator->UpdateVoxelsPoints(right, second);

        // Asks for a 2 x 1 x 1 block starting one level above the floor. An empty block is the
        // refusal.
        const auto block = w.generator->GetValidVoxelsFromStartingVoxelAndObjectSize(*garage->Voxels.At(0, 1, 0), {2, 1, 1});
        EXPECT_EQ(!block.empty(), c.allowed);
    }
}

TEST(StorageGenerator, FloorOnlyThingsNeverStackEvenOnAFullFloor)
{
    World w;
    GarageController* garage = MakeGarage({2, 2, 1});
    Items items;
    w.generator->UpdateVoxelCount(garage->SpaceBounds());
    w.generator->BuildInitialVoxelGrid(garage);
    auto* floor = engine::GameObject::Create("floor")->AddComponent<StorageObject>();
    floor->ObjectSetting = items.Make({2, 1, 1});
    // One item covers both floor cells, leaving the two cells above it as the only free ones. It
    // is made with the default settings, so it can carry others.
    w.generator->UpdateVoxelsPoints({garage->Voxels.At(0, 0, 0), garage->Voxels.At(1, 0, 0)}, floor);

    EXPECT_TRUE(w.generator->GiveMeAllPossibleFreePosition({1, 1, 1}, Stackable::FromFloor).empty());
    // Stackable::No limits what may stand on an item, not where the item itself may stand, so it
    // gets the same two upper cells as Anywhere. FromFloor gets none, even though no floor cell is
    // left.
    EXPECT_EQ(w.generator->GiveMeAllPossibleFreePosition({1, 1, 1}, Stackable::No).size(), 2u);
    EXPECT_EQ(w.generator->GiveMeAllPossibleFreePosition({1, 1, 1}, Stackable::Anywhere).size(), 2u);
}

TEST(StorageGenerator, CellCountsFollowTheCellSizeOrTheWidthCount)
{
    World w;
    struct Case {
        const char* what;
        VoxelizeBy by;
        float voxelSize;
        int xCount;
        engine::Vector3 space;
        Vector3Int cells;
        float cellSize;
    };
    // The two modes round differently. By cell size, 1 / 0.3 = 3.33 becomes 4, so the grid may
    // reach past the space. By width count, the cell is 1 / 3 and a height of 0.5 holds 1.5 cells,
    // which becomes 1, so the grid stays inside. A cell size of zero must give zero counts instead
    // of a division by zero.
    const Case cases[] = {
        {"cell size divides the space", VoxelizeBy::voxelSize, 0.5f, 0, {5, 2.5f, 4}, {10, 5, 8}, 0.5f},
        {"cell size rounds up", VoxelizeBy::voxelSize, 0.3f, 0, {1, 1, 1}, {4, 4, 4}, 0.3f},
        {"width count sets the cell", VoxelizeBy::XAxisCount, 0, 10, {5, 2.5f, 4}, {10, 5, 8}, 0.5f},
        {"width count rounds down elsewhere", VoxelizeBy::XAxisCount, 0, 3, {1, 0.5f, 2}, {3, 1, 6}, 1.0f / 3.0f},
        {"no cell size: no grid", VoxelizeBy::voxelSize, 0, 0, {5, 2.5f, 4}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three inputs are set for each case because the generator is shared and
        // UpdateVoxelCount can write voxelSize itself.
        w.generator->voxelBy = c.by;
        w.generator->voxelSize = c.voxelSize;
        w.generator->XAxisCount = c.xCount;
        // A centre at half the size puts the minimum corner at the origin.
        w.generator->UpdateVoxelCount(engine::Bounds(c.space * 0.5f, c.space));
        EXPECT_EQ(w.generator->VoxelGridSize, c.cells);
        // In width-count mode voxelSize is a result: it goes in as 0 and comes out as 5 / 10 =
        // 0.5.
        EXPECT_FLOAT_EQ(w.generator->voxelSize, c.cellSize);
        // One bounds entry per cell, for example 10 * 5 * 8 = 400, and none left over from the
        // previous case.
        EXPECT_EQ(w.generator->boundsList.size(), static_cast<size_t>(c.cells.x * c.cells.y * c.cells.z));
    }
}

TEST(StorageGenerator, EachGarageKeepsItsOwnCellsAndAResetFreesThemOfTheirItems)
{
    World w;
    GarageController* first = MakeGarage({3, 2, 3});
    GarageController* second = MakeGarage({3, 2, 3}, 10);
    Items items;
    const StorageObjectSO* cube = items.Make({1, 1, 1});
    ASSERT_TRUE(w.Place(first, {cube}));
    ASSERT_TRUE(w.Place(second, {cube}));

    ASSERT_EQ(first->StorageObjects.size(), 1u);
    ASSERT_EQ(second->StorageObjects.size(), 1u);
    // Cell positions are relative to their own garage: the second stands at x 10, yet its item is
    // in the same cell {2, 0, 2} as in the first.
    EXPECT_EQ(CellsOf(*second, second->StorageObjects[0].get()), (std::vector<Vector3Int>{{2, 0, 2}}));
    EXPECT_TRUE(CellsOf(*second, first->StorageObjects[0].get()).empty());
    EXPECT_EQ(CellsOf(*first, first->StorageObjects[0].get()), (std::vector<Vector3Int>{{2, 0, 2}}));

    // Both streams are captured, so the check does not depend on which one the log writes to.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    w.generator->BuildInitialVoxelGrid(first);  // cells exist: kept
    const std::string log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Already Generated"), std::string::npos);
    EXPECT_EQ(first->Voxels.cells.size(), 18u);

    // With false the cells themselves stay, and their items and occupied marks go; the checks
    // below still read the same grid.
    w.generator->ClearInitialVoxelGrid(first, false);
    for (const VoxelCube& cell : first->Voxels.cells) {
        EXPECT_FALSE(cell.StoragePos.Occupied);
        EXPECT_EQ(cell.GetObjectInVoxels(), nullptr);
    }
    EXPECT_EQ(first->Voxels.At(0, 0, 2)->GetPoints(), 7);  // back corner of the floor, free again
    EXPECT_EQ(first->Voxels.At(1, 0, 0)->GetPoints(), 0);  // front row: floor +2, door side -2
}

TEST(StorageGenerator, UnitsWithNothingPlaceableOrModelsWithoutSizeComeOutEmpty)
{
    struct Case {
        const char* what;
        std::vector<Vector3Int> sizes;
        std::vector<const char*> models;
    };
    // A width of 4 exceeds both 3-cell sides, so turning the item would not help, and a height of
    // 3 exceeds the 2 levels. In the last row the cell sizes do fit, so those items can be refused
    // only by what their models measure.
    const Case cases[] = {
        {"no things at all", {}, {}},
        {"every thing too large", {{4, 1, 1}, {1, 3, 1}}, {CubeModel, CubeModel}},
        {"models without renderer or height", {{1, 1, 1}, {1, 1, 1}}, {EmptyModel, FlatModel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A World per case resets the loader, so the instance count below belongs to this case
        // alone.
        World w;
        GarageController* garage = MakeGarage({3, 2, 3});
        Items items;
        std::vector<const StorageObjectSO*> things;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            things.push_back(items.Make(c.sizes[i], Stackable::Anywhere, ObjectSettings::Endpoint, 100, c.models[i]));
        ASSERT_TRUE(w.Place(garage, things));
        // One more frame after the routine has ended, so that work left to the next frame is done
        // before instances are counted.
        w.engine.Step(1.0 / 60);

        EXPECT_TRUE(garage->StorageObjects.empty());
        EXPECT_EQ(engine::AssetLoader::LiveInstanceCount(), 0);
        StorageUnit unit(garage, 0);
        EXPECT_EQ(unit.CalculatePriceAndObjects(), 0);
        engine::GameObject* parent = garage->StorageParentMover->StorageParent.get();
        EXPECT_TRUE(parent->activeSelf());
        const engine::Vector3 p = parent->transform()->position();
        // With no items there are no bounds to derive a position from, and a NaN or infinity here
        // would spread to whatever hangs below this parent.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        for (const VoxelCube& cell : garage->Voxels.cells) EXPECT_FALSE(cell.StoragePos.Occupied);
    }
}

TEST(StorageGenerator, ABoxTakesItsPlannedContentsAndAnUnplacedBoxKeepsThem)
{
    World w;
    GarageController* garage = MakeGarage({3, 2, 3});
    Items items;
    const StorageObjectSO* box = items.Make({1, 1, 1}, Stackable::Anywhere, ObjectSettings::Box, 999, CubeModel, ObjectType::_BOX);
    const StorageObjectSO* hugeBox = items.Make({5, 1, 1}, Stackable::Anywhere, ObjectSettings::Box, 999, CubeModel, ObjectType::_BOX);
    const StorageObjectSO* a = items.Make({1, 1, 1}, Stackable::Anywhere, ObjectSettings::InsideBox, 30);
    const StorageObjectSO* b = items.Make({1, 1, 1}, Stackable::Anywhere, ObjectSettings::InsideBox, 12);
    const StorageObjectSO* lost = items.Make({1, 1, 1}, Stackable::Anywhere, ObjectSettings::InsideBox, 500);
    // The box that cannot fit (5 cells in a width of 3) leads both lists. The placed box gets its
    // own contents only if plans are matched by their box, not handed out in turn to the boxes
    // that succeed.
    ASSERT_TRUE(w.Place(garage, {hugeBox, box}, {BoxedObjects(hugeBox, {lost}), BoxedObjects(box, {a, b})}));

    ASSERT_EQ(garage->StorageObjects.size(), 1u);
    // The contents keep their planned order.
    EXPECT_EQ(garage->StorageObjects[0]->InsideStorageObject, (std::vector<const StorageObjectSO*>{a, b}));
    // The plan of the placed box is used up; the plan of the other stays in the list with its box.
    ASSERT_EQ(w.generator->BoxedObjectsLeft.size(), 1u);
    EXPECT_EQ(w.generator->BoxedObjectsLeft[0].BoxObject, hugeBox);
    StorageUnit unit(garage, 0);
    // 30 + 12: neither the box's own price of 999 nor the 500 planned for the unplaced box counts.
    EXPECT_EQ(unit.CalculatePriceAndObjects(), 42);
}
