#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollOcclusion.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A vertical list: a 600 x 800 view (300 x 400 px, centred) over a column of
// 20 items 200 units tall, laid out by a vertical group and a size fitter.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest()
    {
        UiImage* view = Box("Scroll View", root, {}, {600, 800}, Color(0.2f, 0.2f, 0.2f, 1));
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = Rect("Content", view->rectTransform());
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetChildForceExpand(true, false);
        group->SetChildControlSize(true, false);
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        for (int i = 0; i < 20; ++i) {
            UiImage* item = Box("Item", content, {}, {100, 200}, Color(0.1f * static_cast<float>(i % 10), 0.5f, 0.5f, 1));
            items.push_back(item->gameObject());
        }
        scroll->content = Ref<RectTransform>(content);
        engine.Step(1.0 / 60);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<GameObject*> items;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromBottomToTop)
{
    EXPECT_NEAR(content->rect().height, 4000, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 3200, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 1600, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, DragMovesContentAndInertiaCarriesOn)
{
    int clicks = 0;
    auto* b = items[1]->AddComponent<Button>();
    b->onClick.AddListener([&] { ++clicks; });
    // Press on the second item and drag up by 100 px (200 units) over a few frames.
    events().PointerDown({270, 480 + 50});
    for (int i = 1; i <= 4; ++i) {
        events().PointerMove({270, 480 + 50 + 25.0f * static_cast<float>(i)});
        engine.Step(1.0 / 60);
    }
    // The drag starts at the first move past the threshold (25 px up), so the
    // content follows the remaining 75 px: 150 units.
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-2f);
    events().PointerUp({270, 480 + 150});
    EXPECT_EQ(clicks, 0);  // dragging the list cancels the press on the item
    const float released = content->anchoredPosition().y;
    engine.StepFrames(5);
    EXPECT_GT(content->anchoredPosition().y, released + 1);  // still moving
    engine.StepFrames(600);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));

    // Disabled: drags do nothing.
    scroll->SetEnabled(false);
    const float before = content->anchoredPosition().y;
    events().PointerDown({270, 480});
    events().PointerMove({270, 600});
    events().PointerUp({270, 600});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, before);
}

TEST_F(ScrollRectTest, ElasticEdgeSpringsBack)
{
    events().PointerDown({270, 480});
    events().PointerMove({270, 380});  // pulls the top down past its edge
    events().PointerMove({270, 280});
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -400);  // rubber band: less than the 400 units moved
    events().PointerUp({270, 280});
    engine.StepFrames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, OcclusionDeactivatesItemsOutsideTheViewAndMargin)
{
    auto* occlusion = scroll->gameObject()->AddComponent<ScrollOcclusion>();
    occlusion->margin = {0, 100};
    occlusion->Occlude();
    // View spans the content's first 800 units; with 100 of margin items 0..4 touch it.
    auto activeCount = [&] {
        int n = 0;
        for (GameObject* g : items) n += g->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(items[0]->activeSelf());
    EXPECT_TRUE(items[4]->activeSelf());
    EXPECT_FALSE(items[5]->activeSelf());
    EXPECT_EQ(activeCount(), 5);
    // Items keep their places though the layout no longer counts the hidden ones.
    const float y4 = items[4]->transform()->position().y;
    scroll->SetVerticalNormalizedPosition(0.5f);  // scrolled: occlusion follows
    EXPECT_FALSE(items[0]->activeSelf());
    EXPECT_TRUE(items[10]->activeSelf());
    EXPECT_NEAR(items[4]->transform()->position().y, y4 + 800, 1e-2f);  // 1600 units = 800 px
    EXPECT_LE(activeCount(), 6);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_TRUE(items[0]->activeSelf());
    EXPECT_FALSE(items[10]->activeSelf());
}

} // namespace
