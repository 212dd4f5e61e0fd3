#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/StorageDesignData.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageUnit.h"

namespace {

int DifferentPixels(const engine::Image& a, const engine::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.Get(x, y) == b.Get(x, y))) ++n;
    return n;
}

} // namespace

// The scene as the game builds it, one unit of real items generated in its
// first garage, the door opened, and a picture kept as garage_unit.png in the
// build folder.
TEST(GarageScene, GeneratedUnitStandsInTheGarageAndGoesWithTheScene)
{
    engine::Engine engine;
    engine::AssetLoader::Reset();
    StorageDesignData data;
    ASSERT_TRUE(data.Load()) << data.ErrorReport();
    auto& scenes = engine::SceneManager::Get();
    scenes.Register("_03_Garage", BuildGarageAuctionScene);
    ASSERT_TRUE(scenes.LoadSceneNow("_03_Garage"));
    scenes.SetActiveScene("_03_Garage");
    engine.Step(1.0 / 60);

    StorageManagerGarage* manager = StorageManagerGarage::instance;
    ASSERT_NE(manager, nullptr);
    GarageController* garage = manager->TestingGarage.get();
    ASSERT_NE(garage, nullptr);

    // Furniture on the floor first, smaller things and a box that can go on top.
    std::vector<const StorageObjectSO*> things;
    for (const char* id : {"Cabinet", "Wardrobe", "Books", "Candle", "Cactus", "Buddha", "Bunny", "Basketball",
                           "Acoustic_Guitar", "Canvas", "Bicycle"})
        if (const StorageObjectSO* item = data.FindItem(id)) things.push_back(item);
    const StorageObjectSO* box = data.FindItem("Cardboard_Box_1");
    ASSERT_NE(box, nullptr);
    things.push_back(box);
    std::vector<BoxedObjects> boxes = {BoxedObjects(box, {data.FindItem("Candle"), data.FindItem("Books")})};
    things = manager->OrderStorageObjects(things, OrderObjectsBy::XYVoxelCountStackable);

    engine::RoutineHandle run = manager->StartRoutine(manager->GenerateNewStorageRoutine(garage, things, boxes));
    ASSERT_TRUE(engine.StepUntil([&] { return run.IsDone(); }, 2000));

    ASSERT_GE(garage->StorageObjects.size(), 8u);
    int expected = 0;
    bool stacked = false;
    engine::Transform* parent = garage->StorageParentMover->StorageParent->transform();
    for (const auto& model : garage->StorageObjects) {
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->transform()->IsChildOf(parent));
        EXPECT_NE(model->GetComponent<StorageItemClickable>(), nullptr) << "tappable from the start";
        if (model->ObjectSetting->objectType == ObjectType::_BOX)
            for (const StorageObjectSO* inside : model->InsideStorageObject) expected += inside->price;
        else
            expected += model->ObjectSetting->price;
    }
    for (const VoxelCube& cell : garage->Voxels.cells) stacked = stacked || (cell.StoragePos.Occupied && cell.vector3DPosition.y > 0);
    EXPECT_TRUE(stacked);
    StorageUnit unit(garage, 0);
    EXPECT_EQ(unit.CalculatePriceAndObjects(), expected);
    EXPECT_EQ(engine::AssetLoader::LiveInstanceCount(), static_cast<int>(garage->StorageObjects.size()));

    engine::RoutineHandle open = garage->StartRoutine(garage->OpenGarage());
    ASSERT_TRUE(engine.StepUntil([&] { return open.IsDone(); }, 600));

    engine::Screen::SetSize(540, 960);
    engine::FrameRenderer::RenderFrame();
    const engine::Image withItems = engine::Screen::frame();
    ASSERT_TRUE(withItems.WritePng(std::string(STORAGE_BINARY_DIR) + "/garage_unit.png"));
    for (const auto& model : garage->StorageObjects) model->gameObject()->SetActive(false);
    engine::FrameRenderer::RenderFrame();
    EXPECT_GT(DifferentPixels(withItems, engine::Screen::frame()), 540 * 960 / 50);  // the items show
    for (const auto& model : garage->StorageObjects) model->gameObject()->SetActive(true);

    scenes.UnloadSceneNow("_03_Garage");
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine::AssetLoader::LiveInstanceCount(), 0);
    EXPECT_EQ(StorageManagerGarage::instance, nullptr);
}
