/*
 * Runs the RectTransform animations to their end and compares where the moved rectangle lands with
 * positions worked out from the two rectangles' edges. SetUp places a 100 x 100 rectangle and a
 * 300 x 300 one at the same centre, and each test then moves or resizes the first. EndOf plays a
 * position or scale animation through and returns the final world position. A test has to set the
 * start state before it builds the animation.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/AnimateRectTransformExtensions.h"

using namespace engine;

namespace {

struct Host : Component {};

class AnimateRectTransformExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.Step(0.25);
        GameObject* h = GameObject::Create("Host");
        host = h->AddComponent<Host>();
        moving = Rect("Moving", {100, 100}, {0, 0});
        bounds = Rect("Bounds", {300, 300}, {0, 0});
    }
    // CreateWith makes the object's transform a RectTransform, which is what allows the
    // static_cast. The z of 5 lets tests see whether an animation leaves depth alone.
    RectTransform* Rect(const char* name, Vector2 size, Vector2 at)
    {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* r = static_cast<RectTransform*>(go->transform());
        r->SetSizeDelta(size);
        r->SetPosition({at.x, at.y, 5});
        return r;
    }
    // The loop has no frame limit, so the animation passed in must be one that ends.
    Vector3 EndOf(const std::shared_ptr<AnimateVector>& anim)
    {
        RoutineHandle h = host->StartRoutine(anim->Run());
        while (h.IsRunning()) engine.Step(0.25);
        return moving->position();
    }
    Engine engine;
    Host* host = nullptr;
    RectTransform* moving = nullptr;
    RectTransform* bounds = nullptr;
};

} // namespace

TEST_F(AnimateRectTransformExtensionsTest, OutOfRectEndsJustOutsideTheEdgeOrAsFarOutAsItWasInside)
{
    struct Case {
        HideAnimTo to;
        bool offset;
        Vector2 target;
    };
    // A 100 x 100 square centred 50 right of the middle of a 300 x 300 one.
    const Case cases[] = {
        {HideAnimTo::Left, false, {-200, 0}},  {HideAnimTo::Left, true, {-350, 0}},
        {HideAnimTo::Right, false, {200, 0}},  {HideAnimTo::Right, true, {250, 0}},
        {HideAnimTo::Up, false, {50, 200}},    {HideAnimTo::Up, true, {50, 300}},
        {HideAnimTo::Down, false, {50, -200}}, {HideAnimTo::Down, true, {50, -300}},
    };
    for (const Case& c : cases) {
        // The case before left the rectangle outside the bounds, where hiding it again would not
        // move it.
        moving->SetPosition({50, 0, 5});
        auto anim = AnimateRectTransformExtensions::AnimateOutOfRect(moving, 0.5f, bounds, c.to, c.offset);
        // The moved square spans x = 0 to 100 and the bounds -150 to 150. Hidden to the left
        // without offset, its centre goes to -150 - 50 = -200. With offset, its left edge was 150
        // inside, so its right edge ends 150 beyond the bounds, at -300, and its centre at -350.
        const Vector3 end = EndOf(anim);
        EXPECT_FLOAT_EQ(end.x, c.target.x) << static_cast<int>(c.to) << " offset " << c.offset;
        EXPECT_FLOAT_EQ(end.y, c.target.y) << static_cast<int>(c.to) << " offset " << c.offset;
        EXPECT_EQ(end.z, 5.0f);
    }
}

TEST_F(AnimateRectTransformExtensionsTest, OutOfRectAlreadyOutsideStaysAndGoToBeginReturnsToAnchoredZero)
{
    moving->SetPosition({-500, 0, 5});
    EXPECT_EQ(EndOf(AnimateRectTransformExtensions::AnimateOutOfRect(moving, 0.5f, bounds, HideAnimTo::Left, true)),
              (Vector3{-500, 0, 5}));

    moving->SetAnchoredPosition3D({30, 40, 2});
    // GoToBegin needs no bounds, so nullptr will do. It also brings the anchored z from 2 back to
    // 0.
    auto back = AnimateRectTransformExtensions::AnimateOutOfRect(moving, 0.5f, nullptr, HideAnimTo::GoToBegin, true);
    EndOf(back);
    EXPECT_EQ(moving->anchoredPosition3D(), (Vector3{0, 0, 0}));
}

TEST_F(AnimateRectTransformExtensionsTest, AnimateRectPicksThePropertyAndReadsItsStartWhenBuilt)
{
    moving->SetSizeDelta({100, 50});
    auto size = AnimateRectTransformExtensions::AnimateRect(moving, RectAnimType::AnimateRectSize, 0.5f, {200, 150, 99});
    moving->SetSizeDelta({10, 10});  // the start was read when built
    RoutineHandle h = host->StartRoutine(size->Run());
    // The write for t = 0 puts back the size read at building, over the 10 x 10 set since.
    EXPECT_EQ(moving->sizeDelta(), (Vector2{100, 50}));
    while (h.IsRunning()) engine.Step(0.25);
    EXPECT_EQ(moving->sizeDelta(), (Vector2{200, 150}));

    auto scale = AnimateRectTransformExtensions::AnimateRect(moving, RectAnimType::AnimateLocalScale, 0.5f, {2, 2, 2});
    EndOf(scale);
    EXPECT_EQ(moving->localScale(), (Vector3{2, 2, 2}));
    // A value outside the enum yields a null pointer, not an animation, so a caller with an
    // unchecked type has to test the result before calling Run().
    EXPECT_EQ(AnimateRectTransformExtensions::AnimateRect(moving, static_cast<RectAnimType>(7), 1, {}), nullptr);
}
