#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/SafeArea.h"

using namespace engine;
using uitest::UiFixture;

namespace {

void ExpectRect(const engine::Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, CanvasCoversScreenAtReferenceScale)
{
    // 540 wide against 1080 reference: half scale, so 1080 x 1920 canvas units.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectRect(root->rect(), -540, -960, 1080, 1920);
    ExpectRect(root->worldRect(), 0, 0, 540, 960);
}

TEST_F(RectTransformTest, ScaleMatchesWidthHeightOrBlend)
{
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 2340}, 0, 1.0f},          // wider reference match: width decides
        {{1080, 2340}, 1, 2340 / 1920.0f},
        {{540, 1920}, 0.5f, 0.70710677f},  // half width, same height: geometric mean
        {{2160, 3840}, 0.3f, 2.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f) << c.match;
    // Expanded: the reference always fits, so a short or a landscape screen widens the canvas.
    const std::pair<Vector2, float> expanded[] = {
        {{1080, 2340}, 1.0f}, {{1080, 1620}, 1620 / 1920.0f}, {{960, 540}, 540 / 1920.0f}, {{540, 960}, 0.5f}};
    for (const auto& [screen, scale] : expanded)
        EXPECT_NEAR(Canvas::ExpandScaleFor(screen, {1080, 1920}), scale, 1e-5f) << screen.x << "x" << screen.y;
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndCorners)
{
    // Stretched with insets, then a fixed child anchored to its top right corner.
    RectTransform* panel = Rect("Panel", root);
    panel->Stretch(40, 100, 60, 200);
    ExpectRect(panel->rect(), -490, -810, 980, 1620);
    RectTransform* badge = Rect("Badge", panel, {-10, -20}, {80, 40});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    ExpectRect(badge->rect(), -80, -40, 80, 40);
    auto c = badge->worldCorners();
    // Panel's top right in canvas units: (1080 - 60, 1920 - 200) = (1020, 1720); scale 0.5.
    EXPECT_NEAR(c[2].x, (1020 - 10) * 0.5f, 1e-3f);
    EXPECT_NEAR(c[2].y, (1720 - 20) * 0.5f, 1e-3f);
    EXPECT_NEAR(c[0].x, (1020 - 10 - 80) * 0.5f, 1e-3f);
    EXPECT_NEAR(c[0].y, (1720 - 20 - 40) * 0.5f, 1e-3f);

    // The child follows when its parent resizes: anchored values stay.
    panel->Stretch(40, 100, 160, 200);
    EXPECT_NEAR(badge->worldCorners()[2].x, (920 - 10) * 0.5f, 1e-3f);
    EXPECT_EQ(badge->anchoredPosition(), Vector2(-10, -20));
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep)
{
    RectTransform* panel = Rect("Panel", root, {}, {400, 400});
    panel->SetPivot({0, 0});  // children's anchor reference moves off the origin
    RectTransform* child = Rect("Child", panel, {10, 20}, {50, 50});
    EXPECT_EQ(child->localPosition(), Vector3(210, 220, 0));
    child->SetLocalPosition({300, 300, 5});  // as an animation of the local position would
    EXPECT_EQ(child->anchoredPosition(), Vector2(100, 100));
    EXPECT_EQ(child->anchoredPosition3D(), Vector3(100, 100, 5));
    child->SetAnchoredPosition3D({0, 0, -3});
    EXPECT_EQ(child->localPosition(), Vector3(200, 200, -3));
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPlacementOrLocalValues)
{
    RectTransform* a = Rect("A", root, {-200, 0}, {200, 200});
    RectTransform* b = Rect("B", root, {200, 0}, {200, 200});
    RectTransform* item = Rect("Item", a, {10, 10}, {20, 20});
    Vector3 world = item->position();
    item->SetParent(b, true);
    EXPECT_NEAR(item->position().x, world.x, 1e-3f);
    EXPECT_NEAR(item->anchoredPosition().x, -390, 1e-3f);
    item->SetParent(a, false);
    EXPECT_NEAR(item->anchoredPosition().x, -390, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointUndoesScaleAndRotation)
{
    RectTransform* r = Rect("Rotated", root, {0, 0}, {200, 100});
    r->SetLocalEulerAngles({0, 0, 90});
    r->SetLocalScale({2, 2, 1});
    Vector2 local;
    // Centre of the screen is the rectangle's pivot; 20 px up is +x locally after a
    // quarter turn, and 20 px is 40 canvas units halved by the scale of 2.
    ASSERT_TRUE(r->ScreenPointToLocalPoint({270, 480 + 20}, &local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(r->ContainsScreenPoint({270, 480 + 40}));   // local x 40 of 100
    EXPECT_FALSE(r->ContainsScreenPoint({270, 480 + 110}));  // local x 110, past the edge
}

TEST_F(RectTransformTest, SafeAreaOfTallPhoneGivesAnchors)
{
    AnchorRange a = SafeAreaAnchors({0, 80, 1080, 2220}, {1080, 2340});
    EXPECT_NEAR(a.min.x, 0, 1e-4f);
    EXPECT_NEAR(a.min.y, 0.0342f, 1e-4f);
    EXPECT_NEAR(a.max.x, 1, 1e-4f);
    EXPECT_NEAR(a.max.y, 0.9829f, 1e-4f);
}

TEST_F(RectTransformTest, SafeAreaFitterFollowsDevice)
{
    Screen::SetSize(1080, 2340);
    Device::SetScreenSize(1080, 2340);
    Device::SetSafeArea({0, 80, 1080, 2220});
    RectTransform* panel = Rect("Safe", root);
    panel->gameObject()->AddComponent<SafeAreaFitter>();
    engine.Step(1.0 / 60);
    // Canvas is 1080 x 2340 units at scale 1: the panel spans y 80..2300.
    auto c = panel->worldCorners();
    EXPECT_NEAR(c[0].y, 80, 1e-2f);
    EXPECT_NEAR(c[2].y, 2300, 1e-2f);
    Device::SetSafeArea({0, 0, 1080, 2340});
    engine.Step(1.0 / 60);
    EXPECT_NEAR(panel->worldCorners()[0].y, 0, 1e-2f);
}

class ResizeCounter : public Component, public RectResizeHandler {
public:
    int calls = 0;
    Vector2 lastSize;
    void OnRectTransformDimensionsChange() override
    {
        ++calls;
        lastSize = static_cast<RectTransform*>(transform())->rect().size();
    }
};

TEST_F(RectTransformTest, ResizeHandlerRunsForFirstLayoutAndEachChange)
{
    RectTransform* panel = Rect("Panel", root, {}, {300, 200});
    auto* counter = panel->gameObject()->AddComponent<ResizeCounter>();
    int listenerCalls = 0;
    panel->AddResizeListener([&] { ++listenerCalls; });
    engine.Step(1.0 / 60);
    EXPECT_EQ(counter->calls, 1);  // first layout, though nothing changed
    EXPECT_EQ(listenerCalls, 1);
    engine.Step(1.0 / 60);
    EXPECT_EQ(counter->calls, 1);  // no change, no call
    panel->SetAnchoredPosition({50, 0});
    engine.Step(1.0 / 60);
    EXPECT_EQ(counter->calls, 1);  // a move is not a resize
    Screen::SetSize(540, 1200);  // a taller screen stretches a stretched panel only
    panel->Stretch();
    engine.Step(1.0 / 60);
    EXPECT_EQ(counter->calls, 2);
    EXPECT_NEAR(counter->lastSize.y, 2400, 1e-2f);
    EXPECT_EQ(listenerCalls, 2);
}

} // namespace
