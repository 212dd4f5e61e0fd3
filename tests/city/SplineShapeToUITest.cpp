// The map's road: a spline laid through a page's level buttons and drawn on
// its canvas from the mesh the spline's shape generates.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "game/city/SplineShapeConnector.h"
#include "game/city/SplineShapeToUI.h"
#include "game/city/UI_StoragePlace.h"
#include "game/scenes/CityMapLook.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {
struct Host : Component {};

class RoadTest : public uitest::UiFixture {
protected:
    RoadTest() : UiFixture(240, 160) {}

    // Buttons at these canvas positions and a road graphic under them, built as a page builds its road.
    SplineShapeToUI* Road(const std::vector<Vector2>& at)
    {
        // A scene's own root holds the page's canvas, as in the city scene; the spline goes beside it.
        GameObject* scene = GameObject::Create("Scene");
        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("PageCanvas", scene->transform());
        canvasGo->AddComponent<Canvas>();
        RectTransform* strip = Rect("Strip", static_cast<RectTransform*>(canvasGo->transform()), {0, 0}, {960, 640});
        GameObject* go = GameObject::CreateWith<RectTransform>("Road", strip);
        auto* road = go->AddComponent<SplineShapeToUI>();
        road->texture = RoadTexture(GameCityMapLook());
        road->RoadWidth = 80;
        road->TextureLength = 80;
        go->SetActive(false);
        std::vector<Ref<UI_StoragePlace>> places;
        for (size_t i = 0; i < at.size(); ++i)
            places.emplace_back(Rect("Facility", strip, at[i], {60, 60})->gameObject()->AddComponent<UI_StoragePlace>());
        host = GameObject::Create("Host")->AddComponent<Host>();
        host->StartRoutine(SplineShapeToUI::CreateSplineShape(Ref<SplineShapeToUI>(road), RoadSplineTemplate(), places));
        return road;
    }
    Spline& SplineOf(SplineShapeToUI* road) { return road->splineShapeConnector->mySplineShape->spline; }

    Host* host = nullptr;
};
} // namespace

TEST_F(RoadTest, TangentModesAndScaleFollowTheButtons)
{
    struct Case {
        std::vector<Vector2> at;
        std::vector<TangentMode> modes;
        float middleScale;  // the length of the second point's handles, in world units
    } cases[] = {
        {{{0, 0}}, {TangentMode::Linear}, 0.0f},  // no neighbour but itself: scale 0
        {{{-300, 0}, {300, 0}}, {TangentMode::Linear, TangentMode::Linear}, -1},
        {{{-300, -100}, {0, 100}, {400, -100}}, {TangentMode::Linear, TangentMode::Continuous, TangentMode::Linear}, -2},
    };
    for (const Case& c : cases) {
        SplineShapeToUI* road = Road(c.at);
        engine.Step(1.0 / 60);
        engine.Step(1.0 / 60);
        ASSERT_TRUE(road->Initialzed);
        Spline& spline = SplineOf(road);
        ASSERT_EQ(spline.GetPointCount(), static_cast<int>(c.at.size()));
        for (int i = 0; i < spline.GetPointCount(); ++i) EXPECT_EQ(spline.GetTangentMode(i), c.modes[size_t(i)]) << i;
        if (c.at.size() == 1) {
            EXPECT_EQ(spline.GetRightTangent(0).magnitude(), 0.0f);
            EXPECT_EQ(spline.GetLeftTangent(0).magnitude(), 0.0f);
        }
        if (c.at.size() == 3) {
            // The shorter way to a neighbour times 0.33, both handles along prev to next.
            const Vector3 p = spline.GetPosition(1);
            const float nearest = std::min(Vector3::Distance(p, spline.GetPosition(0)), Vector3::Distance(p, spline.GetPosition(2)));
            EXPECT_NEAR(spline.GetRightTangent(1).magnitude(), nearest * 0.33f, 1e-3f);
            EXPECT_NEAR((spline.GetRightTangent(1) + spline.GetLeftTangent(1)).magnitude(), 0.0f, 1e-4f);
            EXPECT_GT(spline.GetRightTangent(1).x, 0.0f) << "toward the next button";
        }
        GameObject::Destroy(road->transform()->root()->gameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(RoadTest, NothingIsDrawnBeforeTheRoadIsBuilt)
{
    SplineShapeToUI* road = Road({{-300, 0}, {0, 100}, {300, 0}});
    road->gameObject()->SetActive(true);
    road->Initialzed = false;
    road->SetVerticesDirty();
    Render();
    EXPECT_EQ(road->mesh().currentVertCount(), 0);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    Render();
    EXPECT_GT(road->mesh().currentVertCount(), 0);
}

TEST_F(RoadTest, BakingSkipsEmptyPiecesAndOffsetsEachPiecesIndices)
{
    GameObject* go = GameObject::CreateWith<RectTransform>("Road", root);
    auto* road = go->AddComponent<SplineShapeToUI>();
    road->Initialzed = true;  // no shape: the drawing uses what was baked by hand
    const std::vector<SplineSegmentInfo> pieces = {{0, 6, 4, 0}, {1, 0, 0, 0}, {2, 3, 3, 0}};
    const std::vector<Vector3> positions = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {20, 0, 0}, {30, 0, 0}, {20, 10, 0}};
    const std::vector<Vector2> uvs(7);
    const std::vector<uint16_t> indices = {0, 1, 2, 2, 3, 0, 0, 1, 2};  // each piece from its own first vertex
    road->Bake(pieces, positions, uvs, indices, Bounds());
    ASSERT_EQ(road->SpriteSegmentInfoList.size(), 2u);
    EXPECT_EQ(road->SpriteSegmentInfoList[1].geomIndex, 2);
    EXPECT_EQ(road->vertexCount, 7);
    EXPECT_EQ(road->indexCount, 9);
    road->SetVerticesDirty();
    Render();
    EXPECT_EQ(road->mesh().currentVertCount(), 7);
    EXPECT_EQ(road->mesh().indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6}));
}

TEST_F(RoadTest, AThreeButtonRoadMatchesItsGoldenPicture)
{
    Road({{-300, -150}, {0, 150}, {300, -150}});
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    Image frame = Render();
    const std::string golden = std::string(STORAGE_SOURCE_DIR) + "/tests/city/golden/road_three_buttons.png";
    if (const char* update = std::getenv("STORAGE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(frame.WritePng(golden));
        GTEST_SKIP() << "golden picture written to " << golden;
    }
    auto expected = Image::ReadPng(golden);
    ASSERT_TRUE(expected) << "missing " << golden << " (run with STORAGE_UPDATE_GOLDEN=1)";
    ASSERT_EQ(expected->width(), frame.width());
    ASSERT_EQ(expected->height(), frame.height());
    const int different = CountDifferentPixels(frame, *expected, 8);
    EXPECT_EQ(different, 0) << "see " << STORAGE_BINARY_DIR << "/road_actual.png";
    if (different) frame.WritePng(std::string(STORAGE_BINARY_DIR) + "/road_actual.png");
    // Pinned by hand: asphalt where the middle button stands, the black ground far from the road.
    const Color32 middle = frame.Get(120, 80 - 37);
    EXPECT_NE(middle, Color32(0, 0, 0, 255));
    EXPECT_EQ(frame.Get(120, 150), Color32(0, 0, 0, 255));
}
