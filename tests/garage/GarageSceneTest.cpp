/*
 * Builds the whole garage scene as the game does and checks what a player would see and tap in it.
 * The fixture tests fill the first garage through the storage manager, open its door and compare
 * rendered frames, bounds and prices. The layout tests load the scene at chosen screen sizes,
 * force panels and buttons to their shown state and ask the event system what can be tapped.
 * Scene, asset loader and screen are shared by all tests, so each one resets the loader before
 * loading and unloads the scene at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "tests/engine/ui/ReadableLayout.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/bidding/UI_OpponentsPanel.h"
#include "game/garage/UI_BiddingPanel.h"
#include "game/garage/UI_Person.h"
#include "game/result/UI_Manager_Garage.h"
#include "game/result/UI_ResultPanel.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/bidding/UI_Prebidding.h"
#include "game/result/UI_GeneralUI.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/StorageDesignData.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"
#include "game/storage/StorageUnit.h"

namespace {

// Counts the pixels that differ at all, with no tolerance. It walks the size of the first image,
// so the second must be at least as large.
int DifferentPixels(const engine::Image& a, const engine::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.Get(x, y) == b.Get(x, y))) ++n;
    return n;
}

// The scene as the game builds it, with its generation manager and first garage.
class GarageScene : public ::testing::Test {
protected:
    // The order matters: the scene is registered before it is loaded, and the manager's instance
    // is read only after the scene has been loaded and stepped. A fatal failure in SetUp makes the
    // test framework skip the test body, so tests can use both pointers unchecked.
    void SetUp() override
    {
        engine::AssetLoader::Reset();
        ASSERT_TRUE(data.Load()) << data.ErrorReport();
        auto& scenes = engine::SceneManager::Get();
        scenes.Register("_03_Garage", BuildGarageAuctionScene);
        ASSERT_TRUE(scenes.LoadSceneNow("_03_Garage"));
        scenes.SetActiveScene("_03_Garage");
        engine.Step(1.0 / 60);
        manager = StorageManagerGarage::instance;
        ASSERT_NE(manager, nullptr);
        garage = manager->TestingGarage.get();
        ASSERT_NE(garage, nullptr);
    }

    // Declared first, the engine is built before the other members and destroyed after them.
    engine::Engine engine;
    StorageDesignData data;
    // Both pointers are borrowed from the loaded scene and must not be followed once a test has
    // unloaded it.
    StorageManagerGarage* manager = nullptr;
    GarageController* garage = nullptr;
};

} // namespace

// One unit of real items generated in the scene's first garage, the door
// opened, and a picture kept as garage_unit.png in the build folder.
TEST_F(GarageScene, GeneratedUnitStandsInTheGarageAndGoesWithTheScene)
{
    auto& scenes = engine::SceneManager::Get();

    // Furniture on the floor first, smaller things and a box that can go on top.
    std::vector<const StorageObjectSO*> things;
    // An id the data does not know is left out here, so this list may be shorter than the names
    // given. The box below is required, because the boxed contents depend on it.
    for (const char* id : {"Cabinet", "Wardrobe", "Books", "Candle", "Cactus", "Buddha", "Bunny", "Basketball",
                           "Acoustic_Guitar", "Canvas", "Bicycle"})
        if (const StorageObjectSO* item = data.FindItem(id)) things.push_back(item);
    const StorageObjectSO* box = data.FindItem("Cardboard_Box_1");
    ASSERT_NE(box, nullptr);
    things.push_back(box);
    std::vector<BoxedObjects> boxes = {BoxedObjects(box, {data.FindItem("Candle"), data.FindItem("Books")})};
    // Items are placed in list order, so the sort has to come before the generation.
    things = manager->OrderStorageObjects(things, OrderObjectsBy::XYVoxelCountStackable);

    engine::RoutineHandle run = manager->StartRoutine(manager->GenerateNewStorageRoutine(garage, things, boxes));
    ASSERT_TRUE(engine.StepUntil([&] { return run.IsDone(); }, 2000));

    // Up to twelve things are offered and not all of them need to find a place; eight are enough
    // for the checks that follow.
    ASSERT_GE(garage->StorageObjects.size(), 8u);
    int expected = 0;
    bool stacked = false;
    engine::Transform* parent = garage->StorageParentMover->StorageParent->transform();
    for (const auto& model : garage->StorageObjects) {
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->transform()->IsChildOf(parent));
        EXPECT_NE(model->GetComponent<StorageItemClickable>(), nullptr) << "tappable from the start";
        // A box counts for the prices of what lies inside it and not for its own: one holding a
        // candle and books adds those two prices. Every other item adds its own price, and
        // CalculatePriceAndObjects has to reach the same sum.
        if (model->ObjectSetting->objectType == ObjectType::_BOX)
            for (const StorageObjectSO* inside : model->InsideStorageObject) expected += inside->price;
        else
            expected += model->ObjectSetting->price;
    }
    // An occupied cell above height 0 means that something fills space higher than the lowest
    // layer of cells.
    for (const VoxelCube& cell : garage->Voxels.cells) stacked = stacked || (cell.StoragePos.Occupied && cell.vector3DPosition.y > 0);
    EXPECT_TRUE(stacked);
    StorageUnit unit(garage, 0);
    EXPECT_EQ(unit.CalculatePriceAndObjects(), expected);
    // One live instance for each placed object: neither the contents of a box nor the garage
    // itself adds to the count.
    EXPECT_EQ(engine::AssetLoader::LiveInstanceCount(), static_cast<int>(garage->StorageObjects.size()));

    // The door has to be up before the picture is taken, or it would hide the items being
    // compared.
    engine::RoutineHandle open = garage->StartRoutine(garage->OpenGarage());
    ASSERT_TRUE(engine.StepUntil([&] { return open.IsDone(); }, 600));

    engine::Screen::SetSize(540, 960);
    engine::FrameRenderer::RenderFrame();
    // Kept as an image of its own, because the next RenderFrame replaces the screen's frame.
    const engine::Image withItems = engine::Screen::frame();
    ASSERT_TRUE(withItems.WritePng(std::string(STORAGE_BINARY_DIR) + "/garage_unit.png"));
    uitest::ExpectReadableLayout("garage_unit");
    for (const auto& model : garage->StorageObjects) model->gameObject()->SetActive(false);
    engine::FrameRenderer::RenderFrame();
    // The threshold is 518400 / 50 = 10368 pixels, about 2 % of the screen, so a few stray pixels
    // do not pass for visible items.
    EXPECT_GT(DifferentPixels(withItems, engine::Screen::frame()), 540 * 960 / 50);  // the items show
    for (const auto& model : garage->StorageObjects) model->gameObject()->SetActive(true);

    scenes.UnloadSceneNow("_03_Garage");
    // The counts are read one step after unloading. From here on the fixture's manager and garage
    // pointers lead nowhere.
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine::AssetLoader::LiveInstanceCount(), 0);
    EXPECT_EQ(StorageManagerGarage::instance, nullptr);
}

// Each placed item stands on a soft dark patch that darkens the floor just in
// front of it, lies at the item's feet (on the floor or on its supporter) and
// goes when the item goes.
TEST_F(GarageScene, EveryPlacedItemStandsOnItsOwnContactShadow)
{

    std::vector<const StorageObjectSO*> things;
    // Here a missing id is a failure, unlike in the test above, because the stacking check depends
    // on these particular items.
    for (const char* id : {"Wardrobe", "Storage_Crate", "Cardboard_Box", "Chair", "Tv"}) {
        const StorageObjectSO* item = data.FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        things.push_back(item);
    }
    things = manager->OrderStorageObjects(things, OrderObjectsBy::XYVoxelCountStackable);
    engine::RoutineHandle run = manager->StartRoutine(manager->GenerateNewStorageRoutine(garage, things, {}));
    ASSERT_TRUE(engine.StepUntil([&] { return run.IsDone(); }, 2000));
    engine::RoutineHandle open = garage->StartRoutine(garage->OpenGarage());
    ASSERT_TRUE(engine.StepUntil([&] { return open.IsDone(); }, 600));
    // All five have to be placed; the checks by index further down rely on it.
    ASSERT_EQ(garage->StorageObjects.size(), things.size());

    std::vector<engine::MeshRenderer*> patches;
    bool onTop = false;
    for (const auto& model : garage->StorageObjects) {
        ASSERT_TRUE(model && model->StorageObjectParent);
        // The patch is looked up under the item's StorageObjectParent and not under the item,
        // which is why it can still be read after the item has been hidden or destroyed.
        auto* shadow = model->StorageObjectParent->gameObject()->GetComponentInChildren<engine::ContactShadow>(true);
        ASSERT_NE(shadow, nullptr) << model->ObjectSetting->NameForChecking;
        auto* patch = shadow->gameObject()->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(patch && patch->isActiveAndEnabled());
        const engine::Bounds item = model->GetBounds(false), under = patch->bounds();
        // The patch lies at the item's lowest point, centred under it and at least as wide and
        // deep. The height gets a looser tolerance than the centre, 0.02 against 0.01, which
        // leaves room for a small lift off the surface.
        EXPECT_NEAR(under.center.y, item.min().y, 0.02f) << model->ObjectSetting->NameForChecking;
        EXPECT_NEAR(under.center.x, item.center.x, 0.01f);
        EXPECT_NEAR(under.center.z, item.center.z, 0.01f);
        EXPECT_GE(under.size().x, item.size().x - 0.01f);
        EXPECT_GE(under.size().z, item.size().z - 0.01f);
        onTop = onTop || item.min().y > 0.1f;
        // Filled in the order of StorageObjects, so patches[i] belongs to item i.
        patches.push_back(patch);
    }
    EXPECT_TRUE(onTop);  // the crate carries the small box: its patch lies on the crate

    // The floor just in front of each item on the floor is darker with the patches than without.
    engine::Screen::SetSize(540, 960);
    engine::FrameRenderer::RenderFrame();
    const engine::Image shaded = engine::Screen::frame();
    // Only the patches are switched off between the two pictures; camera, items and light stay as
    // they are, so any difference comes from the patches.
    for (auto* patch : patches) patch->SetEnabled(false);
    engine::FrameRenderer::RenderFrame();
    const engine::Image plain = engine::Screen::frame();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int darker = 0, floorItems = 0;
    for (const auto& model : garage->StorageObjects) {
        const engine::Bounds item = model->GetBounds(false);
        // An item resting on another is passed over, since the point sampled below lies on the
        // floor at height 0.
        if (item.min().y > 0.1f) continue;
        ++floorItems;
        // A point on the floor 0.04 in front of the item's near face, where the patch reaches out
        // from under it.
        const engine::Vector3 front = camera->WorldToScreenPoint({item.center.x, 0.0f, item.min().z - 0.04f});
        // Screen points count upwards from the bottom while image rows count down from the top.
        // With a height of 960, a point at y = 100.5 falls in row 960 - 1 - 100 = 859.
        const int x = static_cast<int>(front.x), y = shaded.height() - 1 - static_cast<int>(front.y);
        const engine::Color32 a = shaded.Get(x, y), b = plain.Get(x, y);
        // The three channels together must be more than 30 lower: where the plain floor sums to
        // 300, the shaded one must be at most 269. Smaller differences do not count as a shadow.
        if (a.r + a.g + a.b + 30 < b.r + b.g + b.b) ++darker;
    }
    EXPECT_GT(floorItems, 0);
    EXPECT_EQ(darker, floorItems);
    // Switched on again, so that a disabled patch below is the result of its item going away and
    // not a leftover of the comparison.
    for (auto* patch : patches) patch->SetEnabled(true);

    // Hidden while its item is away, and for good once the item is destroyed.
    engine::GameObject* away = garage->StorageObjects[0]->gameObject();
    away->SetActive(false);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(patches[0]->enabled());
    away->SetActive(true);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(patches[0]->enabled());
    engine::GameObject::Destroy(garage->StorageObjects[1]->gameObject());
    // Destroying is given two steps where hiding needed one, so the patch has a further frame to
    // notice that its item is gone.
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(patches[1]->enabled());
    engine::SceneManager::Get().UnloadSceneNow("_03_Garage");
}

// Whatever the garage's screens show at one time, each button shown can be tapped at its
// centre: nothing else that takes taps lies over it. The pre-bidding shows its Skip with
// the unit badge and the money; the auction shows the button bar with them.
// The garage scene loaded and woken on a screen of w x h pixels.
static bool LoadGarageOn(engine::Engine& engine, int w, int h)
{
    // The screen size is set before the scene is loaded, so the interface is laid out for it from
    // the start. False means that the scene could not be loaded; callers must stop then, and on
    // success they have to unload it themselves.
    engine::AssetLoader::Reset();
    engine::Screen::SetSize(w, h);
    auto& scenes = engine::SceneManager::Get();
    scenes.Register("_03_Garage", BuildGarageAuctionScene);
    if (!scenes.LoadSceneNow("_03_Garage")) return false;
    scenes.SetActiveScene("_03_Garage");
    engine.Step(1.0 / 60);
    return true;
}

TEST(GarageScreensLayout, EveryButtonShownTogetherCanBeTappedAtItsCentre)
{
    engine::Engine engine;
    ASSERT_TRUE(LoadGarageOn(engine, 540, 960));
    auto& scenes = engine::SceneManager::Get();

    auto* pre = engine::FindObjectOfType<UI_Prebidding>();
    auto* hud = engine::FindObjectOfType<UI_GeneralUI>();
    auto* bar = engine::FindObjectOfType<UI_BiddingPanel>();
    ASSERT_TRUE(pre && hud && bar && pre->SkipButtonParrent && hud->StorageIndexPanel);
    // The display and the unit badge are put into their shown state by hand, so the check does not
    // depend on how far an opening animation has run.
    hud->PartialMainUICanvasGroup->SetAlpha(1);
    hud->StorageIndexPanel->PanelRect->SetLocalScale(engine::Vector3::one());

    // The two moments are exclusive: the Skip button shows in the first, the bidding buttons in
    // the second. Checking them together would report overlaps that never appear on screen.
    struct Moment { const char* name; bool skip, buttons; };
    for (const Moment m : {Moment{"pre-bidding", true, false}, Moment{"auction", false, true}}) {
        // Scale 0 stands for hidden, and CentreOnScreen then returns false for the button, so the
        // loop below skips it.
        pre->SkipButtonParrent->SetLocalScale(engine::Vector3::one() * (m.skip ? 1.0f : 0.0f));
        for (const auto& b : bar->ButtonList) b->SetLocalScale(engine::Vector3::one() * (m.buttons ? 1.0f : 0.0f));
        engine.Step(1.0 / 60);
        int shown = 0;
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
            engine::Vector2 centre;
            if (!engine::EventSystem::CentreOnScreen(button->gameObject(), &centre)) continue;  // hidden
            ++shown;
            EXPECT_TRUE(engine::EventSystem::Get().CanTap(button->gameObject()))
                << m.name << ": " << button->gameObject()->name << " is covered at its centre";
        }
        // Without a lower bound the loop would also pass with no button on screen. The auction
        // needs at least five, the pre-bidding at least its Skip.
        EXPECT_GE(shown, m.skip ? 1 : 5) << m.name;
    }
    scenes.UnloadSceneNow("_03_Garage");
    engine.Step(1.0 / 60);
}

// The pause button and what the garage's screens show near it, on each screen
// shape: the seats' cards lie clear of it, and the opponents' introduction and
// the result screen, opened, lie over it with their whole body (not a corner).
TEST(GarageScreensLayout, ThePauseButtonLiesClearOfTheSeatsAndUnderTheFullPanels)
{
    struct Box {
        float x0, y0, x1, y1;
        // The comparisons are strict, so boxes that merely share an edge do not meet: 0 to 10 and
        // 10 to 20 are clear of each other. Holds does allow equal edges.
        bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        bool Holds(const Box& o) const { return x0 <= o.x0 && o.x1 <= x1 && y0 <= o.y0 && o.y1 <= y1; }
    };
    auto box = [](engine::RectTransform* rect) {
        // Corners 0 and 2 lie diagonally opposite; taking the smaller and larger of each
        // coordinate gives an ordered box whichever corner comes first.
        const auto c = rect->worldCorners();
        return Box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
    };
    // Three upright shapes and one lying on its side. Each gets an engine and a freshly loaded
    // scene, so nothing opened or scaled on one size carries over to the next.
    for (const auto& [w, h] : {std::pair{540, 960}, {540, 1170}, {640, 960}, {960, 540}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        engine::Engine engine;
        ASSERT_TRUE(LoadGarageOn(engine, w, h)) << size;
        auto& scenes = engine::SceneManager::Get();
        auto* hub = engine::FindObjectOfType<UI_Manager_Garage>();
        UI_OpponentsPanel* intro = hub ? hub->OpponentsPanel.get() : nullptr;
        UI_ResultPanel* result = hub ? hub->resultPanel.get() : nullptr;
        ASSERT_TRUE(hub && hub->PauseButton && intro && intro->PanelParent && result && result->OpenablePanel);
        auto* pause = dynamic_cast<engine::RectTransform*>(hub->PauseButton->transform());
        ASSERT_TRUE(pause);

        auto persons = engine::FindObjectsOfType<UI_Person>();
        ASSERT_EQ(persons.size(), 4u) << size;
        for (UI_Person* person : persons) {
            // Card and bubble are brought to full size and the layout is updated before measuring;
            // at a smaller scale an overlap could go unnoticed. They stay shown for the rest of
            // this size.
            person->ParentRect->SetLocalScale(engine::Vector3::one());
            person->myTextBubble->BubbleTextParent->SetLocalScale(engine::Vector3::one());
            engine::UiSystem::Get().UpdateLayout();
            EXPECT_FALSE(box(pause).Meets(box(person->ParentRect.get()))) << size << ": a seat lies across the pause button";
            EXPECT_FALSE(box(pause).Meets(box(person->myTextBubble->BubbleTextParent.get())))
                << size << ": a bubble lies across the pause button";
        }
        // The display's counters that show over the garage with it.
        auto* hud = engine::FindObjectOfType<UI_GeneralUI>();
        ASSERT_TRUE(hud && hud->diamondsCanvasGroup && hud->LevelUpCanvasGroup);
        for (engine::CanvasGroup* group : {hud->diamondsCanvasGroup.get(), hud->LevelUpCanvasGroup.get()}) {
            auto* rect = dynamic_cast<engine::RectTransform*>(group->transform());
            ASSERT_TRUE(rect);
            EXPECT_FALSE(box(pause).Meets(box(rect))) << size << ": " << group->gameObject()->name << " lies across the pause button";
        }
        // With no panel open the button must take taps. This is the baseline for the opposite
        // check made under each panel.
        EXPECT_TRUE(engine::EventSystem::Get().CanTap(pause->gameObject())) << size;

        // The panel is the object switched on and off; the body is the rectangle inside it that is
        // measured against the button.
        struct Cover {
            const char* name;
            engine::GameObject* panel;
            engine::RectTransform* body;
        };
        for (const Cover& c : {Cover{"the opponents' introduction", intro->gameObject(), intro->PanelParent.get()},
                               Cover{"the result screen", result->gameObject(), result->OpenablePanel->PanelRect.get()}}) {
            c.panel->SetActive(true);
            // Runs from the body up to and including the panel, stopping at the panel's parent. A
            // scale of 0 at any level between them would shrink the body to nothing, so each one
            // is set to full size.
            for (engine::Transform* t = c.body; t && t != c.panel->transform()->parent(); t = t->parent())
                t->SetLocalScale(engine::Vector3::one());
            if (auto* group = c.panel->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
            engine::UiSystem::Get().UpdateLayout();
            const Box body = box(c.body), button = box(pause);
            // A panel that leaves the button clear has nothing to prove. One that touches it must
            // contain it completely and take the taps at its centre.
            if (body.Meets(button)) {
                EXPECT_TRUE(body.Holds(button)) << size << ": the pause button sticks out of " << c.name;
                EXPECT_FALSE(engine::EventSystem::Get().CanTap(pause->gameObject()))
                    << size << ": the pause button is drawn over " << c.name;
            }
            // Closed again before the next panel is tried, or this one could be what covers the
            // button then.
            c.panel->SetActive(false);
        }
        scenes.UnloadSceneNow("_03_Garage");
        engine.Step(1.0 / 60);
    }
}
