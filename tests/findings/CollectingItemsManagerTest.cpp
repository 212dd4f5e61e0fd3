// Collecting a won unit in the garage scene as the game builds it, with the
// persistent hub: items are tapped on the screen as a player taps them.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AssetLoader.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/platform/Device.h"
#include "game/auction/GamePlayManager.h"
#include "game/findings/CollectingItemsManager.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/UI_StorageValuePanel.h"
#include "game/storage/UI_UnboxingPanel.h"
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

    // A unit of the named items in the open garage (or another of the row), bought for `paid`.
    std::shared_ptr<StorageUnit> Unit(std::vector<std::string> ids, int paid, GarageController* in = nullptr)
    {
        GarageController* garage = in ? in : this->garage;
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
    manager->CollectingItemsPanel->gameObject()->SetActive(false);
    manager->CollectingItemsPanel->gameObject()->SetActive(true);
    EXPECT_EQ(manager->CollectingItemsPanel->EstimatedPriceText->text(), "$0") << "money before it counts";
    EXPECT_EQ(manager->CollectingItemsPanel->BougntPriceText->text(), "$0");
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

// A wide screen shows the next garage at its edge. While one unit is collected, a tap on the
// neighbour's item does nothing, and an unboxing icon tapped between two units is not used up.
TEST_F(CollectingItems, OnlyTheCollectedUnitsItemsTakeTapsAndAnEarlyIconTapIsNotLost)
{
    auto* visit = engine::FindObjectOfType<GamePlayManager>();
    ASSERT_TRUE(visit && visit->Garages);
    const int next = visit->Garages->GenerateNextGarage();
    GarageController* neighbour = visit->Garages->Controller(next);
    ASSERT_NE(neighbour, nullptr);
    std::shared_ptr<StorageUnit> other = Unit({"Bunny"}, 100, neighbour);
    std::shared_ptr<StorageUnit> unit = Unit({"Cactus"}, 100);
    ASSERT_EQ(neighbour->StorageObjects.size(), 1u);
    StorageObject* theirs = neighbour->StorageObjects.front().get();

    engine::RoutineHandle run = manager->StartRoutine(manager->CollectItems(unit));
    ASSERT_TRUE(world.RunUntil([&] { return manager->ItemStages->itemClickableStage == ItemClickableStage::PickingObject; }, 20));
    theirs->GetComponent<StorageItemClickable>()->OnTap();
    world.Step(1.0);
    EXPECT_FALSE(theirs->GetComponent<StorageItemClickable>()->Clicked);
    EXPECT_NE(theirs->transform()->localScale().x, 0.0f) << "the neighbour's item stays where it is";
    EXPECT_EQ(manager->StartingPrice, 0.0f) << "and adds nothing to this unit";
    ASSERT_TRUE(world.RunUntil(
        [&] {
            TapObjectByName("StorageObjectParent");
            TapObjectByName("ValueOkButton");
            return run.IsDone();
        },
        60));
    EXPECT_EQ(neighbour->StorageObjects.size(), 1u);

    // An icon tapped while no unit is being collected can still be taken afterwards.
    StorageObjectSO item;
    item.price = 5;
    engine::GameObject* icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon");
    icon->AddComponent<StorageObjectUI>()->ObjectSettings = &item;
    auto* tap = icon->AddComponent<StorageItemClickableUI>();
    const float collected = manager->StartingPrice;
    tap->OnTap();
    EXPECT_EQ(manager->StartingPrice, collected);
    manager->ItemStages->ChangeStage(ItemClickableStage::PickingObject);
    tap->OnTap();
    world.Step(2.0);
    EXPECT_TRUE(icon->GetComponent<StorageObjectUI>()->Removed);
    EXPECT_EQ(manager->StartingPrice, collected + 5);
    (void)other;
}

// A box opened at the screen's edge opens its popup whole on the screen, where its icons can be taken.
TEST_F(CollectingItems, AnUnboxingPopupOpensWithinTheScreen)
{
    StorageItemStageController* stages = manager->ItemStages.get();
    StorageObjectSO item;
    item.price = 5;
    for (const engine::Vector3 at : {engine::Vector3(-120, 500, 0), engine::Vector3(600, 990, 0), engine::Vector3(270, 480, 0)}) {
        engine::GameObject* copy = engine::GameObject::Instantiate(stages->UnboxingPrefab, stages->UnboxingParent->transform());
        auto* popup = copy->GetComponent<UI_UnboxingPanel>();
        ASSERT_NE(popup, nullptr);
        copy->transform()->SetPosition(at);
        popup->ClearParentAndReset();
        stages->StartRoutine(popup->ShowPanelRoutine({&item}, false, false));
        world.Step(1.0);
        const engine::Rect body = dynamic_cast<engine::RectTransform*>(popup->AnimatablePanel->transform())->worldRect();
        EXPECT_GE(body.xMin(), 0.0f) << at.x;
        EXPECT_LE(body.xMax(), 540.0f) << at.x;
        EXPECT_GE(body.yMin(), 0.0f) << at.y;
        EXPECT_LE(body.yMax(), 960.0f) << at.y;
        if (at.x == 270) {
            EXPECT_EQ(copy->transform()->position().x, 270.0f) << "a popup that fits stays where it opened";
        }
    }
}

// An item taken from an opened box shows its name and price where its icon
// was on the screen, not in a corner of the screen.
TEST_F(CollectingItems, AnItemTakenFromABoxShowsItsPriceAtItsIcon)
{
    StorageItemStageController* stages = manager->ItemStages.get();
    StorageObjectSO item;
    item.price = 75;
    engine::GameObject* copy = engine::GameObject::Instantiate(stages->UnboxingPrefab, stages->UnboxingParent->transform());
    auto* popup = copy->GetComponent<UI_UnboxingPanel>();
    ASSERT_NE(popup, nullptr);
    copy->transform()->SetPosition(engine::Vector3(330, 620, 0));
    popup->ClearParentAndReset();
    stages->StartRoutine(popup->ShowPanelRoutine({&item}, false, false));
    world.Step(20);
    stages->ChangeStage(ItemClickableStage::PickingObject);
    auto* icon = copy->GetComponentInChildren<StorageObjectUI>();
    ASSERT_NE(icon, nullptr);
    engine::Vector2 iconAt;
    ASSERT_TRUE(engine::EventSystem::CentreOnScreen(icon->gameObject(), &iconAt));
    const size_t before = stages->QuessingParent->childCount();
    ASSERT_TRUE(TapObjectByName("UnboxingIcon"));
    world.Step(20);
    ASSERT_GT(stages->QuessingParent->childCount(), before) << "the label and its coins appear";
    engine::Vector2 labelAt;
    ASSERT_TRUE(engine::EventSystem::CentreOnScreen(stages->QuessingParent->GetChild(before)->gameObject(), &labelAt));
    EXPECT_NEAR(labelAt.x, iconAt.x, 40.0f);
    EXPECT_NEAR(labelAt.y, iconAt.y, 120.0f);  // it floats up from the icon
}
