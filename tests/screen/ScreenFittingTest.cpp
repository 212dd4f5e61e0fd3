/*
 * Checks the components that fit the game to a device: a panel anchored to the safe area, a
 * watcher for orientation changes, and two owners of render textures. Each test sets the static
 * Screen or Device state or builds cameras, adds the component to a fresh object, and then steps
 * the engine or calls the component directly. The results are read back from the component's
 * fields and the objects it changed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screen/OrientationChange.h"
#include "game/screen/PhoneNotchFixer.h"
#include "game/screen/RenderTextureAutoAdjust.h"

using namespace engine;

namespace {

class ScreenFittingTest : public ::testing::Test {
protected:
    // Device state is static and would carry a safe area or orientation into the next test; the
    // engine member is new for each one.
    ~ScreenFittingTest() override { Device::Reset(); }
    static constexpr double kDt = 0.1;
    Engine engine;
};

TEST_F(ScreenFittingTest, SafeAreaBecomesThePanelsAnchors)
{
    Screen::SetSize(1080, 2340);
    Device::SetScreenSize(1080, 2340);
    // The anchors are fractions of the screen height: the bottom is 80 / 2340 = 0.0342 and the top
    // is (80 + 2220) / 2340 = 0.9829. The full width gives 0 and 1.
    Device::SetSafeArea(Rect(0, 80, 1080, 2220));
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", canvasObject->transform());
    auto* fixer = panel->AddComponent<PhoneNotchFixer>();
    fixer->canvas = canvas;
    fixer->MainPanel = static_cast<RectTransform*>(panel->transform());
    engine.StepFrames(2, kDt);
    const auto* rect = static_cast<RectTransform*>(panel->transform());
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.0f);
    EXPECT_NEAR(rect->anchorMin().y, 0.0342f, 1e-4);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 1.0f);
    EXPECT_NEAR(rect->anchorMax().y, 0.9829f, 1e-4);
    EXPECT_EQ(fixer->currentSafeArea, Rect(0, 80, 1080, 2220));
}

TEST_F(ScreenFittingTest, WatcherReportsATurnButNotATurnAndBackBetweenChecks)
{
    Device::SetOrientation(ScreenOrientation::Portrait);
    GameObject* go = GameObject::Create("Watcher");
    auto* watcher = go->AddComponent<OrientationChange>();
    int calls = 0;
    watcher->AddOnOrientationChange([&] { ++calls; });
    engine.StepFrames(2, kDt);
    Device::SetOrientation(ScreenOrientation::LandscapeLeft);
    // No step runs between the two turns, so the watcher finds the same orientation as before.
    Device::SetOrientation(ScreenOrientation::Portrait);
    engine.StepFrames(6, kDt);
    EXPECT_EQ(calls, 0);
    Device::SetOrientation(ScreenOrientation::LandscapeLeft);
    // Six steps of 0.1 s leave 0.6 s for a check to come round, and one turn must give exactly one
    // call.
    engine.StepFrames(6, kDt);
    EXPECT_EQ(calls, 1);
    // A second watcher in the same scene gives way.
    GameObject* other = GameObject::Create("Second");
    other->AddComponent<OrientationChange>();
    engine.Step(kDt);
    EXPECT_EQ(OrientationChange::instance, watcher);
}

TEST_F(ScreenFittingTest, RenderTextureFollowsTheCameraAspectAndSkipsACameraWithoutTarget)
{
    GameObject* normal = GameObject::Create("Normal");
    auto* normalCam = normal->AddComponent<Camera>();
    normalCam->SetAspect(0.5625f);
    GameObject* rtObject = GameObject::Create("RT");
    auto* rtCam = rtObject->AddComponent<Camera>();
    GameObject* ui = GameObject::CreateWith<RectTransform>("View");
    auto* sizer = ui->AddComponent<RenderTextureAutoAdjust>();
    sizer->NormalCamera = normalCam;
    sizer->RenderTextureCamera = rtCam;

    // Without a target texture there is nothing to replace, and the call must leave the field
    // null.
    sizer->ChangeRenderTextureSize();
    EXPECT_EQ(sizer->myRenderTexture, nullptr);

    auto old = std::make_shared<RenderTexture>(10, 10);
    old->Create();
    rtCam->SetTargetTexture(old);
    sizer->ChangeRenderTextureSize();
    ASSERT_NE(sizer->myRenderTexture, nullptr);
    // The width follows from the height and the normal camera's aspect: 512 * 0.5625 = 288. The
    // old 10 by 10 shape plays no part.
    EXPECT_EQ(sizer->myRenderTexture->width(), 288);
    EXPECT_EQ(sizer->myRenderTexture->height(), 512);
    EXPECT_EQ(rtCam->targetTexture(), sizer->myRenderTexture);
    // The test still holds the old texture, so this shows an explicit release, not the loss of the
    // last reference.
    EXPECT_FALSE(old->IsCreated());
}

TEST_F(ScreenFittingTest, SnapshotIsReleasedWithItsOwner)
{
    Screen::SetSize(40, 60);
    Device::SetScreenSize(40, 60);
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>();
    GameObject* owner = GameObject::Create("Snapshot");
    auto* snap = owner->AddComponent<RenderTextureTransition>();
    engine.Step(kDt);
    ASSERT_NE(snap->myRenderTexture, nullptr);
    // This second reference keeps the texture object alive after its owner is gone, so its state
    // can still be asked.
    std::shared_ptr<RenderTexture> texture = snap->myRenderTexture;
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(texture->width(), 40);
    GameObject::Destroy(owner);
    engine.Step(kDt);
    EXPECT_FALSE(texture->IsCreated());
}

} // namespace
