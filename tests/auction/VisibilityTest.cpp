// The visibility measure and the outline camera's mask, in the garage scene
// as the game builds it: pictures compared by hand-made images, and a unit
// with one item behind a cabinet and one in the open.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "game/auction/CalculateVisibilityController.h"
#include "game/auction/CameraOutlineController.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/GarageOutlineEffect.h"
#include "game/auction/XrayVision.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/StorageItemStageController.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageParentMover.h"
#include "game/storage/StorageTutorialLink.h"
#include "game/storage/StorageUnit.h"
#include "game/storage/UI_UnboxingPanel.h"

using engine::Color32;
using engine::Image;
using engine::Rect;
using engine::Vector3;

namespace {

// The alpha of 255 matters: the measure treats only this opaque black as the camera's empty
// background, and a black pixel with alpha 0 still counts as part of an item.
constexpr Color32 Black(0, 0, 0, 255);

// Fills the picture row by row from the top. With a width of 3, six pixels make a 3 x 2 picture
// and the fifth (i = 4) lands at column 1, row 1. The number of pixels must be a multiple of a
// non-zero width, because the height is a whole-number division.
Image Picture(std::initializer_list<Color32> pixels, int width)
{
    Image image(width, static_cast<int>(pixels.size()) / width);
    int i = 0;
    for (Color32 c : pixels) {
        image.Set(i % width, i / width, c);
        ++i;
    }
    return image;
}

// The expected values follow (1 + kept) / (1 + own). "Own" counts the pixels of the item's lone
// picture that are not opaque black, and "kept" counts those with the same colour in the covered
// picture. Half covered gives (1 + 2) / (1 + 4) = 3/5. The added ones keep the division valid for
// an item without pixels, which comes out as 1 / 1.
TEST(Compare2Textures, CountsTheItemsOwnPixelsThatTheOthersLeaveAlone)
{
    const Color32 wood(120, 80, 40, 255), cloth(10, 20, 200, 255), other(200, 200, 200, 255);
    struct Case {
        const char* what;
        Image alone, covered;
        float expected;
    };
    const Case cases[] = {
        {"fully covered: 1 / (1 + its pixels)", Picture({wood, wood, cloth, wood}, 2), Picture({other, other, other, other}, 2),
         1.0f / 5.0f},
        {"nothing covers it: 1 whatever its size", Picture({wood, cloth, wood, Black, wood, wood}, 3),
         Picture({wood, cloth, wood, other, wood, wood}, 3), 1.0f},
        {"half covered", Picture({wood, wood, wood, wood}, 2), Picture({wood, other, wood, other}, 2), 3.0f / 5.0f},
        {"its own black pixels count in neither sum", Picture({Black, Black, wood, Black}, 2),
         Picture({other, other, other, other}, 2), 1.0f / 2.0f},
        {"a clear black pixel is not the camera's black", Picture({Color32(0, 0, 0, 0), wood}, 2),
         Picture({Color32(0, 0, 0, 0), other}, 2), 2.0f / 3.0f},
        {"an item that leaves no pixel", Picture({Black, Black}, 2), Picture({other, other}, 2), 1.0f},
        {"an empty picture counts as fully visible", Image(), Image(), 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CalculateVisibilityController::Compare2Textures(c.alone, c.covered), c.expected) << c.what;
}

// Rectangles in screen pixels (from the bottom) become picture rectangles
// (from the top) clamped to the 100 x 50 camera, never below one pixel.
TEST(CalculateTextureSpaceRect, ClampsToTheCameraAndKeepsAtLeastOnePixel)
{
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("camera");
    auto* camera = go->AddComponent<engine::Camera>();
    // The target texture gives the camera its 100 x 50 size, so the expected rectangles do not
    // depend on the screen.
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(100, 50));
    struct Case {
        const char* what;
        Rect screen, expected;
    };
    const Case cases[] = {
        {"inside", {10, 5, 20, 10}, {10, 35, 20, 10}},
        {"over the right and top edges", {90, 40, 30, 30}, {90, 0, 10, 10}},
        {"over the left and bottom edges", {-10, -10, 30, 20}, {0, 40, 20, 10}},
        {"wholly right of the picture", {150, 10, 20, 10}, {99, 30, 1, 10}},
        {"wholly below the picture", {10, -30, 20, 10}, {10, 49, 20, 1}},
        {"wholly left and above", {-40, 80, 10, 10}, {0, 0, 1, 1}},
        {"thinner than a pixel", {10.2f, 5, 0.3f, 0.4f}, {10.2f, 44.6f, 1, 1}},
    };
    for (const Case& c : cases) {
        const Rect r = CalculateVisibilityController::CalculateTextureSpaceRectFromScreenspace(c.screen, *camera);
        // The rectangle is written into the message so that a failed case shows the values it got.
        EXPECT_EQ(r, c.expected) << c.what << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_GE(r.width, 1.0f) << c.what;
        EXPECT_GE(r.height, 1.0f) << c.what;
    }
    engine::GameObject::Destroy(go);
    engine.Step(1.0 / 60);
}

// The garage scene from its builder, with items set by hand into its first
// garage: a cabinet, a small thing behind it and one in the open.
class VisibilityScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::AssetLoader::Reset();
        // The size is set before the scene is built, so that cameras and canvas start out with
        // this portrait screen.
        engine::Screen::SetSize(540, 960);
        auto& scenes = engine::SceneManager::Get();
        scenes.Register("_03_Garage", BuildGarageAuctionScene);
        ASSERT_TRUE(scenes.LoadSceneNow("_03_Garage"));
        scenes.SetActiveScene("_03_Garage");
        // One frame runs before the managers are looked up through their static instances.
        engine.Step(1.0 / 60);
        visit = GamePlayManager::instance;
        ASSERT_NE(visit, nullptr);
        garage = visit->CurrentGarageController();
        ASSERT_NE(garage, nullptr);
        measure = visit->GetComponent<CalculateVisibilityController>();
        outline = visit->GetComponent<CameraOutlineController>();
        ASSERT_TRUE(measure && outline && outline->OutlineCamera);
        stages = StorageItemStageController::instance;
        ASSERT_NE(stages, nullptr);

        // The cabinet spans x from -2 to 0 and y from 0 to 2, with its back at z = 1.75. The
        // candle spans x from -1.25 to -0.75, reaches only y = 0.5 and starts at z = 2.25, so the
        // cabinet covers it from the front. The lamp starts at x = 1.25, well to the right of the
        // cabinet. The order of these calls fixes the items' indices: 0, 1 and 2.
        cabinet = Place("Cabinet", ObjectType::Common, {-1.0f, 1.0f, 1.5f}, {2.0f, 2.0f, 0.5f}, engine::Color(0.6f, 0.4f, 0.2f, 1));
        hidden = Place("Candle", ObjectType::Rare, {-1.0f, 0.25f, 2.5f}, {0.5f, 0.5f, 0.5f}, engine::Color(0.9f, 0.9f, 0.3f, 1));
        open = Place("Lamp", ObjectType::Special, {1.5f, 0.25f, 1.5f}, {0.5f, 0.5f, 0.5f}, engine::Color(0.3f, 0.7f, 0.4f, 1));
        ASSERT_NE(StorageManagerGarage::instance, nullptr);
        StorageManagerGarage::instance->CurrentStorage = std::make_shared<StorageUnit>(garage, 0);
        // The door has to be fully open before any test renders, or it could stand in front of the
        // items. The limit makes a door that never finishes fail the set-up instead of hanging it.
        engine::RoutineHandle door = garage->StartRoutine(garage->OpenGarage());
        ASSERT_TRUE(engine.StepUntil([&] { return door.IsDone(); }, 600));
    }
    // The scene manager is reached through a static Get and is not owned by the fixture, so the
    // scene is unloaded here, while the fixture's engine member still exists.
    void TearDown() override { engine::SceneManager::Get().UnloadSceneNow("_03_Garage"); }

    // Builds an item as a root with a scaled child. The root stays at scale one and carries the
    // item components, while the child stretches a shared unit box to the wanted size. The centre
    // is relative to the garage, and the new item goes to the end of the garage's list.
    StorageObject* Place(const char* name, ObjectType type, Vector3 centre, Vector3 size, engine::Color colour)
    {
        // The reference stays valid while later items are added, because a deque does not move its
        // elements when it grows at the end. The item keeps a pointer to this entry.
        StorageObjectSO& so = settings.emplace_back();
        so.NameForChecking = name;
        so.objectType = type;
        static const auto mesh = engine::Mesh::Box(Vector3::one());
        engine::GameObject* root =
            engine::GameObject::Create(name, garage->StorageParentMover->StorageParent->transform());
        root->transform()->SetPosition(garage->transform()->position() + centre);
        engine::GameObject* body = engine::GameObject::Create("body", root->transform());
        body->transform()->SetLocalScale(size);
        body->AddComponent<engine::MeshFilter>(mesh);
        body->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(name, colour));
        auto* item = root->AddComponent<StorageObject>();
        // The setting and the child's renderer are in place before Initialize is called, so the
        // item is complete when it sets itself up.
        item->ObjectSetting = &so;
        item->Initialize(0);
        root->AddComponent<StorageItemClickable>();
        root->SetActive(true);
        garage->StorageObjects.emplace_back(item);
        return item;
    }

    // Frames the measure of the unit takes, or -1 when it runs on past 100.
    int Measure(CalculateVisibilityMode mode)
    {
        measure->visibilityMode = mode;
        engine::RoutineHandle run = measure->StartRoutine(measure->CalculateVisibility());
        for (int frames = 0; frames <= 100; ++frames) {
            if (run.IsDone()) return frames;
            // The flag may be on only inside the routine's own work. If it were still on here, an
            // ordinary frame's outline render would run in the measuring state.
            EXPECT_FALSE(outline->GenerateVisibility) << "only around the measure's own renders";
            for (const auto& item : garage->StorageObjects) EXPECT_TRUE(item->gameObject()->activeSelf());
            engine.Step(1.0 / 60);
        }
        return -1;
    }

    // The outline camera's mask at an item's centre, after an ordinary frame.
    Color32 MaskAt(StorageObject* item)
    {
        engine.Step(1.0 / 60);
        engine::FrameRenderer::RenderFrame();
        engine::Camera& camera = *outline->OutlineCamera;
        const Vector3 p = camera.WorldToScreenPoint(item->GetBounds(false).center);
        // Screen points count y from the bottom and picture rows count from the top, hence the
        // flip: in a picture 50 pixels high, y = 0 is row 49 and y = 49 is row 0.
        return camera.targetTexture()->image().Get(static_cast<int>(p.x), camera.pixelHeight() - 1 - static_cast<int>(p.y));
    }

    engine::Engine engine;
    // A deque and not a vector, since items and box contents hold pointers to its elements while
    // more are added.
    std::deque<StorageObjectSO> settings;
    GamePlayManager* visit = nullptr;
    GarageController* garage = nullptr;
    CalculateVisibilityController* measure = nullptr;
    CameraOutlineController* outline = nullptr;
    StorageItemStageController* stages = nullptr;
    StorageObject *cabinet = nullptr, *hidden = nullptr, *open = nullptr;
};

// Runs both modes over the same three items. They must agree on the visibilities and differ only
// in the frames they take: 2 x 3 + 1 = 7 one by one and 3 + 1 = 4 at once.
TEST_F(VisibilityScene, AnItemBehindACabinetMeasuresHiddenAndOneInTheOpenFullyVisible)
{
    struct Case {
        CalculateVisibilityMode mode;
        int frames;  // 2N + 1 one by one, N + 1 at once, for N = 3
    };
    for (const Case c : {Case{CalculateVisibilityMode::FistStageOneByOne, 7}, Case{CalculateVisibilityMode::FistStageAtOnce, 4}}) {
        // Resetting to -1, which is no valid visibility, keeps the second mode from passing on the
        // results of the first.
        for (const auto& item : garage->StorageObjects) item->RendererVisibility = -1;
        EXPECT_EQ(Measure(c.mode), c.frames) << static_cast<int>(c.mode);
        EXPECT_LE(hidden->RendererVisibility, 0.5f);
        // A fully covered item never measures 0 but 1 / (1 + its pixels). Staying under 0.05
        // therefore needs at least 20 pixels of its own: 1 / 21 is about 0.048, while 19 pixels
        // give exactly 0.05.
        EXPECT_LT(hidden->RendererVisibility, 0.05f) << "nothing of it shows";
        EXPECT_FLOAT_EQ(open->RendererVisibility, 1.0f);
        EXPECT_FLOAT_EQ(cabinet->RendererVisibility, 1.0f);
        ASSERT_EQ(measure->Rectlist.size(), 3u);
        ASSERT_EQ(measure->FullCoveredTexture.size(), 3u);
        ASSERT_EQ(measure->FullObjectVisibleTexture.size(), 3u);
        // Index 1 is the candle, the second item placed. Its lone picture must have a real area,
        // because a rectangle clamped to a single pixel would mean the item was never framed.
        EXPECT_GT(measure->FullObjectVisibleTexture[1].width() * measure->FullObjectVisibleTexture[1].height(), 16)
            << "the hidden item's own picture shows it";
    }
    // The measure leaves every item with its own materials.
    for (const auto& item : garage->StorageObjects)
        EXPECT_EQ(item->myRendererList[0]->sharedMaterials(), item->MaterialsList[0]);
}

// With N = 0 both frame formulas, 2N + 1 and N + 1, come to 1.
TEST_F(VisibilityScene, AnEmptyUnitMeasuresNothingAndEndsAfterOneFrame)
{
    for (auto& item : garage->StorageObjects) engine::GameObject::Destroy(item->gameObject());
    // Destroying the objects does not shorten the garage's list, so the entries are removed too;
    // otherwise the measure would still walk over them.
    garage->StorageObjects.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(Measure(CalculateVisibilityMode::FistStageOneByOne), 1);
    EXPECT_EQ(Measure(CalculateVisibilityMode::FistStageAtOnce), 1);
    EXPECT_TRUE(measure->Rectlist.empty());
}

// Ordinary frames: special red, rare blue, the selected item green, the rest
// black; under the X-ray only the selected item shows, in green, and the
// others go to the masking layer with no material.
TEST_F(VisibilityScene, TheOutlineMaskColoursItemsByKindAndSelection)
{
    const Color32 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    // The lamp is special and nothing covers it, so it shows the plain colour of its kind. The
    // cabinet is common and gives the black that the later checks compare with.
    EXPECT_EQ(MaskAt(open), red);
    EXPECT_EQ(MaskAt(cabinet), Black);
    // Selection wins over kind: the common cabinet turns from black to green. It stays selected
    // until ExitSelection further down.
    cabinet->GetComponent<StorageItemClickable>()->AddOutherOutline();
    EXPECT_EQ(MaskAt(cabinet), green);
    cabinet->gameObject()->SetActive(false);
    EXPECT_EQ(MaskAt(hidden), blue) << "a rare item, once nothing stands in front of it";
    cabinet->gameObject()->SetActive(true);
    // The back of the garage is black too.
    engine::Camera& camera = *outline->OutlineCamera;
    EXPECT_EQ(camera.targetTexture()->image().Get(camera.pixelWidth() / 2, 5), Black);
    // Every renderer has its own materials again after the outline render.
    for (const auto& item : garage->StorageObjects)
        EXPECT_EQ(item->myRendererList[0]->sharedMaterials(), item->MaterialsList[0]);
    // The walls and doors are drawn black in the mask, so this checks that the outline's black
    // material is not left on them for the normal view.
    for (engine::Renderer* r : garage->GarageWallsDoorsParent->GetComponentsInChildren<engine::Renderer>(false))
        EXPECT_NE(r->sharedMaterial(), outline->BlackMaterial);

    stages->ChangeStage(ItemClickableStage::Xray);
    hidden->GetComponent<StorageItemClickable>()->AddOutherOutline();
    // Ends the selection made earlier in this test, so that the candle is the only selected item
    // under the X-ray.
    cabinet->GetComponent<StorageItemClickable>()->ExitSelection();
    EXPECT_EQ(MaskAt(hidden), green) << "the selected item shows through the cabinet";
    EXPECT_EQ(MaskAt(open), Black) << "even a special item stays out of the X-ray mask";
    // The layer is read on the renderer's own object, the child body, and not only on the item's
    // root. Both have to be back on Props once the stage is None again.
    EXPECT_EQ(open->myRendererList[0]->gameObject()->layer(), engine::Layers::NameToLayer(outline->MaskingLayer));
    stages->ChangeStage(ItemClickableStage::None);
    EXPECT_EQ(open->gameObject()->layer(), engine::Layers::NameToLayer("Props"));
    EXPECT_EQ(open->myRendererList[0]->gameObject()->layer(), engine::Layers::NameToLayer("Props"));
    hidden->GetComponent<StorageItemClickable>()->ExitSelection();
    // Outside the X-ray the cabinet hides things again, and being common and unselected it puts
    // black at the candle's pixel.
    EXPECT_EQ(MaskAt(hidden), Black) << "behind the cabinet again";
}

// The rims: drawn just outside the red, green and blue shapes of the mask,
// in their colour, and shown over the 3D view on the screen.
TEST_F(VisibilityScene, TheOutlineEffectDrawsRimsAroundMaskedShapes)
{
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255), clear(0, 0, 0, 0);
    // A single red pixel and a blue pair that touches the right edge, with a rim one pixel wide.
    // The rim takes in diagonal neighbours, so (1, 1) and (3, 3) are red. Pixel (4, 2) touches
    // only blue, as it lies two columns from the red one. Pixels (0, 2) and (6, 4) are two steps
    // away from any shape and stay clear.
    Image mask(7, 5, Black);
    mask.Set(2, 2, red);
    mask.Set(5, 2, blue);
    mask.Set(6, 2, blue);
    Image rims;
    GarageOutlineEffect::DrawOutlines(mask, 1, rims);
    EXPECT_EQ(rims.Get(2, 2), clear) << "the shape itself stays clear";
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 3}, {1, 2}}) EXPECT_EQ(rims.Get(x, y), red) << x << "," << y;
    EXPECT_EQ(rims.Get(4, 2), blue);
    EXPECT_EQ(rims.Get(0, 2), clear) << "beyond the rim";
    EXPECT_EQ(rims.Get(6, 4), clear);

    // In the scene the special item in the open gets a red rim on the screen.
    engine.Step(1.0 / 60);
    engine::FrameRenderer::RenderFrame();
    engine::FrameRenderer::RenderFrame();
    engine::Camera* view = engine::Camera::main();
    ASSERT_NE(view, nullptr);
    const engine::Bounds b = open->GetBounds(false);
    // The left edge of the front face is taken, at the smallest x and z, because perspective would
    // put the back edge at another column.
    const Vector3 left = view->WorldToScreenPoint({b.min().x, b.center.y, b.min().z});
    const Image& frame = engine::Screen::frame();
    int reddish = 0;
    // Looks at 15 pixels in one row, from 12 left of the edge to 2 right of it, since the rim lies
    // outside the shape and its exact column depends on rounding and width.
    for (int dx = -12; dx <= 2; ++dx) {
        const Color32 c = frame.Get(static_cast<int>(left.x) + dx, frame.height() - 1 - static_cast<int>(left.y));
        // The limits leave room for blending with the view behind. The lamp's own colour cannot
        // pass for the rim, as its red is 0.3, about 77 of 255.
        if (c.r > 180 && c.g < 90 && c.b < 90) ++reddish;
    }
    EXPECT_GT(reddish, 0) << "a red rim at the special item's left side";
    EXPECT_TRUE(frame.WritePng(std::string(STORAGE_BINARY_DIR) + "/garage_outlines.png"));
}

// The X-ray over the same unit, with a box of three things added: the box
// and the item behind the cabinet are presented, the item in the open and the
// cabinet are not; game time stands still until the presentation has ended.
class XrayScene : public VisibilityScene {
protected:
    void SetUp() override
    {
        VisibilityScene::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so without this
        // check the lines below would use null pointers.
        if (HasFatalFailure()) return;
        box = Place("Box", ObjectType::_BOX, {0.2f, 0.25f, 1.2f}, {0.5f, 0.5f, 0.5f}, engine::Color(0.7f, 0.55f, 0.35f, 1));
        // The order of the contents decides the order of the box's pictures, and the outline check
        // in the presentation test relies on it.
        for (ObjectType type : {ObjectType::Common, ObjectType::Special, ObjectType::Common}) {
            StorageObjectSO& inside = settings.emplace_back();
            inside.objectType = type;
            box->InsideStorageObject.push_back(&inside);
        }
        visit->tutorial = nullptr;  // no lesson: the skip button shows
        xray = XrayVision::instance;
        ASSERT_NE(xray, nullptr);
        ASSERT_TRUE(xray->SkipButton && xray->XrayObjectsParent && xray->BiddingMenu);
        engine.Step(1.0 / 60);
    }

    // The button is shown and hidden by scaling its parent, so the tests read the parent's scale:
    // 0 is hidden and 1 is fully in.
    engine::Transform* SkipParent() const { return xray->SkipButton->transform()->parent(); }
    int Pictures() const { return static_cast<int>(xray->XrayObjectsParent->childCount()); }

    StorageObject* box = nullptr;
    XrayVision* xray = nullptr;
};

TEST_F(XrayScene, PresentsTheBoxAndTheHiddenItemWithGameTimeStoppedUntilTheEnd)
{
    // Game time is noted before the start and compared exactly at the end. That works because a
    // time scale of 0 adds nothing to it, while the presentation itself must run on without game
    // time.
    const float gameTime = engine::Time::time();
    xray->EnableXrayVision();
    bool slidOut = false, shot = false;
    int frames = 0;
    // The condition doubles as a probe that runs on each frame. The two flags keep what was seen
    // once, since the bar comes back and the pictures are finished by the time the routine ends.
    const bool ended = engine.StepUntil([&] {
        if (!xray->IsRunning()) return true;
        ++frames;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        slidOut = slidOut || xray->BiddingMenu->anchoredPosition().y < -150;
        // The last picture of the last record is the last to pop in, so its full size means that
        // all of them are up. Both lists must be filled once the stage reads Xray, because back()
        // needs a non-empty list.
        if (!shot && stages->itemClickableStage == ItemClickableStage::Xray &&
            xray->ObjectsBehingObjects.back().UIPanels.back()->ParentTransform->localScale().x > 0.99f) {
            shot = true;
            engine::FrameRenderer::RenderFrame();
            EXPECT_TRUE(engine::Screen::frame().WritePng(std::string(STORAGE_BINARY_DIR) + "/xray_presentation.png"));
        }
        return false;
    }, 1200);
    ASSERT_TRUE(ended);
    // 300 frames are five seconds at 60 frames a second, so a presentation that ran through
    // without waiting for its animations would fail here.
    EXPECT_GT(frames, 60 * 5) << "two things presented, each with its animations and pictures";
    EXPECT_TRUE(shot) << "every picture popped in";
    EXPECT_TRUE(slidOut) << "the bidding bar slid away";
    EXPECT_EQ(engine::Time::time(), gameTime) << "no game time passed";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    ASSERT_EQ(xray->ObjectsBehingObjects.size(), 2u) << "the hidden item, then the box whatever shows of it";
    EXPECT_EQ(xray->ObjectsBehingObjects[0].storageObject.get(), hidden);
    EXPECT_EQ(xray->ObjectsBehingObjects[1].storageObject.get(), box);
    EXPECT_EQ(xray->ObjectsBehingObjects[1].UIPanels.size(), 3u) << "one picture per thing in the box";
    // One picture for the candle and three for the things in the box; the box itself gets none.
    EXPECT_EQ(Pictures(), 4);
    // Rare and special things carry the outline copy; the common ones do not.
    const std::vector<bool> outlined = {true, false, true, false};
    int k = 0;
    for (const ObjectBehingObject& record : xray->ObjectsBehingObjects)
        for (const auto& picture : record.UIPanels) {
            EXPECT_EQ(picture->OutlineImage->gameObject()->activeSelf(), outlined[k]) << "picture " << k;
            EXPECT_FLOAT_EQ(picture->ParentTransform->localScale().x, 1.0f);
            ++k;
        }
    EXPECT_EQ(xray->BiddingMenu->anchoredPosition(), engine::Vector2(0, 0)) << "the bar is back";
    EXPECT_EQ(stages->itemClickableStage, ItemClickableStage::None);
    for (const auto& item : garage->StorageObjects)
        EXPECT_EQ(item->gameObject()->layer(), engine::Layers::NameToLayer("Props")) << "no outline is left on";

    // The pictures stay while the auction goes on; the end of the unit shrinks and destroys them.
    engine.StepUntil([] { return false; }, 30);
    // The wait before this has a condition that is never true, so it simply runs out its 30 steps.
    EXPECT_EQ(Pictures(), 4);
    engine::RoutineHandle end = xray->StartRoutine(xray->EndRoutine(false));
    ASSERT_TRUE(engine.StepUntil([&] { return end.IsDone(); }, 300));
    // One more step lets the destroyed pictures leave their parent before they are counted.
    engine.Step(1.0 / 60);
    EXPECT_EQ(Pictures(), 0);
    for (const ObjectBehingObject& record : xray->ObjectsBehingObjects) EXPECT_TRUE(record.UIPanels.empty());
}

// Skips in the middle of the first presentation and expects the same end state as a full run: four
// pictures at full size, the bar back, the stage at None and normal game time.
TEST_F(XrayScene, ASkipShowsEveryPictureAtOnceAndCleansUpThePopups)
{
    xray->EnableXrayVision();
    // Skip once the button has come in, while the first thing is being presented.
    ASSERT_TRUE(engine.StepUntil([&] { return SkipParent()->localScale().x > 0.99f; }, 300));
    engine.Step(1.0 / 60);
    EXPECT_NE(Pictures(), 0);
    engine::Vector2 centre;
    // Only the returned yes or no matters, as a check that the button can be found on the screen.
    // The press below goes straight to the button and does not use the point.
    ASSERT_TRUE(engine::EventSystem::CentreOnScreen(xray->SkipButton->gameObject(), &centre)) << "the skip button shows";
    ASSERT_TRUE(xray->SkipButton->Press());
    // The press drops the skippable part at once, while IsRunning stays true until the closing
    // steps are done. That is why the test waits again before it checks the end state.
    EXPECT_FALSE(xray->SkippableRoutine.valid());
    ASSERT_TRUE(engine.StepUntil([&] { return !xray->IsRunning(); }, 300));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    for (const ObjectBehingObject& record : xray->ObjectsBehingObjects) {
        for (const auto& picture : record.UIPanels) EXPECT_FLOAT_EQ(picture->ParentTransform->localScale().x, 1.0f);
        // The item whose pop the skip cut short rests at its own size.
        if (record.storageObject && record.storageObject->StorageObjectParent) {
            EXPECT_EQ(record.storageObject->StorageObjectParent->transform()->localScale(), engine::Vector3::one());
        }
    }
    EXPECT_EQ(Pictures(), 4);
    EXPECT_FLOAT_EQ(SkipParent()->localScale().x, 0.0f) << "the skip button hid again";
    EXPECT_EQ(xray->BiddingMenu->anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(stages->itemClickableStage, ItemClickableStage::None);
    for (const auto& popup : stages->UnboxingPanels) {
        ASSERT_TRUE(popup);
        auto* panel = popup->GetComponent<UI_UnboxingPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ContentParent->transform()->childCount(), 0u) << "the popup's icons are gone";
        EXPECT_FLOAT_EQ(panel->AnimatablePanel->transform()->localScale().x, 0.0f);
    }
    // The normal end of the unit must also work after a skip and remove the pictures that the skip
    // put up.
    engine::RoutineHandle end = xray->StartRoutine(xray->EndRoutine(false));
    ASSERT_TRUE(engine.StepUntil([&] { return end.IsDone(); }, 300));
    engine.Step(1.0 / 60);
    EXPECT_EQ(Pictures(), 0);
}

// In the power-up lesson: no skip button, and the lesson's step after the
// presentation finds the picture of the lesson's item.
class LessonTutorial : public AuctionTutorial {
public:
    bool CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const override
    {
        return milestone == TutorialProgressGlobal::PowerUpsIntroduction;
    }
    engine::Routine RunIfAvailable(AuctionTutorialStep step) override
    {
        steps.push_back(step);
        // This makes the function a coroutine, as its Routine return type needs, and ends it
        // without a wait.
        co_return;
    }
    std::vector<AuctionTutorialStep> steps;
};

TEST_F(XrayScene, InThePowerUpLessonTheSkipButtonStaysHiddenAndTheLessonItemsPictureIsKept)
{
    // The test keeps its own shared pointer, so it can still read the recorded steps after handing
    // the lesson to the manager.
    auto lesson = std::make_shared<LessonTutorial>();
    visit->tutorial = lesson;
    StorageTutorialLink::XrayTutorialStorageObject = hidden->ObjectSetting;
    xray->EnableXrayVision();
    bool skipShown = false;
    ASSERT_TRUE(engine.StepUntil([&] {
        // The flag stays set once it is true, so even a single frame with the button partly in
        // fails the test.
        skipShown = skipShown || SkipParent()->localScale().x > 0;
        return !xray->IsRunning();
    }, 1200));
    EXPECT_FALSE(skipShown);
    ASSERT_TRUE(xray->Level2XrayBoxedObjectUIPanel);
    // The kept picture is recognised by its setting: it must point to the very entry that was
    // named as the lesson's item, the candle's.
    EXPECT_EQ(xray->Level2XrayBoxedObjectUIPanel->thisObject, hidden->ObjectSetting);
    // Comparing the whole list also rules out further steps and repeats: exactly one is asked for.
    EXPECT_EQ(lesson->steps, std::vector<AuctionTutorialStep>{AuctionTutorialStep::XrayIntroductionPart3});
    // The link is static and points into this fixture's settings, so it is cleared before they are
    // destroyed and the next test starts without it.
    StorageTutorialLink::Reset();
}

} // namespace
