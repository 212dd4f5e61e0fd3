/*
 * Checks two components that move an object towards a point at a set speed, or onto another
 * object's transform in a set time. The routines run on the mover component itself and move during
 * StartRoutine, so SetUp steps once to give that first advance a frame time.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateToPosition.h"
#include "game/animation/AnimateToTransform.h"

using namespace engine;

namespace {

class MoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.Step(0.25);
        go = GameObject::Create("Moved");
    }
    Engine engine;
    GameObject* go = nullptr;
};

} // namespace

TEST_F(MoverTest, AnimatePositionToMovesAtSpeedAndSnapsWithinAHundredthInXAndY)
{
    auto* mover = go->AddComponent<AnimateToPosition>();
    mover->ToAnimate = go;
    mover->speed = 2;
    RoutineHandle h = mover->StartRoutine(mover->AnimatePositionTo({2, 0, 0}));
    EXPECT_FLOAT_EQ(go->transform()->position().x, 0.5f);  // 2 units/s for a 0.25 s frame
    engine.StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 2.0f);
    // The target was reached with the fourth advance; these frames let the routine notice it and
    // end.
    engine.StepFrames(2, 0.25);
    EXPECT_FALSE(h.IsRunning());

    // Close in x and y but far in z: it jumps there at once.
    go->transform()->SetPosition({0.005f, 0.005f, 3});
    // The distance in z doesn't count towards being close enough, but the jump still sets z to the
    // target's.
    h = mover->StartRoutine(mover->AnimatePositionTo({0, 0, 0}));
    EXPECT_EQ(go->transform()->position(), (Vector3{0, 0, 0}));
    engine.Step(0.25);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(MoverTest, AnimateTransformToSmoothstepsOntoTheTargetAndCopiesItExactly)
{
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({4, 0, 0});
    target->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    target->transform()->SetLocalScale({3, 3, 3});
    auto* mover = go->AddComponent<AnimateToTransform>();
    mover->AnimatedTransform = go;
    mover->inTime = 1;
    RoutineHandle h = mover->StartRoutine(mover->AnimateTransformTo(target));
    // Time is added before the first write, so t is already 0.25: 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625.
    EXPECT_FLOAT_EQ(go->transform()->position().x, 4 * 0.15625f);  // smoothstep(0.25)
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 2.0f);  // smoothstep(0.5) = 0.5
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);
    target->transform()->SetPosition({8, 0, 0});  // it follows a moving target
    // These reach t = 0.75 and t = 1, then copy the target. The copy is what makes the exact
    // comparisons below hold, for the rotation too.
    engine.StepFrames(3, 0.25);
    EXPECT_EQ(go->transform()->position(), (Vector3{8, 0, 0}));
    EXPECT_EQ(go->transform()->rotation(), target->transform()->rotation());
    EXPECT_EQ(go->transform()->localScale(), (Vector3{3, 3, 3}));
    engine.Step(0.25);
    EXPECT_FALSE(h.IsRunning());
}
