/*
 * Casts rays at box colliders and checks which one is hit, how far away, and under which filters.
 * Most cases shoot one shared ray along +z, so boxes on the z axis are in its path and distances
 * can be worked out from their near faces. The last test takes the longer way, from a screen point
 * or pointer event through a camera into the world, where input already used by the UI is refused.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    // Input events and registered layers are static state, so they would otherwise carry over into
    // the next test.
    void TearDown() override
    {
        Input::Reset();
        Layers::Reset();
    }
    Engine engine;
};

// The collider is centred on the object, so with the default size the faces lie half a unit from
// the given position.
BoxCollider* MakeBox(const std::string& name, Vector3 pos, Vector3 size = Vector3::one(), bool trigger = false)
{
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    return go->AddComponent<BoxCollider>(Vector3::zero(), size, trigger);
}

const Ray Forward({0, 0, -10}, {0, 0, 1});

} // namespace

TEST_F(PhysicsTest, RaycastReturnsTheNearestHitAndSkipsDisabledOrInactiveColliders)
{
    // The boxes are made from far to near, so a cast that returned the first one created would
    // fail. Aside is closer still, but it spans x 2.5 to 3.5 and the ray passes it.
    BoxCollider* far = MakeBox("Far", {0, 0, 5});
    BoxCollider* mid = MakeBox("Mid", {0, 0, 2});
    BoxCollider* near = MakeBox("Near", {0, 0, -1});
    MakeBox("Aside", {3, 0, -5});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward, &hit));
    EXPECT_EQ(hit.collider.get(), near);
    // The near face is at z -1.5 and the ray starts at -10, which gives 8.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    EXPECT_LT((hit.point - Vector3(0, 0, -1.5f)).magnitude(), 1e-4f);
    EXPECT_LT((hit.normal - Vector3(0, 0, -1)).magnitude(), 1e-4f);
    EXPECT_EQ(hit.transform(), near->transform());

    // Switching off a component and deactivating an object are tried in turn, and both must count
    // at once, without an engine step.
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Forward, &hit));
    EXPECT_EQ(hit.collider.get(), mid);
    mid->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Forward, &hit));
    EXPECT_EQ(hit.collider.get(), far);
    EXPECT_FALSE(Physics::Raycast(Forward, &hit, 10.0f));  // far's face is 14.5 away

    GameObject::Destroy(far->gameObject());
    // The step lets the destruction be carried out. The other two boxes in the path are still
    // switched off, so nothing is left to hit.
    engine.Step(1.0 / 60);
    EXPECT_FALSE(Physics::Raycast(Forward, &hit));
}

TEST_F(PhysicsTest, LayerMasksAndTriggersFilterHits)
{
    int props = Layers::Register("Props");
    BoxCollider* trigger = MakeBox("Click", {0, 0, 0}, {2, 2, 2}, true);
    trigger->gameObject()->SetLayer(props);
    BoxCollider* wall = MakeBox("Wall", {0, 0, 4}, {10, 10, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward, &hit));
    EXPECT_EQ(hit.collider.get(), trigger);  // taps land on triggers
    // There are two ways past the trigger: ignoring triggers as a kind, or, below, a mask that
    // leaves out its layer.
    ASSERT_TRUE(Physics::Raycast(Forward, &hit, Physics::Infinity, Layers::AllMask, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.get(), wall);
    ASSERT_TRUE(Physics::Raycast(Forward, &hit, Physics::Infinity, ~Layers::MaskOf(props)));
    EXPECT_EQ(hit.collider.get(), wall);
    EXPECT_FALSE(Physics::Raycast(Forward, &hit, Physics::Infinity, Layers::GetMask({"UI"})));
    EXPECT_EQ(Physics::RaycastAll(Forward).size(), 2u);
}

TEST_F(PhysicsTest, BoxesTurnAndScaleWithTheirObjectAndCentre)
{
    // A 1 x 1 x 4 box turned a quarter about y lies across the ray's path as 4 x 1 x 1.
    auto* go = GameObject::Create("Beam");
    // The offset of 1 along local z is turned together with the box, so the centre ends up at
    // world x 1.
    auto* box = go->AddComponent<BoxCollider>(Vector3(0, 0, 1), Vector3(1, 1, 4));
    go->transform()->SetPosition({0, 0, 0});
    go->transform()->SetEulerAngles({0, 90, 0});  // local +z now points along world +x
    go->transform()->SetLocalScale({1, 2, 1});
    struct Case {
        Vector3 origin;
        bool hits;
        float distance;
    };
    // After the turn the box is 1 thick along z, so its near face is at -0.5 and a hit is 9.5
    // away. Its height of 2 spans -1 to 1, so 0.9 hits and 1.1 misses.
    const Case cases[] = {
        {{2.5f, 0, -10}, true, 9.5f},   // centre moved to x 1: spans x -1..3
        {{-1.5f, 0, -10}, false, 0},
        {{0, 0.9f, -10}, true, 9.5f},   // height scaled to 2
        {{0, 1.1f, -10}, false, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(Ray(c.origin, {0, 0, 1}), &hit);
        EXPECT_EQ(got, c.hits) << c.origin.x << "," << c.origin.y;
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
    }
    Bounds b = box->bounds();
    EXPECT_LT((b.center - Vector3(1, 0, 0)).magnitude(), 1e-4f);
    EXPECT_LT((b.size() - Vector3(4, 2, 1)).magnitude(), 1e-4f);
    // A ray starting inside the box does not hit it.
    EXPECT_FALSE(Physics::Raycast(Ray({1, 0, 0}, {0, 0, 1}), nullptr));
}

TEST_F(PhysicsTest, TapsReachTheWorldOnlyWhenTheUiDidNotUseThem)
{
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // The texture gives the camera a fixed 200 by 100 picture for the screen conversions below.
    cam->SetTargetTexture(std::make_shared<RenderTexture>(200, 100));
    BoxCollider* left = MakeBox("Left", {-3, 0, 0});
    BoxCollider* right = MakeBox("Right", {3, 0, 0});

    // A known world point is projected to the screen and cast back, so the test needs no pixel
    // numbers of its own. The variable later holds the left box's point, which the taps use.
    Vector3 s = cam->WorldToScreenPoint({3, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastFromScreen(*cam, {s.x, s.y}, &hit));
    EXPECT_EQ(hit.collider.get(), right);
    s = cam->WorldToScreenPoint({-3, 0, 0});
    ASSERT_TRUE(Physics::RaycastFromScreen(*cam, {s.x, s.y}, &hit));
    EXPECT_EQ(hit.collider.get(), left);

    PointerEvent tap{PointerPhase::Down, {s.x, s.y}, false};
    EXPECT_TRUE(Physics::RaycastPointer(*cam, tap, &hit));
    tap.usedByUi = true;
    EXPECT_FALSE(Physics::RaycastPointer(*cam, tap, &hit));

    // This frame's first press decides.
    Input::Push(tap);
    // Pushed events are read by RaycastTap after NewFrame has made them the current frame's input.
    Input::NewFrame();
    EXPECT_FALSE(Physics::RaycastTap(*cam, &hit));
    tap.usedByUi = false;
    // A move ahead of the press must be passed over, since it is not a press.
    Input::Push({PointerPhase::Move, {0, 0}, false});
    Input::Push(tap);
    Input::NewFrame();
    ASSERT_TRUE(Physics::RaycastTap(*cam, &hit));
    EXPECT_EQ(hit.collider.get(), left);
}
