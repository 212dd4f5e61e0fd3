/*
 * Opens the pawnshop's inventory and notice panels in a running game and checks what they show and
 * which cells take a tap. Each test fills the saved shop data first, opens a panel through the
 * spawner or the inventory counter, runs the game for 1.5 s and then looks up the live panel. The
 * hub has to exist before items are looked up, because they come from the running scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/storage/CitiesSO.h"
#include "game/pawnshop/InventoryController.h"
#include "game/pawnshop/PawnShopPanels.h"
#include "game/storage/StorageDesignData.h"
#include "game/city/CityGarageConnector.h"
#include "game/storage/ItemsDistributionManager.h"
#include "tests/counters/CounterHub.h"

namespace {

// Adds access to the saved shop data and to live panels on top of the counter tests' hub.
struct PanelsHub : CounterHub {
    PawnShopData& shop() { return *saves->LastSavedData.pawnShopData; }
    template <typename T>
    T* Opened()
    {
        // Returns the first live panel of the type or null, so an earlier one has to be closed
        // before the next is looked up.
        std::vector<T*> open = Live<T>();
        return open.empty() ? nullptr : open.front();
    }
    // Asks the event system instead of reading a flag on the cell, so the answer is the one a real
    // tap would get.
    static bool Tappable(UI_FindingsItem* cell) { return engine::EventSystem::Get().CanTap(cell->gameObject()); }
};

// The n-th item the running game knows by id.
const StorageObjectSO* Item(int n)
{
    // The index is a position in the list, not an item id, and is not checked against the list's
    // size.
    return PernamentScene::instance->itemDistributMgr->AllStorageObjects[static_cast<size_t>(n)];
}

} // namespace

// From the counter the inventory only shows; to pick an item for a sell slot
// only the filled places take a tap, and a pick closes the panel with the item chosen.
TEST(UI_Panel_PawnShopInventory, ShowsOrLetsPickTheStoredItems)
{
    for (PawnShopInventoryType type : {PawnShopInventoryType::Showing, PawnShopInventoryType::Picking}) {
        const bool picking = type == PawnShopInventoryType::Picking;
        SCOPED_TRACE(picking ? "picking" : "showing");
        PanelsHub h;
        // Fills places 0 to 2 with the items at positions 10 to 12 and leaves the other four as
        // the new game has them.
        for (int i = 0; i < 3; ++i) h.shop().InventoryItems[static_cast<size_t>(i)].ItemID = Item(10 + i)->ObjectID;
        if (picking) {
            // Set before the panel is created, so that it opens in picking mode.
            h.hub->pawnShopmanager->InventoryOpenType = type;
            h.spawner->StartRoutine(h.spawner->CreatePanel(GenericPanelType::PawnShopInventory));
        } else {
            auto* counter = MakeDisplay<InventoryController>("Inventory");
            counter->BuyMoreButton = engine::GameObject::CreateWith<engine::RectTransform>("More", counter->transform())
                                         ->AddComponent<engine::Button>();
            // The button is attached after the counter was created, so the counter is switched off
            // and on to go through enabling again with the button in place before the click.
            counter->gameObject()->SetActive(false);
            counter->gameObject()->SetActive(true);
            counter->BuyMoreButton->onClick.Invoke();
        }
        h.Run(1.5);
        auto* panel = h.Opened<UI_Panel_PawnShopInventory>();
        ASSERT_NE(panel, nullptr);
        // Free places get a cell too, so there are seven however many items are stored.
        ASSERT_EQ(panel->UIFindingsList.size(), 7u);
        EXPECT_EQ(panel->HeaderText_L->thisText->text(), picking ? "Pick an item to sell" : "Inventory");
        for (size_t i = 0; i < 7; ++i) {
            UI_FindingsItem* cell = panel->UIFindingsList[i].get();
            EXPECT_EQ(cell->CurrentStorageObject, i < 3 ? Item(10 + static_cast<int>(i)) : nullptr) << i;
            // While showing, no cell takes a tap; while picking, just cells 0 to 2 do.
            EXPECT_EQ(PanelsHub::Tappable(cell), picking && i < 3) << i;
        }
        if (!picking) continue;
        // Cell 2 holds the item at position 12, which the manager must then report as selected.
        ASSERT_TRUE(engine::EventSystem::Get().TapObject(panel->UIFindingsList[2]->gameObject()));
        h.Run(1.5);
        EXPECT_EQ(h.hub->pawnShopmanager->SelectedStorageObject, Item(12));
        EXPECT_EQ(h.Opened<UI_Panel_PawnShopInventory>(), nullptr);
    }
}

// A stored id the game does not know keeps its place with a placeholder and a log line.
TEST(UI_Panel_PawnShopInventory, AnUnknownStoredItemShowsAPlaceholder)
{
    PanelsHub h;
    h.shop().InventoryItems[0].ItemID = 1998;
    // Makes sure the id really is unknown; otherwise the test would check an ordinary item.
    ASSERT_EQ(h.hub->itemDistributMgr->GetObjectFromID(1998), nullptr);
    engine::LogCapture log;
    h.spawner->StartRoutine(h.spawner->CreatePanel(GenericPanelType::PawnShopInventory));
    h.Run(1.5);
    auto* panel = h.Opened<UI_Panel_PawnShopInventory>();
    ASSERT_NE(panel, nullptr);
    UI_FindingsItem* cell = panel->UIFindingsList[0].get();
    EXPECT_TRUE(cell->ObjectImage->gameObject()->activeSelf());
    EXPECT_EQ(cell->ObjectPriceText->text(), "?");
    bool logged = false;
    // Searches all captured lines, since opening the panel may log other things too.
    for (const std::string& line : log.Lines()) logged = logged || line.find("item id 1998") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The pawning notice tells the level the Pawn side opens at; the shop notice
// names the first city's first character and shows his picture.
TEST(UI_Panel_PawnShopNotAvailable, TellsWhatOpensTheShopOrItsPawnSide)
{
    PanelsHub h;
    h.spawner->StartRoutine(h.spawner->CreatePanel(GenericPanelType::PawnShopNotAvailable,
                                                   std::make_shared<PawnshowNotAwailableData>(PawnshowNotAwailableEnum::PawningDisabled)));
    h.Run(1.5);
    auto* pawning = h.Opened<UI_Panel_PawnShopNotAvailable>();
    ASSERT_NE(pawning, nullptr);
    EXPECT_EQ(pawning->LevelUpText->text(), "3");
    // Both notices share one panel with two content objects, and the data passed in decides which
    // of them is active.
    EXPECT_TRUE(pawning->PawningDisabled->activeSelf());
    EXPECT_FALSE(pawning->PawnshopDisabled->activeSelf());
    EXPECT_EQ(pawning->Header_L->thisText->text(), "Pawning");
    // The first notice has to be gone before the second opens, or Opened could return the old
    // panel.
    pawning->ClearPanelRoutine();
    h.Run(1.5);

    // The cities as the map's connector holds them, sorted by index.
    if (h.hub->CityGarageConnector->AllCities.empty())
        for (const CitiesSO* city : GameItemData().Cities()) h.hub->CityGarageConnector->AllCities.push_back(city);
    ASSERT_FALSE(h.hub->CityGarageConnector->AllCities.empty());
    h.spawner->StartRoutine(h.spawner->CreatePanel(GenericPanelType::PawnShopNotAvailable,
                                                   std::make_shared<PawnshowNotAwailableData>(PawnshowNotAwailableEnum::PawnshopDisabled)));
    h.Run(1.5);
    auto* shop = h.Opened<UI_Panel_PawnShopNotAvailable>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->PawnshopDisabled->activeSelf());
    const CitiesSO* first = h.hub->CityGarageConnector->AllCities.front();
    if (first->Characters.empty()) return;  // a first city without characters names nobody (logged)
    const std::string name = first->Characters.front()->CharacterName;
    // Looks for the name inside the text, so the wording around it may change.
    EXPECT_NE(shop->PawnShopNotAvailabeText_L->thisText->text().find(name), std::string::npos)
        << shop->PawnShopNotAvailabeText_L->thisText->text();
    EXPECT_TRUE(shop->BeatOpponentImage->sprite);
}
