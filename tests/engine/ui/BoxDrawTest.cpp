// Rounded boxes, gradients, borders and shadows: checked against what the
// shapes mean (coverage of pixel centres, symmetry, monotone fades) rather
// than against stored pictures.

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rasterizer2D.h"

using namespace engine;
using uitest::UiFixture;

namespace {

const Color32 kBack(0, 0, 0, 255);
const Color32 kRed(255, 0, 0, 255);

TEST(BoxDrawTest, RoundedBoxCoversItsInsideAndBlendsOnlyItsEdge)
{
    struct Case {
        float radius;
        bool cornerPixelClear;  // pixel (10, 10), the box's own corner pixel
    };
    for (const Case c : {Case{0, false}, Case{8, true}, Case{100, true}}) {
        Image img(60, 40, kBack);
        Rasterizer2D r(img);
        r.FillRoundedRect({10, 10, 50, 30, c.radius}, BoxPaint::Solid(kRed));
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(img.Get(30, 20), kRed);                              // inside
        EXPECT_EQ(img.Get(9, 20), kBack);                              // left of the box
        EXPECT_EQ(img.Get(10, 10) == kBack, c.cornerPixelClear);       // the corner is cut
        EXPECT_EQ(img.Get(50, 20), kBack);                             // right edge is exclusive
        if (c.radius == 0) {
            EXPECT_EQ(img.Get(10, 10), kRed);  // a sharp box fills to its corner
        }
        // Mirror symmetric, and every pixel is the background, the colour or a blend of both.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                ASSERT_EQ(img.Get(x, y), img.Get(59 - x, y)) << x << "," << y;
                ASSERT_EQ(img.Get(x, y), img.Get(x, 39 - y)) << x << "," << y;
                ASSERT_EQ(img.Get(x, y).g, 0);
            }
    }
    // A radius of 8: the diagonal of the corner passes through part-covered pixels.
    Image img(60, 40, kBack);
    Rasterizer2D r(img);
    r.FillRoundedRect({10, 10, 50, 30, 8}, BoxPaint::Solid(kRed));
    const uint8_t diagonal = img.Get(12, 12).r;
    EXPECT_GT(diagonal, 0);
    EXPECT_LT(diagonal, 255);
}

TEST(BoxDrawTest, GradientsRunFromTheFirstColourToTheSecond)
{
    for (BoxPaint::Direction d : {BoxPaint::Direction::Vertical, BoxPaint::Direction::Horizontal}) {
        Image img(40, 40, kBack);
        Rasterizer2D r(img);
        r.FillRoundedRect({0, 0, 40, 40, 0}, {Color32(0, 0, 255, 255), Color32(255, 255, 255, 255), d});
        const bool vertical = d == BoxPaint::Direction::Vertical;
        auto at = [&](int i) { return vertical ? img.Get(20, i) : img.Get(i, 20); };
        EXPECT_LE(at(0).r, 8);
        EXPECT_GE(at(39).r, 247);
        for (int i = 1; i < 40; ++i) ASSERT_GE(at(i).r, at(i - 1).r) << i;
        // Across the gradient the colour stays the same.
        auto across = [&](int i) { return vertical ? img.Get(i, 13) : img.Get(13, i); };
        for (int i = 0; i < 40; ++i) ASSERT_EQ(across(i), across(0)) << i;
    }
}

TEST(BoxDrawTest, BorderIsABandInsideTheEdgeAndShadowFadesOutwards)
{
    Image img(60, 60, kBack);
    Rasterizer2D r(img);
    r.StrokeRoundedRect({10, 10, 50, 50, 6}, 3, kRed);
    EXPECT_EQ(img.Get(30, 10), kRed);
    EXPECT_EQ(img.Get(30, 12), kRed);
    EXPECT_EQ(img.Get(30, 13), kBack);  // inside the band
    EXPECT_EQ(img.Get(30, 30), kBack);
    EXPECT_EQ(img.Get(30, 9), kBack);

    Image soft(80, 80, kBack);
    Rasterizer2D s(soft);
    s.FillShadow({20, 20, 60, 60, 4}, 16, Color32(255, 255, 255, 255));
    EXPECT_EQ(soft.Get(40, 40).r, 255);
    EXPECT_EQ(soft.Get(40, 5).r, 0);
    const int edge = soft.Get(40, 20).r;
    EXPECT_GT(edge, 80);   // about half at the box's own edge
    EXPECT_LT(edge, 180);
    for (int y = 9; y < 40; ++y) ASSERT_GE(soft.Get(40, y).r, soft.Get(40, y - 1).r) << y;
}

TEST(BoxDrawTest, BoxesKeepInsideTheClip)
{
    Image img(40, 40, kBack);
    Rasterizer2D r(img);
    r.SetClip({0, 0, 20, 40});
    r.FillShadow({5, 5, 35, 35, 10}, 6, kRed);
    r.StrokeRoundedRect({5, 5, 35, 35, 10}, 2, kRed);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x) ASSERT_EQ(img.Get(x, y), kBack) << x << "," << y;
    EXPECT_EQ(img.Get(15, 20), kRed);
}

// A box's coverage is kept for its next draw: a box that differs from the one drawn just
// before in any one thing (place, size, radius, hole, softness, clip) still looks as when
// drawn on its own, which it does where moved by whole pixels, its paint changed too.
TEST(BoxDrawTest, ABoxDrawnAfterAnotherLooksAsDrawnOnItsOwn)
{
    struct Shape {
        RoundedBox box;
        float ring;  // border width (0: a fill)
        float blur;  // shadow softness (0: not a shadow)
        PixelRect clip;
    };
    const Shape first{{8.25f, 6.5f, 40.75f, 30, 6}, 0, 0, {0, 0, 64, 48}};
    const Shape changed[] = {
        {{8.5f, 6.5f, 40.75f, 30, 6}, 0, 0, {0, 0, 64, 48}},  // a quarter pixel over
        {{8.25f, 6.5f, 44.75f, 30, 6}, 0, 0, {0, 0, 64, 48}},
        {{8.25f, 6.5f, 40.75f, 30, 11}, 0, 0, {0, 0, 64, 48}},
        {{8.25f, 6.5f, 40.75f, 30, 6}, 3, 0, {0, 0, 64, 48}},
        {{8.25f, 6.5f, 40.75f, 30, 6}, 0, 5, {0, 0, 64, 48}},
        {{8.25f, 6.5f, 40.75f, 30, 6}, 0, 0, {0, 0, 20, 48}},
    };
    const Color32 paints[] = {kRed, Color32(40, 200, 90, 160)};
    auto draw = [](Image& img, const Shape& s, int shift, Color32 paint) {
        Rasterizer2D r(img);
        r.SetClip({s.clip.x0 + shift, s.clip.y0 + shift, s.clip.x1 + shift, s.clip.y1 + shift});
        const auto f = static_cast<float>(shift);
        const RoundedBox b{s.box.x0 + f, s.box.y0 + f, s.box.x1 + f, s.box.y1 + f, s.box.radius};
        if (s.blur > 0)
            r.FillShadow(b, s.blur, paint);
        else if (s.ring > 0)
            r.StrokeRoundedRect(b, s.ring, paint);
        else
            r.FillRoundedRect(b, BoxPaint::Solid(paint));
    };
    int shift = 8;
    for (const Shape& s : changed)
        for (const Color32 paint : paints) {
            Image before(64, 48, kBack), after(64, 48, kBack), alone(80, 64, kBack);
            draw(before, first, 0, kRed);
            draw(after, s, 0, paint);
            draw(alone, s, shift++, paint);  // a place no box was drawn at before
            const int moved = shift - 1;
            for (int y = 0; y < 48 && y + moved < 64; ++y)
                for (int x = 0; x + moved < 80 && x < 64; ++x)
                    ASSERT_EQ(after.Get(x, y), alone.Get(x + moved, y + moved)) << x << "," << y << " shift " << moved;
        }
}

class StyledImageTest : public UiFixture {};

// One canvas unit is half a pixel at this screen size.
TEST_F(StyledImageTest, StyledImageDrawsRoundCornersShadowBorderAndPressedLook)
{
    UiImage* img = Box("Card", root, {0, 0}, {200, 100}, Color(0.2f, 0.6f, 0.2f, 1));
    img->box.cornerRadius = 30;
    img->box.borderWidth = 4;
    img->box.borderColor = Color(1, 1, 1, 1);
    img->box.shadowOffset = {0, -20};
    img->box.shadowBlur = 8;
    img->box.shadowColor = Color(0, 0, 1, 1);
    auto* button = img->gameObject()->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(img);
    engine.Step(1.0 / 60);
    Image frame = Render();
    // The card covers x 220..320, y 455..505 in pixels.
    const Color32 fill = Color32::From(Color(0.2f, 0.6f, 0.2f, 1));
    EXPECT_EQ(frame.Get(270, 480), fill);
    EXPECT_EQ(frame.Get(270, 455), Color32(255, 255, 255, 255));  // border along the top
    EXPECT_EQ(frame.Get(220, 455).g, 0);                           // corner cut away
    EXPECT_GT(frame.Get(270, 510).b, 100);                         // shadow below the card
    EXPECT_EQ(frame.Get(270, 450), kBack);                         // none above it

    button->SetInteractable(false);
    engine.Step(1.0 / 60);
    Image off = Render();
    EXPECT_LT(off.Get(270, 480).g, fill.g);        // the fill dims...
    EXPECT_LT(off.Get(270, 455).r, 255);           // ...and so does its border
}

TEST_F(StyledImageTest, FilledStyledImageShowsOnlyItsShare)
{
    UiImage* img = Box("Bar", root, {0, 0}, {200, 40}, Color(1, 0, 0, 1));
    img->box.cornerRadius = 20;
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    engine.Step(1.0 / 60);
    Image frame = Render();
    // Pixels 220..320 wide; the left half shows, with its round end at the left.
    EXPECT_EQ(frame.Get(260, 480), kRed);
    EXPECT_EQ(frame.Get(275, 480), kBack);
    EXPECT_LT(frame.Get(220, 471).r, 255);
}

} // namespace
