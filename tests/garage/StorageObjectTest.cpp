/*
 * Checks how one model is measured, fitted into bounds and given colliders, with no garage or
 * generator involved, and then how long the camera travels between bought units. Tests that create
 * objects start with an Engine and get most of their models from one helper, which adds a single
 * box part and initialises the model. Expected values follow from the box sizes, and positions are
 * compared in world space with a small tolerance.
 */
#include <gtest/gtest.h>

#include "tests/garage/GarageTestWorld.h"

using engine::Bounds;
using engine::Vector3;

namespace {

// A model whose one part is a box of the given size centred at centre (local).
StorageObject* Model(Vector3 size, Vector3 centre = {})
{
    // The part has to be there before Initialize, because a model's size comes from its renderers.
    auto* model = engine::GameObject::Create("model")->AddComponent<StorageObject>();
    garagetest::AddCube(model->transform(), centre, size);
    model->Initialize(1);
    return model;
}

void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST(StorageObject, FitScalesIntoTheTargetAndRestsOnItsFloor)
{
    struct Case {
        const char* what;
        Vector3 model;
        Bounds target;
        bool nonUniform;
        Vector3 scale;
    };
    // A uniform fit uses the smallest of the three target-to-model ratios: 1, 2 and 4 give 1, so
    // no side sticks out. The non-uniform row takes each ratio by itself: 1/2, 2/2 and 4/2.
    const Case cases[] = {
        {"twice too large: halved", {2, 2, 2}, Bounds({3, 5, 3}, {1, 1, 1}), false, {0.5f, 0.5f, 0.5f}},
        {"half the size: doubled", {1, 1, 1}, Bounds({0, 0, 0}, {2, 2, 2}), false, {2, 2, 2}},
        {"uniform takes the smallest ratio", {1, 1, 1}, Bounds({0, 0, 0}, {1, 2, 4}), false, {1, 1, 1}},
        {"non-uniform scales each axis", {2, 2, 2}, Bounds({0, 0, 0}, {1, 2, 4}), true, {0.5f, 1, 2}},
    };
    engine::Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The offset catches a fit that moves the pivot instead of the visible box: at scale 0.5
        // the centre would be 0.15 off in x.
        StorageObject* model = Model(c.model, {0.3f, 0.7f, -0.2f});  // off its pivot
        model->transform()->SetPosition({-4, 1, 9});
        ASSERT_TRUE(model->FitInBounds(c.target, true, 0, c.nonUniform));
        ExpectNear(model->transform()->localScale(), c.scale);
        const Bounds fitted = model->GetBounds(false);
        // Height is checked at the bottom, not the centre. In the third row a model 1 high stands
        // in a target 2 high, so it spans -1 to 0 and its centre is below the target's.
        EXPECT_NEAR(fitted.min().y, c.target.min().y, 1e-4f);
        EXPECT_NEAR(fitted.center.x, c.target.center.x, 1e-4f);
        EXPECT_NEAR(fitted.center.z, c.target.center.z, 1e-4f);
    }
}

TEST(StorageObject, MeasuresCellsAndCollidersAndKeepsItsRotation)
{
    engine::Engine engine;
    // Sizes round up to whole cells: 0.2 gives 1, 1.5 gives 2, and an exact 2.0 stays 2. That
    // makes 1 * 2 * 2 = 4 bounds.
    StorageObject* thin = Model({0.2f, 1.5f, 2.0f});
    EXPECT_EQ(thin->GetObjectVoxelSize(1), Vector3Int(1, 2, 2));  // thinner than a cell counts as one
    EXPECT_EQ(thin->boundsList.size(), 4u);
    ASSERT_TRUE(thin->RBDBoxColider);
    ASSERT_TRUE(thin->ClickingBoxTrigger);
    EXPECT_TRUE(thin->ClickingBoxTrigger->isTrigger);
    EXPECT_FALSE(thin->RBDBoxColider->isTrigger);
    ExpectNear(thin->ClickingBoxTrigger->size, {0.2f, 1.5f, 2.0f});

    // Measured unrotated for the colliders; the rotation stays as it was.
    StorageObject* turned = Model({1, 1, 3});
    const engine::Quaternion rotation = engine::Quaternion::Euler(0, 90, 0);
    turned->transform()->SetRotation(rotation);
    // A quarter turn about y brings the long side from z to x. Measuring with true undoes the turn
    // for the measurement, so the 3 is back on z, and the rotation must be unchanged afterwards.
    const Vector3 turnedSize = turned->GetBounds(false).size();
    EXPECT_NEAR(turnedSize.x, 3, 1e-4f);
    EXPECT_NEAR(turned->GetBounds(true).size().z, 3, 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(turned->transform()->rotation(), rotation), 1e-3f);

    // A zero x scale would divide by zero: the colliders are sized in world units.
    StorageObject* flat = Model({1, 1, 1});
    // One zero axis switches all three to world units: dividing by the scale would give 2 for y
    // and z, but the full 4 is expected.
    flat->transform()->SetLocalScale({0, 2, 2});
    flat->CreateColliders(Bounds({0, 0, 0}, {0, 4, 4}));
    ExpectNear(flat->RBDBoxColider->size, {0, 4, 4});
}

TEST(StorageObject, ModelsWithoutSizeCannotBeMeasuredNorFitted)
{
    engine::Engine engine;
    auto* empty = engine::GameObject::Create("empty")->AddComponent<StorageObject>();
    empty->Initialize(1);
    EXPECT_FALSE(empty->CanBeMeasured());
    StorageObject* flat = Model({1, 0, 1});
    EXPECT_FALSE(flat->CanBeMeasured());
    // A refused fit must leave the scale exactly as it was, so it is compared without tolerance.
    const Vector3 before = flat->transform()->localScale();
    EXPECT_FALSE(flat->FitInBounds(Bounds({0, 0, 0}, {1, 1, 1}), true, 0, false));
    EXPECT_EQ(flat->transform()->localScale(), before);
    EXPECT_TRUE(Model({1, 1, 1})->CanBeMeasured());
}

TEST(StorageManagerGarage, CameraTravelGrowsWithTheGaragesBetweenUnitsUpToTwoSeconds)
{
    // The units need no garage here, since the time depends on their indices alone.
    auto unit = [](int index) { return std::make_shared<StorageUnit>(nullptr, index); };
    const auto u5 = unit(5), u2 = unit(2), u1 = unit(1), u0 = unit(0);
    // Each unit is measured against the one before it in this list: 5 to 2 is 3, cut to 2 seconds,
    // and 2 to 1 is 1. A unit with none before it, or one not in the list, gets 1.
    const std::vector<StorageManagerGarage::UnitPtr> bought = {u5, u2, u1, u0};
    EXPECT_EQ(StorageManagerGarage::GetStorageDistance(bought, u5), 1.0f);  // the first
    EXPECT_EQ(StorageManagerGarage::GetStorageDistance(bought, u2), 2.0f);  // 3 garages, clamped
    EXPECT_EQ(StorageManagerGarage::GetStorageDistance(bought, u1), 1.0f);  // adjacent
    EXPECT_EQ(StorageManagerGarage::GetStorageDistance(bought, unit(7)), 1.0f);  // not in the list
}
