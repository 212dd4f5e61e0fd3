/*
 * Checks the garage's doors, rows and material swaps, the sliding of its item pile and the fading
 * plane in front of that pile, on an engine that the tests step by hand. Timed behaviour runs as
 * routines: a test starts one, steps until its handle reports that it is done, then reads the
 * outcome from transforms, layers, alpha or the audio log. Garages come from a design template or
 * a test helper, and an engine exists before any object is made. Door time and row spacing are set
 * in the tests where the result depends on them.
 */
#include <gtest/gtest.h>

#include "engine/platform/AudioLog.h"
#include "game/garage/GarageDesign.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "tests/core/audio/AudioHub.h"
#include "tests/garage/GarageTestWorld.h"
#include "engine/physics/Physics.h"
#include "engine/render/Layers.h"
#include "game/storage/UnboxedObjectSeparator.h"

using engine::AudioAction;
using engine::AudioLog;

namespace {

// Runs a door routine on the garage until it ends.
void RunDoor(engine::Engine& engine, GarageController* garage, engine::Routine door)
{
    // The routine is moved into the garage, so the handle is what is left here to tell when the
    // door has come to rest.
    engine::RoutineHandle run = garage->StartRoutine(std::move(door));
    // StepUntil gives up after 600 steps, so a door that never ends fails the assertion instead of
    // hanging the run. ASSERT_TRUE needs a function that returns void, and on failure it leaves
    // this helper, not the calling test.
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
    // Hidden by hand, so the check after opening can pass only if the door routine itself shows
    // the items.
    items->SetActive(false);
    engine::Transform* door = garage->GarageWallsDoorsParent->transform()->Find("Door");
    // Read before any door routine runs, this height is the measure for both ends: under half of
    // it counts as rolled up, within 0.0001 of it as closed again.
    const float closedHeight = door->localScale().y;

    RunDoor(h.engine, garage, garage->CloseGarage());  // closed at rest: nothing to play
    EXPECT_TRUE(AudioLog::Of(AudioAction::Play).empty());

    // The log is not cleared in between, so its counts add up: 0 after closing a closed door, 1
    // after two openings because the second finds the door already open, 2 after the real closing.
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
    // Each garage is placed from the one it is called on: x is 1 + 6.5 = 7.5, then 7.5 + 6.5 = 14,
    // while y and z carry over. Starting away from the origin shows that the step is added to a
    // position and not used as one.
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
    // The mask list must be built before the swap below, which takes no material of its own.
    garage->GenerateMaskMaterialList(mask);
    garage->AssignTemporaryMaskingMaterial();
    for (const auto& r : garage->GarageRendererList) EXPECT_EQ(r->sharedMaterial(), mask);
    EXPECT_EQ(garage->BackPlaneRendererList[0]->sharedMaterial(), mask);
    garage->AssignOriginalMaterials();
    // GarageMaterials runs parallel to GarageRendererList: entry i is the full material list of
    // renderer i. Reordering one without the other would hand materials to the wrong renderer.
    for (size_t i = 0; i < garage->GarageRendererList.size(); ++i)
        EXPECT_EQ(garage->GarageRendererList[i]->sharedMaterials(), garage->GarageMaterials[i]);
}

TEST(StorageParentMover, MovesThePileTowardsTheDoorByItsShareAndTheSeparatorToThePile)
{
    // parentZ is the expected z of the pile's parent: minus the gap between pile and front, times
    // maxMovement held to at most 1. A gap of 2 with a share of 0.5 gives -1; with a share of 3 it
    // gives -2, not -6.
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
        // The sums 1, 3, 2.5 and 5 all differ, so the trace is enough to tell which case failed.
        SCOPED_TRACE(c.pileMinZ + c.maxMovement);
        engine::Engine engine;
        GarageController* garage = garagetest::MakeGarage({3, 2, 3});
        StorageParentMover* mover = garage->StorageParentMover.get();
        mover->MaxMovement = c.maxMovement;
        UnboxedObjectSeparator* separator = UnboxedObjectSeparator::Create(nullptr, 3, 2, engine::Color::white());
        mover->unboxedObjectsSeparator = separator;
        separator->transform()->SetPosition({4, 5, 6});
        // The separator is fully shown first, at alpha 0.5 and on the tappable layer, so that
        // ResetPosition below has something to undo.
        engine::RoutineHandle shown = separator->StartRoutine(separator->ShowSeparator());
        engine.StepUntil([&] { return shown.IsDone(); }, 200);
        EXPECT_EQ(separator->Alpha(), 0.5f);
        EXPECT_EQ(separator->gameObject()->layer(), engine::Layers::Default);
        auto* item = engine::GameObject::Create("item", mover->StorageParent->transform())->AddComponent<StorageObject>();
        // A unit cube centred half a unit behind pileMinZ has its front face exactly at pileMinZ;
        // the 0.5 in y stands it on the floor.
        garagetest::AddCube(item->transform(), {0, 0.5f, c.pileMinZ + 0.5f}, engine::Vector3::one());
        item->Initialize(1);
        mover->ResetPosition();
        EXPECT_FALSE(mover->StorageParent->activeSelf());
        EXPECT_EQ(separator->Alpha(), 0.0f);  // transparent, and taps pass through it again
        EXPECT_EQ(separator->gameObject()->layer(), engine::Layers::IgnoreRaycast);

        mover->AdjustPositionAndEnable({item}, garage->SpaceBounds());
        EXPECT_NEAR(mover->StorageParent->transform()->position().z, c.parentZ, 1e-5f);
        // Only z changes, from 6 to the pile's front as it was before the slide; x and y keep the
        // 4 and 5 set above. In the third case the separator stands at 2 although the pile's front
        // has moved on to 1.
        EXPECT_EQ(mover->unboxedObjectsSeparator->transform()->position(), engine::Vector3(4, 5, c.pileMinZ));
        EXPECT_TRUE(mover->StorageParent->activeSelf());
    }
}

TEST(UnboxedObjectSeparator, FadesByGameTimeAndEndsExactlyOnItsTarget)
{
    struct Case {
        float target, seconds;
        int framesToEnd;  // frames of 0.1 s until the fade has ended (it starts in a frame of 0 s)
    };
    const Case cases[] = {
        {0.5f, 0.3f, 5},   // 0.1, 0.2, 0.3 on the way, then exactly 0.5
        {0.5f, 0.05f, 2},  // shorter than a frame: there in the first step, ended in the next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::Engine engine;
        UnboxedObjectSeparator* separator = UnboxedObjectSeparator::Create(nullptr, 1, 1, engine::Color::white());
        engine::RoutineHandle fade = separator->StartRoutine(separator->ChangeAlpha(c.target, c.seconds));
        int frames = 0;
        // The limit of 50 frames turns a fade that never ends into a wrong frame count instead of
        // an endless loop.
        while (!fade.IsDone() && frames < 50) {
            engine.Step(0.1);
            ++frames;
            // This picks the fade shorter than one frame: its alpha is already exact after the
            // first step, although the routine needs a second one to end.
            if (c.seconds < 0.1f && frames == 1) {
                EXPECT_EQ(separator->Alpha(), c.target);
            }
        }
        EXPECT_EQ(frames, c.framesToEnd);
        EXPECT_EQ(separator->Alpha(), c.target);
    }
}

// The garage the game builds carries a plane that draws nothing and catches no tap at rest.
TEST(UnboxedObjectSeparator, TheGaragesPlaneIsTransparentAndPassesTapsAtRest)
{
    engine::Engine engine;
    engine::GameObject* garage = engine::GameObject::Instantiate(MakeGarageTemplate(GarageDesign::Load()), nullptr);
    StorageParentMover* mover = garage->GetComponentInChildren<StorageParentMover>(true);
    ASSERT_TRUE(mover && mover->unboxedObjectsSeparator);
    UnboxedObjectSeparator* separator = mover->unboxedObjectsSeparator.get();
    ASSERT_TRUE(separator->myRenderer && separator->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(separator->Alpha(), 0.0f);
    EXPECT_EQ(separator->gameObject()->layer(), engine::Layers::IgnoreRaycast);

    // A tap through the resting plane reaches the item behind it; the shown plane stops it.
    separator->transform()->SetPosition({0, 1, 0});
    engine::GameObject* item = engine::GameObject::Create("Item");
    item->transform()->SetPosition({0, 1, 2});
    item->AddComponent<engine::BoxCollider>(engine::Vector3::zero(), engine::Vector3::one());
    // The ray runs along z at height 1, so it crosses the plane at z = 0 before it reaches the
    // item's front face at 1.5. Whatever is hit first therefore tells whether the plane takes
    // taps.
    const engine::Ray ray({0, 1, -5}, {0, 0, 1});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(ray, &hit));
    EXPECT_EQ(hit.collider->gameObject(), item);
    engine::RoutineHandle shown = separator->StartRoutine(separator->ShowSeparator());
    // No step lies between starting the routine and this ray, so the plane has to stop taps from
    // the very start of its fade, not once it is visible.
    ASSERT_TRUE(engine::Physics::Raycast(ray, &hit));
    EXPECT_EQ(hit.collider->gameObject(), separator->gameObject());
    // The showing is run to its end before the hiding starts, so that two fades never work on the
    // same alpha.
    engine.StepUntil([&] { return shown.IsDone(); }, 200);
    engine::RoutineHandle hidden = separator->StartRoutine(separator->HideSeparator());
    engine.StepUntil([&] { return hidden.IsDone(); }, 200);
    ASSERT_TRUE(engine::Physics::Raycast(ray, &hit));
    EXPECT_EQ(hit.collider->gameObject(), item);
}
