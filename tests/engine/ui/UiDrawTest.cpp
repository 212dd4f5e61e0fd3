#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/Camera.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rasterizer2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// ---- the rasteriser on its own ---------------------------------------------------

TEST(Rasterizer2DTest, BlendsClipsAndCoversPixelCentres)
{
    Image img(10, 10, Color32(0, 0, 255, 255));
    Rasterizer2D r(img);
    r.FillRect(1.5f, 1.5f, 4.5f, 3.5f, Color32(255, 0, 0, 128));
    // Centres at 2.5 and 3.5 lie inside x 1.5..4.5 (so do 1.5? no: 1.5 is the edge's centre... pixel 1 has centre 1.5).
    EXPECT_EQ(img.Get(1, 2), Color32(128, 0, 127, 255));
    EXPECT_EQ(img.Get(4, 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(img.Get(2, 3), Color32(0, 0, 255, 255));
    r.SetClip({5, 5, 7, 7});
    r.FillRect(0, 0, 10, 10, Color32(0, 255, 0, 255));
    EXPECT_EQ(img.Get(5, 5), Color32(0, 255, 0, 255));
    EXPECT_EQ(img.Get(7, 7), Color32(0, 0, 255, 255));
}

TEST(Rasterizer2DTest, TexturedQuadSamplesOneToOneAndTints)
{
    Image tex(2, 2);
    tex.Set(0, 0, Color32(255, 0, 0, 255));
    tex.Set(1, 0, Color32(0, 255, 0, 255));
    tex.Set(0, 1, Color32(0, 0, 255, 255));
    tex.Set(1, 1, Color32(255, 255, 255, 0));
    Image img(4, 4, Color32(0, 0, 0, 255));
    Rasterizer2D r(img);
    r.DrawTexture({{1, 1}, {2, 0}, {0, 2}}, tex, {0, 0, 2, 2}, Color(1, 1, 1, 1));
    EXPECT_EQ(img.Get(1, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(img.Get(2, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(img.Get(1, 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(img.Get(2, 2), Color32(0, 0, 0, 255));  // transparent texel
    r.DrawTexture({{1, 1}, {2, 0}, {0, 2}}, tex, {0, 0, 2, 2}, Color(0.5f, 1, 1, 1));
    EXPECT_EQ(img.Get(1, 1), Color32(128, 0, 0, 255));
}

// A translucent run is blended several pixels a step: every pixel of a run, whatever its
// place and the run's length, comes out as a run of one pixel over the same background.
TEST(Rasterizer2DTest, TranslucentRunsBlendEveryPixelAsOnItsOwn)
{
    const Color32 colours[] = {Color32(255, 0, 0, 128), Color32(10, 200, 90, 1), Color32(250, 251, 252, 254),
                               Color32(0, 0, 0, 77)};
    auto background = [](int x) {
        return Color32(static_cast<uint8_t>(x * 37), static_cast<uint8_t>(255 - x * 11), static_cast<uint8_t>(x * 5),
                       static_cast<uint8_t>(x % 3 == 0 ? 255 : x * 23));
    };
    for (const Color32 c : colours)
        for (int length = 1; length <= 11; ++length) {
            Image run(12, 1), single(12, 1);
            for (int x = 0; x < 12; ++x) {
                run.Set(x, 0, background(x));
                single.Set(x, 0, background(x));
            }
            Rasterizer2D(run).FillRect(1, 0, static_cast<float>(1 + length), 1, c);
            Rasterizer2D one(single);
            for (int x = 1; x <= length; ++x) one.FillRect(static_cast<float>(x), 0, static_cast<float>(x + 1), 1, c);
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(run.Get(x, 0), single.Get(x, 0)) << "alpha " << int(c.a) << ", length " << length << ", x " << x;
        }
}

// A picture stretched over more pixels than it has texels is looked over for the texels it
// shows; drawn whole it gives the same pixels as drawn one clipped row at a time (where it
// is not), its soft rims included, tinted or not.
TEST(Rasterizer2DTest, StretchedMostlyClearPictureDrawsAsRowByRow)
{
    Image tex(16, 12, Color32(0, 0, 0, 0));
    tex.Set(0, 5, Color32(255, 0, 0, 255));       // at the picture's edge
    tex.Set(7, 6, Color32(20, 220, 40, 255));
    tex.Set(8, 6, Color32(20, 220, 40, 120));     // translucent beside opaque
    tex.Set(15, 11, Color32(200, 200, 255, 255));  // the far corner
    for (const Color tint : {Color(1, 1, 1, 1), Color(0.5f, 0.8f, 1, 0.7f)}) {
        Image whole(70, 50, Color32(30, 40, 50, 255)), rows(70, 50, Color32(30, 40, 50, 255));
        const ScreenQuad quad{{3.3f, 2.6f}, {61.7f, 0}, {0, 44.2f}};
        Rasterizer2D(whole).DrawTexture(quad, tex, {0, 0, 16, 12}, tint);
        Rasterizer2D byRow(rows);
        for (int y = 0; y < 50; ++y) {
            byRow.SetClip({0, y, 70, y + 1});
            byRow.DrawTexture(quad, tex, {0, 0, 16, 12}, tint);
        }
        int drawn = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 70; ++x) {
                ASSERT_EQ(whole.Get(x, y), rows.Get(x, y)) << x << ", " << y;
                drawn += whole.Get(x, y) != Color32(30, 40, 50, 255);
            }
        EXPECT_GT(drawn, 4 * 16);  // every shown texel spreads over several pixels
    }
}

TEST(Rasterizer2DTest, RadialFillAndRotatedQuad)
{
    Image img(20, 20, Color32(0, 0, 0, 255));
    Rasterizer2D r(img);
    // A quarter, clockwise from the top: the top right quadrant.
    RadialFill quarter{0.25f, 2, true};
    r.FillQuad({{0, 0}, {20, 0}, {0, 20}}, Color32(255, 255, 255, 255), &quarter);
    EXPECT_EQ(img.Get(15, 4).r, 255);
    EXPECT_EQ(img.Get(4, 4).r, 0);
    EXPECT_EQ(img.Get(15, 15).r, 0);
    // A diamond (square turned by 45 degrees) covers its centre, not the box corners.
    Image d(20, 20, Color32(0, 0, 0, 255));
    Rasterizer2D rd(d);
    rd.FillQuad({{10, 0}, {10, 10}, {-10, 10}}, Color32(0, 255, 0, 255));
    EXPECT_EQ(d.Get(10, 10).g, 255);
    EXPECT_EQ(d.Get(1, 1).g, 0);
    EXPECT_EQ(d.Get(18, 18).g, 0);
}

// ---- a whole panel against its golden picture ---------------------------------------

class UiDrawTest : public UiFixture {
protected:
    UiDrawTest() : UiFixture(270, 480) {}
};

std::shared_ptr<const Sprite> Checker()
{
    auto img = std::make_shared<Image>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img->Set(x, y, ((x / 4 + y / 4) % 2) ? Color32(240, 200, 40, 255) : Color32(40, 120, 220, 255));
    return Sprite::FromImage(img, "checker");
}

TEST_F(UiDrawTest, PanelMatchesGolden)
{
    UiImage* panel = Box("Panel", root, {0, 0}, {900, 1400}, Color(0.15f, 0.17f, 0.22f, 1));
    RectTransform* p = panel->rectTransform();

    RectTransform* titleRect = Rect("Title", p, {0, 560}, {800, 160});
    auto* title = titleRect->gameObject()->AddComponent<Text>();
    title->SetText("<b>STORAGE</b> <color=#ffcc00>$1,250</color>");
    title->SetFontSize(70);
    title->SetAlignment(TextAnchor::MiddleCenter);

    UiImage* picture = Box("Picture", p, {-220, 250}, {320, 320});
    picture->SetSprite(Checker());
    UiImage* dial = Box("Dial", p, {220, 250}, {320, 320}, Color(0.3f, 0.9f, 0.4f, 1));
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillOrigin = 2;
    dial->fillAmount = 0.7f;

    UiImage* bar = Box("Bar", p, {0, 0}, {760, 60}, Color(0.3f, 0.3f, 0.35f, 1));
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    UiImage* fill = Box("Fill", bar->rectTransform(), {}, {0, 0}, Color(0.95f, 0.45f, 0.2f, 1));
    fill->rectTransform()->Stretch();
    slider->fillRect = Ref<RectTransform>(fill->rectTransform());
    slider->SetValue(0.6f);

    UiImage* buttonBg = Box("Button", p, {0, -300}, {500, 140}, Color(0.2f, 0.6f, 0.95f, 1));
    auto* button = buttonBg->gameObject()->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(buttonBg);
    RectTransform* labelRect = Rect("Label", buttonBg->rectTransform());
    labelRect->Stretch();
    auto* label = labelRect->gameObject()->AddComponent<Text>();
    label->SetText("<u>BID</u>");
    label->SetFontSize(60);
    label->SetAlignment(TextAnchor::MiddleCenter);

    // Clipped stripes and a half-transparent group.
    RectTransform* window = Rect("Window", p, {0, -540}, {600, 120});
    window->gameObject()->AddComponent<RectMask>();
    Box("Wide", window, {0, 0}, {1200, 40}, Color(1, 1, 1, 1));
    RectTransform* faded = Rect("Faded", p, {0, -620}, {600, 60});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box("Ghost", faded, {}, {600, 60}, Color(1, 0.2f, 0.2f, 1));

    engine.Step(1.0 / 60);
    Image frame = Render();

    const std::string golden = std::string(STORAGE_SOURCE_DIR) + "/tests/engine/ui/golden/panel.png";
    // Set STORAGE_UPDATE_GOLDEN=1 to write a new golden picture after a deliberate change.
    if (const char* update = std::getenv("STORAGE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(frame.WritePng(golden));
        GTEST_SKIP() << "golden picture written to " << golden;
    }
    auto expected = Image::ReadPng(golden);
    ASSERT_TRUE(expected) << "missing " << golden << " (run with STORAGE_UPDATE_GOLDEN=1)";
    ASSERT_EQ(expected->width(), frame.width());
    ASSERT_EQ(expected->height(), frame.height());
    // Glyph rasterisation may differ slightly between FreeType versions.
    const int different = CountDifferentPixels(frame, *expected, 24);
    EXPECT_LE(different, frame.width() * frame.height() / 200) << "see " << STORAGE_BINARY_DIR << "/ui_panel_actual.png";
    if (different > frame.width() * frame.height() / 200)
        frame.WritePng(std::string(STORAGE_BINARY_DIR) + "/ui_panel_actual.png");

    // A few pixels pinned by hand, so a golden written from a broken build is caught.
    auto px = [&](float cx, float cy) { return frame.Get(static_cast<int>(135 + cx * 0.25f), static_cast<int>(240 - cy * 0.25f)); };
    EXPECT_EQ(px(-440, 0), Color32::From(Color(0.15f, 0.17f, 0.22f, 1)));  // panel, left of the bar
    EXPECT_EQ(px(-300, 0), Color32::From(Color(0.95f, 0.45f, 0.2f, 1)));   // slider fill
    EXPECT_EQ(px(300, 0), Color32::From(Color(0.3f, 0.3f, 0.35f, 1)));     // beyond the fill
    EXPECT_EQ(px(-320, -540), Color32::From(Color(0.15f, 0.17f, 0.22f, 1)));  // stripe clipped
    EXPECT_EQ(px(0, -540), Color32(255, 255, 255, 255));
}

TEST_F(UiDrawTest, ChildrenDrawAfterParentsAndCanvasesBySortingOrder)
{
    Box("Red", root, {}, {400, 400}, Color::red());
    GameObject* second = GameObject::CreateWith<RectTransform>("Second");
    auto* c2 = second->AddComponent<Canvas>();
    Box("Green", static_cast<RectTransform*>(second->transform()), {}, {200, 200}, Color::green());
    c2->sortingOrder = -1;
    Image behind = Render();
    EXPECT_EQ(behind.Get(135, 240), Color32(255, 0, 0, 255));
    c2->sortingOrder = 1;
    Image front = Render();
    EXPECT_EQ(front.Get(135, 240), Color32(0, 255, 0, 255));
}

TEST_F(UiDrawTest, WorldSpaceCanvasIsSeenThroughItsCamera)
{
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    // A 4 x 4 world-unit board, 1 unit right of the camera's axis.
    GameObject* board = GameObject::CreateWith<RectTransform>("Board");
    auto* worldCanvas = board->AddComponent<Canvas>();
    worldCanvas->renderMode = RenderMode::WorldSpace;
    worldCanvas->worldCamera = Ref<Component>(cam);
    auto* brt = static_cast<RectTransform*>(board->transform());
    brt->SetSizeDelta({400, 400});
    brt->SetLocalScale({0.01f, 0.01f, 0.01f});
    brt->SetPosition({1, 0, 0});
    UiImage* sign = Box("Sign", brt, {}, {400, 400}, Color::green());
    int clicks = 0;
    sign->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    Image frame = Render();
    Vector3 centre = cam->WorldToScreenPoint({1, 0, 0});
    Vector3 edge = cam->WorldToScreenPoint({3, 2, 0});
    auto at = [&](float x, float y) { return frame.Get(static_cast<int>(x), static_cast<int>(480 - y)); };
    EXPECT_EQ(at(centre.x, centre.y), Color32(0, 255, 0, 255));
    EXPECT_EQ(at(edge.x - 2, edge.y - 2), Color32(0, 255, 0, 255));
    EXPECT_EQ(at(edge.x + 2, edge.y + 2), Color32(0, 0, 0, 255));
    EXPECT_EQ(events().TapObject(sign->gameObject()), sign->gameObject());
    EXPECT_EQ(events().TapScreen(edge.x + 3, edge.y), nullptr);
    EXPECT_EQ(clicks, 1);
}

} // namespace
