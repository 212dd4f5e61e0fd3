#include <gtest/gtest.h>

#include "engine/platform/AudioLog.h"
#include "game/garage/GarageDesign.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "tests/core/audio/AudioHub.h"
#include "tests/garage/GarageTestWorld.h"

using engine::AudioAction;
using engine::AudioLog;

namespace {

// Runs a door routine on the garage until it ends.
void RunDoor(engine::Engine& engine, GarageController* garage, engine::Routine door)
{
    engine::RoutineHandle run = garage->StartRoutine(std::move(door));
    ASSERT_TRUE(engine.StepUntil([&] { return run.IsDone(); }, 600));
}

} // namespace

TEST(GarageController, DoorPlaysItsSoundOnlyWhenItMovesAndOpeningShowsTheItems)
{
    AudioHub h;
    h.AddSounds({{SoundFxTypes::OpenGarage, {Clip("door", 0.5f)}}});
    GarageDesign design;
    design.doorSeconds = 0.3f;
    engine::GameObject* go = engine::GameObject::Instantiate(MakeGarageTemplate(design));
    auto* garage = go->GetComponent<GarageController>();
    h.engine.Step(1.0 / 60);
    ASSERT_EQ(garage->AnimatorPlayer->AnimNames.size(), 2u);
    engine::GameObject* items = garage->StorageParentMover->StorageParent.get();
    items->SetActive(false);
    engine::Transform* door = garage->GarageWallsDoorsParent->transform()->Find("Door");
    const float closedHeight = door->localScale().y;

    RunDoor(h.engine, garage, garage->CloseGarage());  // closed at rest: nothing to play
    EXPECT_TRUE(AudioLog::Of(AudioAction::Play).empty());

    RunDoor(h.engine, garage, garage->OpenGarage());
    RunDoor(h.engine, garage, garage->OpenGarage());
    ASSERT_EQ(AudioLog::Of(AudioAction::Play).size(), 1u);
    EXPECT_FLOAT_EQ(AudioLog::Of(AudioAction::Play)[0].pitch, GarageController::DoorSoundPitch);
    EXPECT_TRUE(items->activeSelf());
    EXPECT_LT(door->localScale().y, closedHeight * 0.5f);  // rolled up

    RunDoor(h.engine, garage, garage->CloseGarage());
    EXPECT_EQ(AudioLog::Of(AudioAction::Play).size(), 2u);
    EXPECT_TRUE(items->activeSelf());  // closing leaves the items shown
    EXPECT_NEAR(door->localScale().y, closedHeight, 1e-4f);
}

TEST(GarageController, NextGaragesStandHalfTheOuterBoxApartInARow)
{
    engine::Engine engine;
    GarageDesign design;
    design.rowStep = 6.5f;
    const engine::Template garageTemplate = MakeGarageTemplate(design);
    engine::GameObject* row = engine::GameObject::Create("Row");
    auto* first = engine::GameObject::Instantiate(garageTemplate, row->transform())->GetComponent<GarageController>();
    first->transform()->SetPosition({1, 2, 3});
    GarageController* second = first->GenerateNextGarage(row->transform(), garageTemplate);
    GarageController* third = second->GenerateNextGarage(row->transform(), garageTemplate);
    EXPECT_EQ(second->transform()->position(), engine::Vector3(7.5f, 2, 3));
    EXPECT_EQ(third->transform()->position(), engine::Vector3(14, 2, 3));
    EXPECT_NE(&second->Voxels, &first->Voxels);
}

TEST(GarageController, MaskSwapGivesEveryRendererTheMaskAndBackItsOwnMaterials)
{
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Instantiate(MakeGarageTemplate(GarageDesign{}));
    auto* garage = go->GetComponent<GarageController>();
    engine.Step(1.0 / 60);
    ASSERT_FALSE(garage->GarageRendererList.empty());
    ASSERT_EQ(garage->BackPlaneRendererList.size(), 1u);  // items placed later are not in it
    const auto mask = std::make_shared<engine::Material>("mask", engine::Color::black());
    garage->GenerateMaskMaterialList(mask);
    garage->AssignTemporaryMaskingMaterial();
    for (const auto& r : garage->GarageRendererList) EXPECT_EQ(r->sharedMaterial(), mask);
    EXPECT_EQ(garage->BackPlaneRendererList[0]->sharedMaterial(), mask);
    garage->AssignOriginalMaterials();
    for (size_t i = 0; i < garage->GarageRendererList.size(); ++i)
        EXPECT_EQ(garage->GarageRendererList[i]->sharedMaterials(), garage->GarageMaterials[i]);
}

TEST(StorageParentMover, MovesThePileTowardsTheDoorByItsShareAndTheSeparatorToThePile)
{
    struct Case {
        float pileMinZ, maxMovement, parentZ;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},   // the pile already meets the space's front
        {2.0f, 1.0f, -2.0f},  // 2 above it: the whole way
        {2.0f, 0.5f, -1.0f},
        {2.0f, 3.0f, -2.0f},  // the share is clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pileMinZ + c.maxMovement);
        engine::Engine engine;
        GarageController* garage = garagetest::MakeGarage({3, 2, 3});
        StorageParentMover* mover = garage->StorageParentMover.get();
        mover->MaxMovement = c.maxMovement;
        mover->unboxedObjectsSeparator = engine::GameObject::Create("Separator");
        mover->unboxedObjectsSeparator->transform()->SetPosition({4, 5, 6});
        auto* item = engine::GameObject::Create("item", mover->StorageParent->transform())->AddComponent<StorageObject>();
        garagetest::AddCube(item->transform(), {0, 0.5f, c.pileMinZ + 0.5f}, engine::Vector3::one());
        item->Initialize(1);
        mover->ResetPosition();
        EXPECT_FALSE(mover->StorageParent->activeSelf());

        mover->AdjustPositionAndEnable({item}, garage->SpaceBounds());
        EXPECT_NEAR(mover->StorageParent->transform()->position().z, c.parentZ, 1e-5f);
        EXPECT_EQ(mover->unboxedObjectsSeparator->transform()->position(), engine::Vector3(4, 5, c.pileMinZ));
        EXPECT_TRUE(mover->StorageParent->activeSelf());
    }
}
