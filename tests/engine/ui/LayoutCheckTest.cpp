/*
 * Builds small screens out of rectangles, images and texts, runs CheckLayout on them and compares
 * the kinds of problem it reports with the expected ones. One test walks a table of builder
 * functions, each run under its own full-screen rectangle that is switched off before the next
 * row. The others cover the device's safe area and a 3D object behind a text. Builders place
 * things in canvas units from the middle of a 1080 x 1920 canvas, while the screen and the safe
 * area are in pixels, at two units to the pixel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace {

using Kind = LayoutProblem::Kind;

// The helpers are public because the table's lambdas call them through a LayoutCheckTest&. Test
// bodies live in classes derived from this one, and C++ refuses protected access through a
// reference to the base.
class LayoutCheckTest : public UiFixture {
public:
    Text* Label(RectTransform* parent, const std::string& s, Vector2 pos, Vector2 size, float fontSize = 40)
    {
        // The returned pointer lets a row change alpha, wrapping or alignment in the same
        // expression.
        Text* t = Rect("Label", parent, pos, size)->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        return t;
    }
    UiImage* Picture(RectTransform* parent, Vector2 pos, Vector2 size)
    {
        UiImage* image = Box("Picture", parent, pos, size);
        // The sprite is what sets a picture apart from the plain coloured Box used as a plate:
        // text over this one is expected to be reported, though its single colour is as even as a
        // plate's.
        image->SetSprite(Sprite::FromImage(std::make_shared<Image>(8, 8, Color32(200, 40, 40, 255)), "red"));
        return image;
    }
    std::vector<Kind> Kinds()
    {
        std::vector<Kind> kinds;
        // Order and repeats are kept, so a comparison with an expected list also fails on an extra
        // report of the same kind.
        for (const LayoutProblem& p : CheckLayout(Screen::width(), Screen::height())) kinds.push_back(p.kind);
        return kinds;
    }
};

TEST_F(LayoutCheckTest, FindsEachKindOfUnreadableText)
{
    struct Case {
        const char* name;
        std::function<void(LayoutCheckTest&, RectTransform*)> build;
        std::vector<Kind> found;
    };
    const Case cases[] = {
        {"a text on its own plate over a picture",
         [](LayoutCheckTest& f, RectTransform* s) {
             f.Picture(s, {0, 0}, {600, 600});
             // The plate comes after the picture and holds the label as its child, so it is drawn
             // between the two.
             UiImage* plate = Box("Plate", s, {0, 0}, {500, 120}, Color(0, 0, 0, 0.7f));
             f.Label(plate->rectTransform(), "Readable", {0, 0}, {480, 100});
         },
         {}},
        {"a text fading out with its plate over a picture",
         [](LayoutCheckTest& f, RectTransform* s) {
             f.Picture(s, {0, 0}, {600, 600});
             // The plate's alpha is 0.78 * 0.3 = 0.234, lower than the 0.3 of the veil in the next
             // row, yet this row expects no problem. What counts is opacity against the text's
             // own: 0.234 / 0.3 = 0.78 here, 0.3 / 1 for the veil.
             UiImage* plate = Box("Plate", s, {0, 0}, {500, 120}, Color(0, 0, 0, 0.78f * 0.3f));
             f.Label(plate->rectTransform(), "Fading", {0, 0}, {480, 100})->color.a = 0.3f;
         },
         {}},
        {"a full text on a thin veil over a picture",
         [](LayoutCheckTest& f, RectTransform* s) {
             f.Picture(s, {0, 0}, {600, 600});
             UiImage* veil = Box("Veil", s, {0, 0}, {500, 120}, Color(0, 0, 0, 0.3f));
             f.Label(veil->rectTransform(), "Unreadable", {0, 0}, {480, 100});
         },
         {Kind::OverPicture}},
        {"a line wider than its box",
         [](LayoutCheckTest& f, RectTransform* s) { f.Label(s, "Far too long for this", {0, 0}, {200, 60})->SetWrap(false); },
         {Kind::OutsideItsBox}},
        {"lines taller than their box",
         [](LayoutCheckTest& f, RectTransform* s) { f.Label(s, "one two three four five six", {0, 0}, {200, 60}); },
         {Kind::OutsideItsBox}},
        {"a box past the right edge",
         [](LayoutCheckTest& f, RectTransform* s) { f.Label(s, "Edge", {600, 0}, {200, 60}); },
         {Kind::OutsideTheScreen}},
        {"a line that ends at the right edge",
         [](LayoutCheckTest& f, RectTransform* s) {
             // The box spans 440 - 100 = 340 to 540, and 540 is the canvas's right edge. Right
             // alignment puts the end of the line there; the box itself stays on the screen, so
             // the kind is AtTheEdge.
             f.Label(s, "Edge", {440, 0}, {200, 60})->SetAlignment(TextAnchor::MiddleRight);
         },
         {Kind::AtTheEdge}},
        {"a line that keeps its air to the edge",
         [](LayoutCheckTest& f, RectTransform* s) {
             // Ends at 380 + 100 = 480, leaving 60 units, or 30 pixels, to the edge.
             f.Label(s, "Edge", {380, 0}, {200, 60})->SetAlignment(TextAnchor::MiddleRight);
         },
         {}},
        {"a word split between letters",
         [](LayoutCheckTest& f, RectTransform* s) { f.Label(s, "Přihodit", {0, 0}, {100, 300}); },
         {Kind::SplitWord}},
        {"two texts across each other",
         [](LayoutCheckTest& f, RectTransform* s) {
             f.Label(s, "Upper text", {0, 0}, {400, 60});
             // The boxes span -30 to 30 and -50 to 10, sharing 40 units of height. The pair is
             // expected once, not once per text.
             f.Label(s, "Lower text", {0, -20}, {400, 60});
         },
         {Kind::Overlap}},
        {"a text hidden under an opaque panel",
         [](LayoutCheckTest& f, RectTransform* s) {
             f.Label(s, "Behind", {0, 0}, {400, 60});
             // Later siblings draw on top, so the panel hides "Behind" completely. A hidden text
             // must not count as overlapping "In front", which has the same box.
             Box("Panel", s, {0, 0}, {800, 800}, Color(0.2f, 0.2f, 0.2f, 1));
             f.Label(s, "In front", {0, 0}, {400, 60});
         },
         {}},
        {"a text straight over a picture",
         [](LayoutCheckTest& f, RectTransform* s) {
             f.Picture(s, {0, 0}, {300, 300});
             f.Label(s, "$120", {0, 0}, {200, 60});
         },
         {Kind::OverPicture}},
        {"a plate too small for its text",
         [](LayoutCheckTest& f, RectTransform* s) {
             f.Picture(s, {0, 0}, {300, 300});
             // The plate is opaque but only 100 units wide, so the ends of the text stick out over
             // the picture.
             Box("Plate", s, {0, 0}, {100, 60}, Color::black());
             f.Label(s, "$120 000", {0, 0}, {300, 60});
         },
         {Kind::OverPicture}},
        {"a faded text and an empty one",
         [](LayoutCheckTest& f, RectTransform* s) {
             f.Picture(s, {0, 0}, {300, 300});
             f.Label(s, "Gone", {0, 0}, {200, 60})->color.a = 0;
             f.Label(s, "", {0, 0}, {200, 60});
         },
         {}},
    };
    for (const Case& c : cases) {
        RectTransform* screen = Rect(c.name, root, {}, {1080, 1920});
        c.build(*this, screen);
        EXPECT_EQ(Kinds(), c.found) << c.name << "\n" << Describe(CheckLayout(Screen::width(), Screen::height()));
        // Without this the next row would also be checked against this row's texts and pictures.
        screen->gameObject()->SetActive(false);
    }
}

// Under a notch the screen's safe area is smaller than the screen: a line
// reaching past it touches its edge, one below it reads well.
TEST_F(LayoutCheckTest, ALineInTheNotchTouchesTheSafeAreasEdge)
{
    Device::SetSafeArea(engine::Rect(0, 0, 540, 900));  // 60 pixels of notch at the top
    // The centre lies at 960 + 910 = 1870 units, or 935 pixels, so the box covers 920 to 950:
    // above the safe area's top at 900 but still on the 960 pixel screen.
    Text* label = Label(root, "Title", {0, 910}, {400, 60});
    EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::AtTheEdge}) << Describe(CheckLayout(Screen::width(), Screen::height()));
    // Now the box covers 845 to 875 pixels, 25 below the safe area's top.
    label->rectTransform()->SetAnchoredPosition({0, 760});
    EXPECT_EQ(Kinds(), std::vector<Kind>{}) << Describe(CheckLayout(Screen::width(), Screen::height()));
    // The checks above are EXPECTs, so this line is reached even when one of them fails.
    Device::ClearSafeArea();
}

TEST_F(LayoutCheckTest, TheThreeDimensionalViewCountsAsAPicture)
{
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0, -5});
    cam->AddComponent<Camera>();
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>(Mesh::Box(Vector3::one()));
    cube->AddComponent<MeshRenderer>();
    Label(root, "Over the cube", {0, 0}, {400, 60});
    const auto problems = CheckLayout(Screen::width(), Screen::height());
    // ASSERT, because the lines below index problems[0].
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].kind, Kind::OverPicture);
    // The message has to name the object behind the text, so that a failing screen can be traced
    // to it.
    EXPECT_NE(problems[0].message.find("Cube"), std::string::npos) << problems[0].message;
    cube->transform()->SetPosition({0, 30, 0});  // out of sight
    EXPECT_TRUE(Kinds().empty());
}

} // namespace
