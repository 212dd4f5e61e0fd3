/*
 * Takes one rect animation player through enabling, automatic play and a replay by its test
 * switch, reading the anchored position after each stage.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/RectTransformAniPlayer.h"

using namespace engine;

TEST(RectTransformAniPlayerTest, ValueModeResetsOnEnableAutoPlaysAndTheTestSwitchReplays)
{
    Engine engine;
    engine.Step(0.25);
    // Created with a RectTransform as its transform, which is what makes the cast below valid.
    GameObject* go = GameObject::CreateWith<RectTransform>("Badge");
    auto* rect = static_cast<RectTransform*>(go->transform());
    go->SetActive(false);
    rect->SetAnchoredPosition3D({100, 0, 0});
    auto* p = go->AddComponent<RectTransformAniPlayer>();
    p->animatedRect = rect;
    p->Animate = RectAnimType::AnimateAnchoredPosition;
    p->OverrideFrom = true;
    p->FromValue = {-100, 0, 0};
    p->ToValue = {0, 50, 0};
    p->InTime = 0.5f;
    p->ease = Ease::Out;
    p->ResetOnEnable = true;
    p->AutoPlayOnEnable = true;

    go->SetActive(true);
    EXPECT_EQ(rect->anchoredPosition3D(), (Vector3{-100, 0, 0}));
    // Four frames are one second, twice InTime, so the pass has ended.
    engine.StepFrames(4, 0.25);
    EXPECT_EQ(rect->anchoredPosition3D(), (Vector3{0, 50, 0}));

    // Neither end of the animation, so a replay starting from the current position would be
    // noticed.
    rect->SetAnchoredPosition3D({7, 7, 7});
    p->test = true;
    engine.Step(0.25);
    EXPECT_FALSE(p->test);
    EXPECT_EQ(rect->anchoredPosition3D(), (Vector3{-100, 0, 0}));  // a replay starts from the built start
    engine.StepFrames(4, 0.25);
    EXPECT_EQ(rect->anchoredPosition3D(), (Vector3{0, 50, 0}));
}
