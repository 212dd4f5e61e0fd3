#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/pawnshop/ButtonPawnShopController.h"
#include "game/pawnshop/InventoryController.h"
#include "game/pawnshop/PawnShopSell.h"
#include "game/storage/ItemsDistributionManager.h"
#include "tests/counters/CounterHub.h"

namespace {

std::vector<int> Places(const PawnShopData& d)
{
    std::vector<int> out;
    for (const PawnShopInventoryItem& e : d.InventoryItems) out.push_back(e.ItemID);
    return out;
}

struct ShopHub : CounterHub {
    using CounterHub::CounterHub;
    PawnShopManager& shop() { return *hub->pawnShopmanager; }
    PawnShopData& data() { return *saves->LastSavedData.pawnShopData; }
};

// A city button that records every state it is shown.
struct RecordingButton : ButtonPawnShopController {
    std::vector<PawnShopButtonState> shown;
    void ProcessPawnShopState(PawnShopButtonState state) override { shown.push_back(state); }
};

} // namespace

// Adds go to the first free place of the compacted inventory, removes compact
// it again, a full inventory takes nothing, and every change is saved.
TEST(PawnShopManager, InventoryAddsAndRemovesCompactTheSevenPlaces)
{
    struct Case {
        const char* name;
        std::vector<int> before;
        bool add;
        int id;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"add after a gap", {4, 0, 9, 0, 0, 0, 0}, true, 7, {4, 9, 7, 0, 0, 0, 0}},
        {"add to a full inventory", {1, 2, 3, 4, 5, 6, 8}, true, 7, {1, 2, 3, 4, 5, 6, 8}},
        {"remove the first of two", {4, 9, 9, 0, 0, 0, 0}, false, 9, {4, 9, 0, 0, 0, 0, 0}},
        {"remove what is not there", {4, 0, 9, 0, 0, 0, 0}, false, 5, {4, 9, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopHub h;
        for (size_t i = 0; i < 7; ++i) h.data().InventoryItems[i].ItemID = c.before[i];
        const size_t saves = CounterHub::SavesOf("pawnShopData");
        if (c.add) h.shop().AddItemToInventory(c.id, 0);
        else h.shop().RemoveFromInventory(c.id);
        EXPECT_EQ(Places(h.data()), c.after);
        EXPECT_EQ(CounterHub::SavesOf("pawnShopData"), saves + 1);
    }
}

// Id 0 marks a free place: boxing an item with id 0 must not lose it silently.
TEST(PawnShopManager, AnItemWithIdZeroIsRefusedWithALogLine)
{
    ShopHub h;
    const std::vector<int> before = Places(h.data());
    engine::LogCapture log;
    h.shop().AddItemToInventory(0, 0);
    EXPECT_EQ(Places(h.data()), before);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("id 0"), std::string::npos) << log.Lines()[0];
}

// The counter reads the occupied places out of 7, whatever maximum the counter family holds.
TEST(PawnShopManager, TheCounterShowsTheCountOutOfSeven)
{
    ShopHub h;
    h.shop().MaxValue = 99;
    for (size_t i = 0; i < 7; ++i) h.data().InventoryItems[i].ItemID = i < 5 ? static_cast<int>(i) + 1 : 0;
    auto* counter = MakeDisplay<InventoryController>("Inventory");
    h.Run(1.5);
    EXPECT_EQ(counter->shownText(), "5/7");
    h.shop().RemoveFromInventory(3);
    h.Run(1.5);
    EXPECT_EQ(counter->shownText(), "4/7");
}

// A fresh game's shop is locked; a stored game in the second city whose shop
// is still locked is unlocked at start, with the alert on the city button.
TEST(PawnShopManager, TheShopUnlocksFromTheSecondCity)
{
    struct Case {
        MapCityIndex city;
        bool enabled;
        PawnShopButtonState state;
    };
    for (const Case& c : {Case{MapCityIndex::City_01, false, PawnShopButtonState::DISABLED},
                          Case{MapCityIndex::City_02, true, PawnShopButtonState::ENABLEDALERT},
                          Case{MapCityIndex::City_05, true, PawnShopButtonState::ENABLEDALERT}}) {
        SCOPED_TRACE(static_cast<int>(c.city));
        size_t saves = 0;
        ShopHub h([&](CounterHub& w) {
            w.saves->LastSavedData.CurrentCityData->CityIndex = c.city;
            saves = CounterHub::SavesOf("pawnShopData");
        });
        EXPECT_EQ(h.data().pawnShopEnabled, c.enabled);
        EXPECT_EQ(h.data().PawnShopButtonState, c.state);
        EXPECT_EQ(CounterHub::SavesOf("pawnShopData"), saves + (c.enabled ? 1 : 0));
        auto* button = engine::GameObject::Create("PawnShopButton")->AddComponent<RecordingButton>();
        h.shop().ConnectToManager(button, false);
        EXPECT_EQ(button->shown, std::vector<PawnShopButtonState>{c.state});
    }

    // The garage connector's unlock when the second city is reached: once.
    ShopHub h;
    engine::RoutineHandle unlock = h.shop().StartRoutine(h.shop().EnablePawnShopRoutine());
    h.Run(0.2);
    EXPECT_TRUE(unlock.IsDone());
    EXPECT_TRUE(h.data().pawnShopEnabled);
    EXPECT_EQ(h.data().PawnShopButtonState, PawnShopButtonState::ENABLEDALERT);
    h.data().PawnShopButtonState = PawnShopButtonState::ENABLED;
    engine::RoutineHandle again = h.shop().StartRoutine(h.shop().EnablePawnShopRoutine());
    EXPECT_EQ(h.data().PawnShopButtonState, PawnShopButtonState::ENABLED) << "an open shop is not opened again";
}

// An offer that falls due while the player is elsewhere raises the city
// button's alert within one tick, saved; a locked shop's timer does nothing.
TEST(PawnShopManager, ADueOfferRaisesTheAlertWithinOneTick)
{
    ShopHub h;
    auto* button = engine::GameObject::Create("PawnShopButton")->AddComponent<RecordingButton>();
    h.shop().ConnectToManager(button, false);
    PawnShopSellSlot& slot = h.data().SellSlots[1];
    slot.itemState = SellItemState::Occupied;
    slot.SlotItem = PawnShopItem(5, At(12, 0, 30), 17);
    h.Run(3);
    EXPECT_TRUE(h.shop().RemainigSellItemTimes.empty()) << "the locked shop counts nothing down";

    h.data().pawnShopEnabled = true;
    h.data().PawnShopButtonState = PawnShopButtonState::ENABLED;
    h.Run(1.1);
    ASSERT_EQ(h.shop().RemainigSellItemTimes.size(), 6u);
    EXPECT_GT(h.shop().RemainigSellItemTimes[1].TotalSeconds(), 0);
    EXPECT_EQ(h.data().PawnShopButtonState, PawnShopButtonState::ENABLED);

    const size_t saves = CounterHub::SavesOf("pawnShopData");
    h.Clock().Set(At(12, 0, 31));
    h.Run(1.05);
    EXPECT_EQ(h.data().PawnShopButtonState, PawnShopButtonState::ENABLEDALERT);
    EXPECT_EQ(CounterHub::SavesOf("pawnShopData"), saves + 1);
    EXPECT_EQ(button->shown.back(), PawnShopButtonState::ENABLEDALERT);
    h.Run(3);
    EXPECT_EQ(CounterHub::SavesOf("pawnShopData"), saves + 1) << "a raised alert is not saved again";
}

// A clock moved back a day leaves an offer due a day further off than its item's wait: it comes
// after that wait from now, never later; an offer within its wait keeps its time.
TEST(PawnShopManager, AnOfferIsNeverFurtherOffThanItsWholeWait)
{
    ShopHub h;
    h.data().pawnShopEnabled = true;
    h.data().PawnShopButtonState = PawnShopButtonState::ENABLED;
    const StorageObjectSO* item = h.hub->itemDistributMgr->GetObjectFromID(11);
    ASSERT_NE(item, nullptr);
    const int wait = GetMinutesFromObjectPrice(item);
    PawnShopSellSlot& kept = h.data().SellSlots[0];
    kept.itemState = SellItemState::Occupied;
    kept.SlotItem = PawnShopItem(11, h.Clock().Now().AddMinutes(wait - 1), 17);
    PawnShopSellSlot& moved = h.data().SellSlots[1];
    moved.itemState = SellItemState::Occupied;
    moved.SlotItem = PawnShopItem(11, h.Clock().Now().AddDays(1).AddMinutes(wait), 17);  // made before the clock went back
    const engine::DateTime keptDue = kept.SlotItem->NextOfferTime;
    h.Run(1.1);
    EXPECT_EQ(kept.SlotItem->NextOfferTime, keptDue);
    EXPECT_LE(moved.SlotItem->NextOfferTime, h.Clock().Now().AddMinutes(wait));
    EXPECT_GT(moved.SlotItem->NextOfferTime, h.Clock().Now().AddMinutes(wait - 1));
}
