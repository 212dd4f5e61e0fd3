// Collecting a won unit in the garage scene as the game builds it, with the
// persistent hub: items are tapped on the screen as a player taps them.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AssetLoader.h"
#include "engine/render/Screen.h"
#include "engine/platform/Device.h"
#include "game/findings/CollectingItemsManager.h"
#include "game/storage/UI_StorageValuePanel.h"
#include "game/scenes/GameSetup.h"
#include "game/storage/StorageDesignData.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"
#include "tests/support/GameWorld.h"

namespace {

class CollectingItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
        engine::AssetLoader::Reset();
        engine::Screen::SetSize(540, 960);
        engine::Device::SetScreenSize(540, 960);
        world.StartWithHub("_03_Garage");
        world.Step();
        manager = engine::FindObjectOfType<CollectingItemsManager>();
        ASSERT_NE(manager, nullptr);
        garage = StorageManagerGarage::instance->TestingGarage.get();
        ASSERT_NE(garage, nullptr);
    }
    void TearDown() override
    {
        engine::SceneManager::Get().Clear();
        engine::Log::SetQuiet(false);
        engine::Device::Reset();
    }

    // A unit of the named items in the open garage, bought for `paid`.
    std::shared_ptr<StorageUnit> Unit(std::vector<std::string> ids, int paid)
    {
        std::vector<const StorageObjectSO*> things;
        for (const std::string& id : ids) things.push_back(GameItemData().FindItem(id));
        StorageManagerGarage* storage = StorageManagerGarage::instance;
        engine::RoutineHandle fill = storage->StartRoutine(storage->GenerateNewStorageRoutine(garage, things, {}));
        EXPECT_TRUE(world.RunUntil([&] { return fill.IsDone(); }, 60));
        engine::RoutineHandle open = garage->StartRoutine(garage->OpenGarage());
        EXPECT_TRUE(world.RunUntil([&] { return open.IsDone(); }, 10));
        auto unit = std::make_shared<StorageUnit>(garage, 0);
        unit->CalculatePriceAndObjects();
        unit->BoughtPrice = paid;
        storage->CurrentStorage = unit;
        return unit;
    }

    // Collects the unit, tapping an item on the screen every half second while picking.
    std::string Collect(std::shared_ptr<StorageUnit> unit)
    {
        engine::LogCapture log;
        engine::RoutineHandle run = manager->StartRoutine(manager->CollectItems(unit));
        int frame = 0;
        EXPECT_TRUE(world.RunUntil(
            [&] {
                if (++frame % 10 == 0 && manager->ItemStages->itemClickableStage == ItemClickableStage::PickingObject)
                    TapObjectByName("StorageObjectParent");
                if (frame % 10 == 5) TapObjectByName("ValueOkButton");
                return run.IsDone();
            },
            120));
        for (const std::string& line : log.Lines())
            if (line.rfind("Unit collected: ", 0) == 0) return line;
        return "";
    }

    test_support::GameWorld world;
    CollectingItemsManager* manager = nullptr;
    GarageController* garage = nullptr;
};

} // namespace

// Every item tapped away adds its price to the running value; the unit's
// profit is that value minus what was paid, and the panel shows both.
TEST_F(CollectingItems, EveryTappedItemCountsUpTheValueAndTheUnitGivesItsProfit)
{
    std::shared_ptr<StorageUnit> unit = Unit({"Books", "Candle", "Cactus", "Bunny", "Basketball"}, 2000);
    int worth = 0;
    for (const StorageObjectSO* item : unit->StorageOBjects) worth += item->price;
    ASSERT_GT(worth, 0);
    const std::string line = Collect(unit);

    EXPECT_TRUE(garage->StorageObjects.empty());
    EXPECT_EQ(line, engine::Log::Str("Unit collected: value ", worth, ", paid 2000, profit ", worth - 2000));
    EXPECT_EQ(manager->CollectingItemsPanel->EstimatedPriceText->text(), engine::Log::Str("$", worth));
    EXPECT_EQ(manager->CollectingItemsPanel->BougntPriceText->text(), "$2000");
    EXPECT_EQ(manager->UiManager->StorageValuePanel->TextValue->text(),
              UI_StorageValuePanel::MoneyText(worth > 2000 ? 1 : -1, std::to_string(std::abs(worth - 2000))))
        << "the unit's value panel tells the profit";
    EXPECT_EQ(manager->ItemStages->itemClickableStage, ItemClickableStage::None);
    world.Step(2);
    EXPECT_FALSE(manager->CollectingItemsPanel->gameObject()->activeSelf()) << "the panel closes once the unit is empty";
}

// An empty unit switches to picking and back at once and gives minus its
// price; a running value with a fraction is cut before the price is taken.
TEST_F(CollectingItems, AnEmptyUnitGivesMinusItsPriceAndTheValueIsCutToWholeMoney)
{
    std::shared_ptr<StorageUnit> empty = Unit({}, 750);
    EXPECT_EQ(Collect(empty), "Unit collected: value 0, paid 750, profit -750");

    // An item reported from the unboxing view, worth 1234, against 2000 paid.
    std::shared_ptr<StorageUnit> unit = Unit({}, 2000);
    StorageObjectSO item;
    item.price = 1234;
    engine::GameObject* icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon");
    auto* ui = icon->AddComponent<StorageObjectUI>();
    ui->ObjectSettings = &item;
    engine::LogCapture log;
    engine::RoutineHandle run = manager->StartRoutine(manager->CollectItems(unit));
    manager->RemoveCurrentItemUI(ui);
    manager->StartingPrice += 0.75f;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            TapObjectByName("ValueOkButton");
            return run.IsDone();
        },
        20));
    bool found = false;
    for (const std::string& line : log.Lines()) found = found || line == "Unit collected: value 1234, paid 2000, profit -766";
    EXPECT_TRUE(found);
    EXPECT_EQ(manager->UiManager->StorageValuePanel->TextValue->text(), "-$766");
}
