/*
 * Checks where CameraRig puts a camera that follows a target or frames a group. The fixture builds
 * a target and a camera with the rig on it, offset 10 units back; each test moves the targets,
 * steps the engine and reads the camera. The first test looks from inside the render step, because
 * the rig has to settle after the frame's LateUpdate movement and before drawing.
 */
#include <gtest/gtest.h>

#include "engine/anim/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr double kDt = 0.1;

// Moves its object in LateUpdate, as a tween finishing late in the frame would.
struct LateMover : Component {
    Vector3 to;
    void LateUpdate() override { transform()->SetPosition(to); }
};

// Notes where the camera was when the frame rendered.
struct RenderProbe : EngineSystem {
    Ref<Transform> camera;
    Vector3 seen;
    void OnRender() override { seen = camera->position(); }
};

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::Get().Register("Garage", [](Scene&) {});
        SceneManager::Get().SetActiveScene(SceneManager::Get().LoadSceneNow("Garage"));
        target = GameObject::Create("CameraGroupParent")->transform();
        GameObject* camObject = GameObject::Create("Camera");
        cam = camObject->AddComponent<Camera>();
        // The view is half as wide as it is high, so a wide group is limited by its width.
        cam->SetAspect(0.5f);
        rig = camObject->AddComponent<CameraRig>();
        rig->follow = target;
        rig->offset = {0, 0, -10};
    }
    Engine engine;
    Transform* target = nullptr;
    Camera* cam = nullptr;
    CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, SettlesAfterLateUpdateBeforeTheFrameRenders)
{
    auto* mover = target->gameObject()->AddComponent<LateMover>();
    mover->to = {5, 1, 0};
    RenderProbe probe;
    probe.camera = rig->transform();
    engine.AddSystem(&probe);
    engine.Step(kDt);
    // The goal is the target plus the offset: (5, 1, 0) + (0, 0, -10). A rig that settled before
    // LateUpdate would still show x = 0 here.
    EXPECT_EQ(probe.seen, Vector3(5, 1, -10));
    EXPECT_NEAR(Vector3::Dot(rig->transform()->forward(), Vector3::forward()), 1, 1e-5);
    // The probe lives on the stack and the engine outlives it, so it must be unregistered before
    // the test returns.
    engine.RemoveSystem(&probe);
}

TEST_F(CameraRigTest, FramesEveryMemberOfTheGroup)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform()->SetPosition({-8, 0, 0});
    b->transform()->SetPosition({8, 3, 0});
    rig->group = {a->transform(), b->transform()};
    rig->memberRadius = 0.5f;
    engine.Step(kDt);
    for (GameObject* g : {a, b}) {
        // Viewport x and y run from 0 to 1 across the picture, and a positive z means in front of
        // the camera.
        Vector3 v = cam->WorldToViewportPoint(g->transform()->position());
        EXPECT_GT(v.x, 0.0f);
        EXPECT_LT(v.x, 1.0f);
        EXPECT_GT(v.y, 0.0f);
        EXPECT_LT(v.y, 1.0f);
        EXPECT_GT(v.z, 0.0f);
    }
    cam->orthographic = true;
    engine.Step(kDt);
    // Orthographic size is half the height. Half the width needed is 8 + 0.5 = 8.5, which at
    // aspect 0.5 asks for 17; the height alone would ask for 1.5 + 0.5 = 2.
    EXPECT_NEAR(cam->orthographicSize, (8.5f / 0.5f) * rig->framingPadding, 1e-4);  // the width decides
}

TEST_F(CameraRigTest, DampingClosesTheGapGradually)
{
    rig->damping = 0.5f;
    // Starts the camera on its goal, so that the gap after the target moves is exactly 10.
    rig->SnapToGoal();
    target->SetPosition({10, 0, 0});
    engine.Step(kDt);
    float x1 = rig->transform()->position().x;
    EXPECT_GT(x1, 0.0f);
    EXPECT_LT(x1, 10.0f);
    // One frame closes 1 - exp(-dt / damping) of the gap: 0.1 / 0.5 = 0.2, so about 1.81 of the 10
    // units.
    EXPECT_NEAR(x1, 10.0f * (1.0f - std::exp(-0.2f)), 1e-4);
    engine.StepFrames(60, kDt);
    EXPECT_NEAR(rig->transform()->position().x, 10.0f, 1e-3);
}

} // namespace
