/*
 * Renders small scenes into images and checks the pixels, by exact counts where shapes land on
 * whole pixels and by comparing two renders where they do not. The usual path is to create objects
 * while the fixture's engine is alive, create a camera, call Render and read the camera's target
 * texture. The frame test instead steps the engine and reads the screen's frame. Active target,
 * layers and render settings are shared by the whole process, so the fixture resets them after
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestScene.h"

using namespace engine;
using namespace rendertest;

namespace {

// Unlit materials must reach the picture unchanged, which is why pixels are compared with these
// values exactly.
const Color32 Black(0, 0, 0, 255);
const Color32 Red(255, 0, 0, 255);
const Color32 Blue(0, 0, 255, 255);
const Color32 Green(0, 255, 0, 255);

class CameraTest : public ::testing::Test {
protected:
    // These settings are static and outlive the fixture: a layer or an ambient light left by one
    // test would reach the next one in the same process. TearDown runs while the engine member
    // still exists.
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        Layers::Reset();
        RenderSettings::Reset();
    }
    Engine engine;
};

// Orthographic, 10 pixels per world unit: a 100 x 100 view of x, y in -5..5.
Camera* OrthoCamera() { return MakeCamera({0, 0, -10}, 100, 100, true); }

} // namespace

TEST_F(CameraTest, CubeInFrontOfPlaneCoversItsSquare)
{
    MakeMeshObject("Wall", Mesh::Quad(8, 8), {0, 0, 5}, Unlit(Color::blue()));
    MakeMeshObject("Cube", Mesh::Box({2, 2, 2}), {1, 1, 0}, Unlit(Color::red()));
    Camera* cam = OrthoCamera();
    cam->Render();
    const Image& img = cam->targetTexture()->image();
    // At 10 pixels a unit the cube's side is 20 pixels and the wall's 80. The cube lies wholly
    // inside the wall, so its 400 pixels come out of the wall's 6400, leaving 6000 blue and 3600
    // black.
    EXPECT_EQ(CountColor(img, Red), 20 * 20);
    EXPECT_EQ(CountColor(img, Blue), 80 * 80 - 20 * 20);
    EXPECT_EQ(CountColor(img, Black), 100 * 100 - 80 * 80);
    // The cube spans x 0..2, y 0..2: columns 50..69, rows (from the top) 30..49.
    EXPECT_EQ(img.Get(50, 49), Red);
    // This and the point before it are opposite corners of the cube's square; the next two lie one
    // pixel outside its left and bottom edges. A shift by a single pixel in either direction
    // fails.
    EXPECT_EQ(img.Get(69, 30), Red);
    EXPECT_EQ(img.Get(49, 40), Blue);
    EXPECT_EQ(img.Get(60, 50), Blue);
}

TEST_F(CameraTest, DepthOrderDoesNotDependOnCreationOrder)
{
    Image first, second;
    for (int order = 0; order < 2; ++order) {
        // Each pass gets an engine of its own, since the second image must hold only the objects
        // made in its own order.
        Engine e;
        // The boxes overlap on screen but neither hides the other: this one starts at x -1, while
        // the far one reaches left to -2.7. Depth alone must settle the shared pixels.
        auto near = [] { MakeMeshObject("Near", Mesh::Box({3, 3, 1}), {0.5f, 0.3f, 2}, Unlit(Color::red())); };
        auto far = [] { MakeMeshObject("Far", Mesh::Box({4, 2, 1}), {-0.7f, 0, 4}, Unlit(Color::green())); };
        if (order == 0) {
            near();
            far();
        } else {
            far();
            near();
        }
        Camera* cam = MakeCamera({0, 0, -6}, 80, 60);
        cam->Render();
        (order == 0 ? first : second) = cam->targetTexture()->image();
    }
    EXPECT_EQ(CountDifferentPixels(first, second), 0);
    // Two blank renders would be equal as well; these counts make sure both boxes were drawn.
    EXPECT_GT(CountColor(first, Red), 0);
    EXPECT_GT(CountColor(first, Green), 0);
}

TEST_F(CameraTest, WorldToScreenPointMatchesWhereThePointIsDrawn)
{
    Camera* cam = MakeCamera({0, 0, 0}, 200, 100);
    cam->fieldOfView = 90;
    Vector3 s = cam->WorldToScreenPoint({1, 0.5f, 2});
    // tan(45) = 1, aspect 2: x = (1/2/2 * 0.5 + 0.5) * 200, y = (0.5/2 * 0.5 + 0.5) * 100.
    EXPECT_NEAR(s.x, 125.0f, 1e-3f);
    EXPECT_NEAR(s.y, 62.5f, 1e-3f);
    // z is the depth along the view axis, not the distance to the point, which would be about 2.29
    // here.
    EXPECT_NEAR(s.z, 2.0f, 1e-5f);

    // At depth 2 a unit is 25 pixels, so this box spans little more than one pixel. If projection
    // and drawing disagreed by a few pixels, the pixel read below would be background.
    MakeMeshObject("Dot", Mesh::Box({0.05f, 0.05f, 0.05f}), {1, 0.5f, 2}, Unlit(Color::red()));
    cam->Render();
    // Bottom-left origin: the row from the top is height - 1 - floor(y).
    EXPECT_EQ(cam->targetTexture()->image().Get(125, 100 - 1 - 62), Red);
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheWorldPoint)
{
    struct Case {
        bool ortho;
        Vector3 point;
    };
    const Case cases[] = {{false, {0, 0, 5}}, {false, {2, -1, 7}}, {false, {-3, 2.5f, 12}}, {true, {1, 2, 3}}, {true, {-4, -1, 9}}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera({0.5f, 1, -3}, 160, 90, c.ortho);
        // Moving and turning the camera makes the test fail for a ray or an inverse that leaves
        // out the transform.
        cam->transform()->SetEulerAngles({10, -15, 0});
        Vector3 s = cam->WorldToScreenPoint(c.point);
        Ray ray = cam->ScreenPointToRay(Vector2(s.x, s.y));
        Vector3 toPoint = c.point - ray.origin;
        // The dot product gives the distance along the ray at which it passes nearest the point,
        // provided the direction has unit length. The gap left there is the error being measured.
        float along = Vector3::Dot(toPoint, ray.direction);
        EXPECT_LT((ray.GetPoint(along) - c.point).magnitude(), 1e-3f) << c.ortho << " " << c.point.x;
        // s still carries the depth in z. The inverse needs it, because x and y alone name a whole
        // ray and not one point.
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_LT((back - c.point).magnitude(), 1e-3f);
    }
}

TEST_F(CameraTest, CullingMaskAndEmptySlotsHideSurfaces)
{
    int props = Layers::Register("Props");
    GameObject* prop = MakeMeshObject("Prop", Mesh::Box({2, 2, 2}), {-2, 0, 0}, Unlit(Color::red()));
    prop->SetLayer(props);
    GameObject* slotless = MakeMeshObject("Slotless", Mesh::Box({2, 2, 2}), {2, 0, 0}, nullptr);
    Camera* cam = OrthoCamera();

    // With Props masked out only the box with the null material remains, and it must draw nothing,
    // so the whole picture stays background.
    cam->cullingMask = Layers::AllMask & ~Layers::MaskOf(props);
    cam->Render();
    EXPECT_EQ(CountColor(cam->targetTexture()->image(), Black), 100 * 100);

    // The mask now admits Props alone, so the 400 red pixels are the prop's 2 x 2 face at 10
    // pixels a unit.
    cam->cullingMask = Layers::GetMask({"Props"});
    slotless->GetComponent<MeshRenderer>()->SetSharedMaterials({});
    cam->Render();
    EXPECT_EQ(CountColor(cam->targetTexture()->image(), Red), 400);
}

TEST_F(CameraTest, MaterialSwapInCallbacksAffectsOnlyThatRender)
{
    auto original = Unlit(Color::blue());
    auto mask = Unlit(Color::red());
    GameObject* box = MakeMeshObject("Box", Mesh::Box({2, 2, 2}), {0, 0, 0}, original);
    auto* renderer = box->GetComponent<MeshRenderer>();
    Camera* outline = OrthoCamera();
    Camera* other = OrthoCamera();

    std::vector<std::string> order;
    // Both callbacks capture locals by reference. The handles are declared after those locals and
    // so are destroyed before them; keep that order when adding state.
    auto begin = RenderPipeline::OnBeginCameraRendering([&](Camera& c) {
        // Callbacks are registered with the pipeline, not with one camera. Without this check the
        // other camera's render would swap the material too and come out red instead of blue.
        if (&c != outline) return;
        order.push_back("begin");
        renderer->SetSharedMaterial(mask);
    });
    auto end = RenderPipeline::OnEndCameraRendering([&](Camera& c) {
        if (&c != outline) return;
        order.push_back("end");
        renderer->SetSharedMaterial(original);
    });

    outline->Render();
    EXPECT_EQ(order, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(CountColor(outline->targetTexture()->image(), Red), 400);
    // The end callback has put the material back by the time Render returns, so code after the
    // call sees no trace of the swap.
    EXPECT_EQ(renderer->sharedMaterial(), original);
    other->Render();
    EXPECT_EQ(CountColor(other->targetTexture()->image(), Blue), 400);

    // After Reset neither callback runs: order keeps its two entries and the outline camera draws
    // the original blue.
    begin.Reset();
    end.Reset();
    outline->Render();
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(CountColor(outline->targetTexture()->image(), Blue), 400);
}

TEST_F(CameraTest, ReadPixelsCopiesTheActiveTargetClampedAtItsEdges)
{
    MakeMeshObject("Cube", Mesh::Box({2, 2, 2}), {4, 4, 0}, Unlit(Color::red()));  // top-right corner: x 90..99, rows 0..9
    Camera* cam = OrthoCamera();
    cam->Render();
    // ReadPixels is given no texture and reads whichever one is active, so this must come first.
    RenderTexture::SetActive(cam->targetTexture().get());

    struct Case {
        Rect rect;
        int width, height, red;
    };
    // Second row: x runs 95..115 and is cut at 100, y runs -5..5 and is cut at 0, which leaves 5 x
    // 5, all of it cube. Third row: 90.9, 0.5 and 5.9 become 90, 0 and 5. In the last row nothing
    // is left of the width, and the height is expected to be 0 with it.
    const Case cases[] = {
        {{90, 0, 10, 10}, 10, 10, 100},   // exactly the cube, y from the top edge
        {{95, -5, 20, 10}, 5, 5, 25},     // past the right and top edges: clamped
        {{90.9f, 0.5f, 5.9f, 5.9f}, 5, 5, 25},  // fractions dropped
        {{0, 90, 10, 10}, 10, 10, 0},     // bottom-left corner: background
        {{120, 0, 10, 10}, 0, 0, 0},      // wholly outside
    };
    for (const Case& c : cases) {
        Image img = RenderTexture::ReadPixels(c.rect);
        EXPECT_EQ(img.width(), c.width) << c.rect.x;
        EXPECT_EQ(img.height(), c.height) << c.rect.x;
        EXPECT_EQ(CountColor(img, Red), c.red) << c.rect.x;
    }
}

TEST_F(CameraTest, TransparentSurfacesBlendBackToFrontAfterOpaqueOnes)
{
    // Created nearest first, so only sorting puts the far one under the near one.
    auto nearMat = Unlit(Color(1, 0, 0, 0.5f));
    auto farMat = Unlit(Color(0, 1, 0, 0.5f));
    MakeMeshObject("NearGlass", Mesh::Quad(4, 4), {0, 0, 1}, nearMat);
    MakeMeshObject("FarGlass", Mesh::Quad(4, 4), {0, 0, 2}, farMat);
    MakeMeshObject("Back", Mesh::Quad(2, 2), {0, 0, 3}, Unlit(Color::blue()));
    Camera* cam = OrthoCamera();
    cam->Render();
    const Image& img = cam->targetTexture()->image();
    // Centre: blue, then green over it, then red over that.
    Color32 centre = img.Get(50, 50);
    // Half green over blue gives (0, 128, 128), and half red over that gives (128, 64, 64). In the
    // wrong order red would be 64 and green 128. The tolerance of 1 leaves room for rounding in
    // each blend.
    EXPECT_NEAR(centre.r, 128, 1);
    EXPECT_NEAR(centre.g, 64, 1);
    EXPECT_NEAR(centre.b, 64, 1);
    // Outside the blue square: black under green under red.
    Color32 ring = img.Get(32, 50);
    // Column 32 lies inside the glass, columns 30..69, and left of the blue square, columns
    // 40..59, so no blue may appear.
    EXPECT_NEAR(ring.r, 128, 1);
    EXPECT_NEAR(ring.g, 64, 1);
    EXPECT_EQ(ring.b, 0);
    // An opaque surface in front of the glass hides it whatever the order of drawing.
    MakeMeshObject("Front", Mesh::Quad(1, 1), {0, 0, 0}, Unlit(Color::white()));
    // Opaque surfaces are drawn before the glass, so the depth left by Front must turn both panes
    // away. A blend that ignored depth would tint the white centre.
    cam->Render();
    EXPECT_EQ(cam->targetTexture()->image().Get(50, 50), Color32(255, 255, 255, 255));
}

TEST_F(CameraTest, LitColouredSurfacesNeverComeOutBlack)
{
    RenderSettings::ambientLight = Color(0, 0, 0, 1);  // clamped above zero when used
    auto* lightGo = GameObject::Create("Sun");
    lightGo->AddComponent<Light>();
    lightGo->transform()->SetRotation(Quaternion::LookRotation({0, 0, -1}));  // shines toward the camera: lights back faces only
    const Color colours[] = {Color::red(), Color(0.01f, 0.0f, 0.0f), Color(0.0f, 0.004f, 0.5f), Color(0.2f, 0.2f, 0.2f)};
    for (Color c : colours) {
        auto mat = std::make_shared<Material>("lit", c);
        GameObject* box = MakeMeshObject("Box", Mesh::Box({2, 2, 2}), {0, 0, 0}, mat);
        Camera* cam = OrthoCamera();
        cam->Render();
        Color32 p = cam->targetTexture()->image().Get(50, 50);
        // A surface that came out as exact black could not be told from the background by its
        // colour.
        EXPECT_NE(p, Black) << c.r << " " << c.g << " " << c.b;
        // A channel must be above zero in the pixel exactly when it is in the material. The hard
        // case is 0.004: of 255 it is 1.02, so almost any dimming takes it below one step, yet it
        // may not vanish.
        EXPECT_EQ(p.r > 0, c.r > 0);
        EXPECT_EQ(p.g > 0, c.g > 0);
        EXPECT_EQ(p.b > 0, c.b > 0);
        GameObject::Destroy(box);
        GameObject::Destroy(cam->gameObject());
        // The next box stands in the same place at the same depth, so the old one must be gone
        // first; the step gives the engine a frame to finish the removals.
        engine.Step(1.0 / 60);
    }
}

TEST_F(CameraTest, BoundsFollowTheTransformAtOnceAlsoWhenInactive)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* box = MakeMeshObject("Box", Mesh::Box({1, 2, 3}), {0, 0, 0}, Unlit(Color::red()));
    box->transform()->SetParent(parent->transform());
    // The parent is switched off before anything moves, and no step or render follows. The bounds
    // must therefore be worked out from the transforms when asked for, through the parent's
    // position and scale and the box's own turn.
    parent->SetActive(false);
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    box->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Bounds b = box->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    // Turned a quarter about y: x and z swap, then doubled.
    EXPECT_NEAR(b.size().x, 6, 1e-4f);
    EXPECT_NEAR(b.size().y, 4, 1e-4f);
    EXPECT_NEAR(b.size().z, 2, 1e-4f);
}

TEST_F(CameraTest, AnItemsPixelsDoNotDependOnObjectsThatDoNotCoverThem)
{
    // The visibility measure renders with and without the other items and compares.
    MakeMeshObject("Floor", Mesh::Plane(20, 20), {0, -1, 0}, std::make_shared<Material>("floor", Color::gray()));
    GameObject* item = MakeMeshObject("Item", Mesh::Cylinder(0.7f, 2, 16), {-1, 0, 3}, std::make_shared<Material>("a", Color(0.8f, 0.5f, 0.2f)));
    GameObject* other = MakeMeshObject("Other", Mesh::Box({1, 1, 1}), {2.5f, -0.5f, 2}, std::make_shared<Material>("b", Color(0.2f, 0.5f, 0.9f)));
    (void)item;
    Camera* cam = MakeCamera({0, 2, -4}, 120, 90);
    cam->transform()->SetEulerAngles({20, 0, 0});
    cam->Render();
    // This has to be a copy: the next render draws into the same target and would overwrite what a
    // reference shows.
    Image with = cam->targetTexture()->image();
    other->SetActive(false);
    cam->Render();
    Image without = cam->targetTexture()->image();
    // Only the pixels where the other box stood change.
    Bounds ob = other->GetComponent<MeshRenderer>()->bounds();
    // Only two of the box's eight corners are projected. Its far left edge, being deeper, falls
    // further left than both, and the 8 pixels taken off below are there for that.
    Vector3 lo = cam->WorldToScreenPoint(ob.min()), hi = cam->WorldToScreenPoint(ob.max());
    float minX = std::min(lo.x, hi.x) - 8;
    int changedElsewhere = 0, changed = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            if (!(with.Get(x, y) == without.Get(x, y))) {
                ++changed;
                // Elsewhere means left of the box, where the item at x -1 stands.
                if (x < minX) ++changedElsewhere;
            }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(changedElsewhere, 0);
}

TEST_F(CameraTest, ClearFlagsKeepOrReplaceWhatIsThere)
{
    MakeMeshObject("Cube", Mesh::Box({2, 2, 2}), {0, 0, 0}, Unlit(Color::red()));
    Camera* cam = OrthoCamera();
    cam->Render();
    auto target = cam->targetTexture();

    cam->clearFlags = Camera::ClearFlags::Nothing;
    // A mask of 0 admits no layer, so red pixels after this render can only be left from the one
    // before.
    cam->cullingMask = 0;
    cam->Render();
    EXPECT_EQ(CountColor(target->image(), Red), 400);  // kept

    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0, 1);
    cam->Render();
    EXPECT_EQ(CountColor(target->image(), Black), 100 * 100);  // opaque black, alpha 255
}

TEST_F(CameraTest, FrameRendererStacksOverlayCamerasAndRunsOverlayPasses)
{
    Screen::SetSize(100, 100);
    // Nothing calls this object again: it is tied to the engine, and the steps below are what make
    // it draw into Screen's frame.
    FrameRenderer frames(engine);
    int ui = Layers::UI;
    MakeMeshObject("World", Mesh::Box({4, 4, 1}), {0, 0, 0}, Unlit(Color::red()));
    GameObject* hud = MakeMeshObject("Hud", Mesh::Box({2, 2, 1}), {0, 0, 5}, Unlit(Color::green()));  // behind the world box
    hud->SetLayer(ui);

    auto* baseGo = GameObject::Create("Main");
    baseGo->transform()->SetPosition({0, 0, -10});
    auto* base = baseGo->AddComponent<Camera>();
    base->orthographic = true;
    base->backgroundColor = Color::black();
    // The masks split the scene: this camera sees all but the UI layer and the overlay sees that
    // layer alone, so green can reach the frame only through the overlay.
    base->cullingMask = ~Layers::MaskOf(ui);
    auto* overGo = GameObject::Create("Overlay");
    overGo->transform()->SetPosition({0, 0, -10});
    auto* over = overGo->AddComponent<Camera>();
    over->orthographic = true;
    over->renderType = Camera::RenderType::Overlay;
    over->cullingMask = Layers::MaskOf(ui);

    int passes = 0;
    Screen::AddOverlayPass("test", 0, [&](Image& frame) {
        ++passes;
        EXPECT_EQ(&frame, &Screen::frame());
    });
    engine.Step(1.0 / 60);
    EXPECT_EQ(CountColor(Screen::frame(), Green), 0);  // an overlay outside any stack is not drawn
    // The box is 4 units wide and covers 40 x 40 pixels, so a camera left at its default size
    // shows 10 units over the 100 pixel rows.
    EXPECT_EQ(CountColor(Screen::frame(), Red), 1600);

    base->cameraStack.push_back(over);
    engine.Step(1.0 / 60);
    EXPECT_EQ(CountColor(Screen::frame(), Green), 400);  // drawn over the base image: depth cleared
    EXPECT_EQ(CountColor(Screen::frame(), Red), 1600 - 400);
    // The pass runs once a step, also in the first one, when no overlay camera was stacked.
    EXPECT_EQ(passes, 2);
    // The pass refers to the local counter, and Screen would hold it beyond this test, so it is
    // removed before the counter goes away.
    Screen::RemoveOverlayPass("test");
}

TEST_F(CameraTest, AMeshOfSeveralLitSlotsDrawsAsItsSlotsDoApart)
{
    // Two slots sharing every vertex, lit, each half of a sphere's triangles:
    // drawn from one projection they must give the pixels of the two halves
    // drawn as separate objects.
    std::shared_ptr<Mesh> whole = Mesh::Sphere(2.0f, 16, 10);
    auto half = [&](int part) {
        // The vertices are copied whole, so the old indices stay valid in both halves. Triangles
        // are dealt out in turn: indices 0..2 go to part 0, 3..5 to part 1, 6..8 to part 0 again.
        auto m = std::make_shared<Mesh>(*whole);
        m->submeshes.assign(1, {});
        const auto& tris = whole->submeshes[0];
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            if (static_cast<int>((i / 3) % 2) == part) m->submeshes[0].insert(m->submeshes[0].end(), &tris[i], &tris[i + 3]);
        return m;
    };
    auto split = std::make_shared<Mesh>(*whole);
    split->submeshes = {half(0)->submeshes[0], half(1)->submeshes[0]};
    auto red = std::make_shared<Material>("red", Color(0.9f, 0.2f, 0.1f, 1));
    auto blue = std::make_shared<Material>("blue", Color(0.1f, 0.3f, 0.9f, 1));
    Camera* cam = MakeCamera({0, 0, -10}, 64, 64);

    GameObject* both = MakeMeshObject("Both", split, {0.3f, -0.2f, 0}, red);
    // Materials pair with submeshes by position: red paints half 0 and blue half 1, the same
    // pairing as in the two separate objects below.
    both->GetComponent<MeshRenderer>()->SetSharedMaterials({red, blue});
    cam->Render();
    const Image together = cam->targetTexture()->image();
    both->SetActive(false);

    MakeMeshObject("First", half(0), {0.3f, -0.2f, 0}, red);
    MakeMeshObject("Second", half(1), {0.3f, -0.2f, 0}, blue);
    cam->Render();
    const Image& apart = cam->targetTexture()->image();
    // Two empty pictures would also match pixel by pixel, so both background and sphere must be
    // present before the comparison means anything.
    ASSERT_GT(CountColor(together, Black), 0);
    EXPECT_LT(CountColor(together, Black), 64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(together.Get(x, y), apart.Get(x, y)) << x << "," << y;
}

TEST_F(CameraTest, ACameraAllowingCoarseCutsDrawsThemOnlyWhileTheShapeIsSmall)
{
    // The "coarse cuts" here are boxes, so they show in the pixel count: a
    // box as wide as the ball below 12 pixels, one half as wide below 6.
    auto sphere = Mesh::Sphere(1.0f, 16, 10);
    auto box = Mesh::Box({2, 2, 2});
    // The cuts form a chain, sphere to box to half box, and each link has its own limit in pixels.
    box->SetCoarse(Mesh::Box({1, 1, 1}), 6.0f);
    sphere->SetCoarse(box, 12.0f);
    GameObject* ball = MakeMeshObject("Ball", sphere, {0, 0, 0}, Unlit(Color::red()));
    Camera* cam = OrthoCamera();  // 10 pixels a unit: the ball spans 20
    enum class Drawn { Sphere, Box, HalfBox };
    struct Case {
        float scale;
        bool allowed;
        Drawn drawn;
    };
    // The spans are 20, 10, 10, 11, 13, 4 and 4 pixels. 13 is over the limit of 12 and keeps the
    // sphere, 11 is under it, and 4 is also under 6, so it goes two links down. Rows with false
    // must keep the sphere at any size.
    const Case cases[] = {{1.0f, true, Drawn::Sphere}, {0.5f, true, Drawn::Box},    {0.5f, false, Drawn::Sphere},
                          {0.55f, true, Drawn::Box},   {0.65f, true, Drawn::Sphere}, {0.2f, true, Drawn::HalfBox},
                          {0.2f, false, Drawn::Sphere}};
    for (const Case& c : cases) {
        ball->transform()->SetLocalScale({c.scale, c.scale, c.scale});
        cam->coarseMeshes = c.allowed;
        cam->Render();
        // Scales such as 0.65 are not exact in binary, and a plain cast would turn a product just
        // under 13 into 12.
        const int side = static_cast<int>(std::lround(20 * c.scale));
        const int red = CountColor(cam->targetTexture()->image(), Red);
        // The covered area tells the shapes apart. For a side of 10 the box fills 100 pixels, the
        // half box 25, and a disc about 79, between the sphere's bounds of 50 and 90.
        if (c.drawn == Drawn::Box)
            EXPECT_EQ(red, side * side) << c.scale;
        else if (c.drawn == Drawn::HalfBox)
            EXPECT_EQ(red, side * side / 4) << c.scale;
        else
            EXPECT_TRUE(red > side * side / 2 && red < side * side * 9 / 10) << c.scale << ": " << red;
    }
}

TEST(MeshCoarseCut, HalfPixelSpanGrowsWithTheSteps)
{
    EXPECT_EQ(Mesh::HalfPixelSpan(2), 0.0f);
    // The values agree with 1 / (1 - cos(pi / steps)), the diameter at which a polygon's edge
    // strays half a pixel from its circle: for 4 steps 1 / 0.2929 = 3.41. Two steps enclose no
    // area and are expected to give 0.
    EXPECT_NEAR(Mesh::HalfPixelSpan(4), 3.41f, 0.01f);
    EXPECT_NEAR(Mesh::HalfPixelSpan(8), 13.14f, 0.01f);
    auto mesh = Mesh::Box();
    // Without a coarse mesh the limit passed in must not be kept, or a size test against it would
    // choose a mesh that is not there.
    mesh->SetCoarse(nullptr, 10.0f);
    EXPECT_EQ(mesh->coarseBelow, 0.0f);
}
