#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/animation/AutoRotator.h"

using namespace engine;

namespace {

class AutoRotatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.Step(0.25);
        go = GameObject::Create("Sign");
        rotator = go->AddComponent<AutoRotator>();
        rotator->toRotate = go;
        rotator->myCurve = AnimationCurve::Linear(0, 0, 1, 1);
        rotator->RotateFrom = 0;
        rotator->RotateTo = 90;
        rotator->AutoRotate = true;
    }
    float Yaw() const { return go->transform()->eulerAngles().y; }
    Engine engine;
    GameObject* go = nullptr;
    AutoRotator* rotator = nullptr;
};

} // namespace

TEST_F(AutoRotatorTest, SwingsThereAndBackWithAPeriodOfTwoOverSpeed)
{
    engine.Step(0.25);
    EXPECT_NEAR(Yaw(), 22.5f, 1e-3f);
    engine.StepFrames(3, 0.25);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
    engine.StepFrames(2, 0.25);
    EXPECT_NEAR(Yaw(), 45.0f, 1e-3f);

    rotator->ResetRotation();
    engine.Step(0.25);
    EXPECT_NEAR(Yaw(), 22.5f, 1e-3f);  // restarted: one step of game time

    Time::setTimeScale(0);
    engine.StepFrames(3, 0.25);
    EXPECT_NEAR(Yaw(), 22.5f, 1e-3f);
    Time::setTimeScale(1);
}

TEST_F(AutoRotatorTest, LeavesTheObjectAloneWhenOffOrInPhysicsModeWithoutABody)
{
    struct Case {
        bool autoRotate, physics;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        rotator->AutoRotate = c.autoRotate;
        rotator->RotateRBD = c.physics;
        go->transform()->SetRotation(Quaternion::identity());
        engine.StepFrames(3, 0.25);
        EXPECT_EQ(go->transform()->rotation(), Quaternion::identity()) << c.autoRotate << c.physics;
    }
}

// In the physics-body mode the swing runs in physics steps of 0.02 s of game
// time and turns the body, which takes its new rotation at the end of each
// step; the object to rotate is never written.
TEST_F(AutoRotatorTest, PhysicsModeSwingsTheBodyInPhysicsSteps)
{
    GameObject* door = GameObject::Create("Door");
    rotator->RotateRBD = true;
    rotator->RBD = door->AddComponent<Rigidbody>();
    rotator->ResetRotation();
    engine.Step(0.1);  // five steps
    EXPECT_NEAR(door->transform()->eulerAngles().y, 9.0f, 1e-3f);
    EXPECT_EQ(go->transform()->rotation(), Quaternion::identity());
    engine.Step(0.01);  // not yet a step: the body stays
    EXPECT_NEAR(door->transform()->eulerAngles().y, 9.0f, 1e-3f);
    engine.Step(0.01);  // the sixth step
    EXPECT_NEAR(door->transform()->eulerAngles().y, 10.8f, 1e-3f);

    Time::setTimeScale(0);
    engine.StepFrames(5, 0.1);
    EXPECT_NEAR(door->transform()->eulerAngles().y, 10.8f, 1e-3f) << "no physics step while game time stands";
    Time::setTimeScale(1);
    engine.Step(2.0);  // a long frame runs at most eight steps
    EXPECT_NEAR(door->transform()->eulerAngles().y, 10.8f + 8 * 1.8f, 1e-2f);
}
