/*
 * Tests spline mathematics on its own, then the strips of triangles that roads and lines build
 * from their points. The drawing tests place the shape on an ordinary object and a graphic that
 * points to it on a canvas, render into a small image and probe single pixels. Geometry is
 * generated or baked and checked before the graphic is drawn, so a wrong pixel can be told apart
 * from a wrong mesh.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/SplineShape.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

TEST(SplineTest, SmoothTangentsFollowTheNeighboursAndVanishWithoutRoom)
{
    Vector3 right, left;
    // The neighbours lie at x 0 and x 2, so the right handle points along +x, and here its length
    // is the scale, 0.5. The point's own height of 1 does not tilt it.
    Spline::CalculateTangents({1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 1}, 0.5f, &right, &left);
    EXPECT_NEAR(right.x, 0.5f, 1e-6);
    EXPECT_NEAR(right.y, 0, 1e-6);
    EXPECT_EQ(left, -right);
    // One point: its neighbours are itself, scale 0.
    Spline::CalculateTangents({3, 3, 0}, {3, 3, 0}, {3, 3, 0}, {0, 0, 1}, 0.0f, &right, &left);
    // Coinciding points give no direction to normalise; the result must be zero vectors and not
    // NaN.
    EXPECT_EQ(right, Vector3());
    EXPECT_EQ(left, Vector3());
}

TEST(SplineTest, LinearPointsMakeStraightSegmentsAndHandlesBendThem)
{
    Spline s;
    s.AddPoint({0, 0, 0});
    s.AddPoint({4, 0, 0});
    s.SetRightTangent(0, {0, 3, 0});  // ignored while the point is linear
    EXPECT_EQ(s.SegmentCount(), 1);
    EXPECT_EQ(s.Evaluate(0, 0.5f), Vector3(2, 0, 0));
    s.SetTangentMode(0, TangentMode::Continuous);
    // The handle's weight is 3 * 0.25 * 0.5 = 0.375, so its height of 3 lifts the middle to 1.125.
    // The other control points have y 0.
    EXPECT_NEAR(s.Evaluate(0, 0.5f).y, 3 * 0.375f, 1e-6);  // 3 u^2 t at t = 0.5
    // Closing the spline adds a segment from the last point back to the first.
    s.isOpenEnded = false;
    EXPECT_EQ(s.SegmentCount(), 2);
    s.Clear();
    s.AddPoint({1, 1, 0});
    EXPECT_EQ(s.SegmentCount(), 0);
}

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen::SetSize(100, 100);
        SceneManager::Get().Register("Map", [](Scene&) {});
        SceneManager::Get().SetActiveScene(SceneManager::Get().LoadSceneNow("Map"));
        canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        // With a constant pixel size one canvas unit is one pixel, which lets the tests turn
        // positions straight into pixel coordinates.
        canvasObject->AddComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
        engine.Step(0.1);
    }
    // Layout is forced first because a test may have added graphics since the last engine step.
    // The frame starts opaque black, so an untouched pixel is easy to recognise.
    Image Draw()
    {
        Image frame(100, 100, Color32(0, 0, 0, 255));
        UiSystem::Get().UpdateLayout(true);
        UiSystem::Get().Draw(frame);
        return frame;
    }
    Engine engine;
    GameObject* canvasObject = nullptr;
};

TEST_F(RoadTest, SplineShapeGeneratesOnePiecePerSegmentAndDrawsOnTheCanvas)
{
    GameObject* roadObject = GameObject::Create("Road");  // outside the canvas, as the map builds it
    auto* road = roadObject->AddComponent<SplineShape>();
    road->width = 6;
    road->samplesPerSegment = 4;
    for (Vector3 p : {Vector3(10, 50, 0), Vector3(50, 50, 0), Vector3(50, 90, 0)}) road->spline.AddPoint(p);
    road->GenerateGeometry();
    ASSERT_EQ(road->segments().size(), 2u);
    EXPECT_EQ(road->segments()[1].geomIndex, 1);
    // Four samples make five cross-sections of two vertices, so 10, and four quads of two
    // triangles, so 24 indices. Two segments double both totals.
    EXPECT_EQ(road->segments()[0].vertexCount, 10);
    EXPECT_EQ(road->segments()[0].indexCount, 24);
    EXPECT_EQ(road->positions().size(), 20u);
    EXPECT_EQ(road->indices().size(), 48u);
    EXPECT_NEAR(road->bounds().min().x, 10, 1e-4);
    EXPECT_NEAR(road->bounds().max().y, 90, 1e-4);

    GameObject* ui = GameObject::CreateWith<RectTransform>("RoadGraphic", canvasObject->transform());
    auto* graphic = ui->AddComponent<SplineGraphic>();
    graphic->shape = road;
    graphic->color = Color(0.5f, 0.5f, 0.5f, 1);
    Image frame = Draw();
    // Canvas y counts up from the bottom and image rows count down from the top, hence 100 - y. A
    // width of 6 around y 50 covers 47 to 53, so the probe at 60 misses. Half grey is 127.5, which
    // becomes 128.
    EXPECT_EQ(frame.Get(30, 100 - 50), Color32(128, 128, 128, 255));  // on the first leg
    EXPECT_EQ(frame.Get(50, 100 - 70), Color32(128, 128, 128, 255));  // on the second
    EXPECT_EQ(frame.Get(30, 100 - 60), Color32(0, 0, 0, 255));        // beside the road
    EXPECT_EQ(frame.Get(70, 100 - 70), Color32(0, 0, 0, 255));
}

TEST_F(RoadTest, LineRendererBakesARibbonThatDrawsOnTheCanvas)
{
    GameObject* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetPositions({{10, 20, 0}, {90, 20, 0}});
    line->startWidth = 2;
    line->endWidth = 10;
    Mesh mesh;
    line->BakeMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The vertices come in pairs, one pair per point with the upper one first, so each difference
    // is the width at that end.
    EXPECT_NEAR(mesh.vertices[0].y - mesh.vertices[1].y, 2, 1e-5);  // start width
    EXPECT_NEAR(mesh.vertices[2].y - mesh.vertices[3].y, 10, 1e-5);
    EXPECT_EQ(mesh.triangleCount(), 2);

    auto* graphic = GameObject::CreateWith<RectTransform>("LineGraphic", canvasObject->transform())->AddComponent<LineGraphic>();
    graphic->line = line;
    Image frame = Draw();
    // At x 85 the width is 2 + 8 * 75/80 = 9.5, reaching up to y 24.75, so 23 is covered. At x 15
    // it is 2.5, reaching only 21.25.
    EXPECT_EQ(frame.Get(85, 100 - 23), Color32(255, 255, 255, 255));  // the wide end
    EXPECT_EQ(frame.Get(15, 100 - 23), Color32(0, 0, 0, 255));        // the narrow end is 2 wide
    EXPECT_EQ(frame.Get(15, 100 - 20), Color32(255, 255, 255, 255));
}

} // namespace
