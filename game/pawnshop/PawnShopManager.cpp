/*
 * Keeps the pawn shop's saved record and the displays that show it in step. A routine started at
 * awake ticks about once a second: it works out the time left for occupied sell slots, passes it
 * to the connected displays and, when an offer is due, raises the button's alert. The button, the
 * counter and the time displays register themselves here and may be absent at any moment. The
 * state itself lives in the save data, so changes are written through GetStoredPawnData's pointer
 * and then saved.
 */
#include "game/pawnshop/PawnShopManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/pawnshop/ButtonPawnShopController.h"
#include "game/pawnshop/PawnShopScene.h"
#include "game/pawnshop/PawnShopSell.h"
#include "game/pawnshop/UI_Panel_PawnShopSellItemOffer.h"
#include "game/pawnshop/InventoryController.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Log;
using engine::Ref;
using engine::Routine;

// Falls back to the hub's save manager when none is set on this one. Null means there is no save
// manager or no pawn-shop record, and callers have to test for it.
PawnShopData* PawnShopManager::GetStoredPawnData() const
{
    SaveLoadManager* save = saveLoadManager.get();
    if (!save && PernamentScene::instance) save = PernamentScene::instance->saveLoadMgr.get();
    return save ? save->LastSavedData.pawnShopData.get() : nullptr;
}

void PawnShopManager::Save() const
{
    SaveLoadManager* save = saveLoadManager.get();
    if (!save && PernamentScene::instance) save = PernamentScene::instance->saveLoadMgr.get();
    if (save) save->SaveSpecific(SaveLoadThis::pawnShopData);
}

// ---- start-up and the timer ----

void PawnShopManager::AwakeInitialize()
{
    SellItemsUI_shower = {};
    PawnItemsUI_shower = {};
    TimeShowingRoutine = StartRoutine(Timer(Ref<PawnShopManager>(this)));
}

Routine PawnShopManager::Timer(Ref<PawnShopManager> self)
{
    // Puts the first tick a frame later, so that it does not run inside AwakeInitialize.
    co_await engine::NextFrame();
    // The reference is tested again after each wait, which ends the loop once the manager is gone.
    while (self) {
        self->UpdateTimeNow();
        co_await engine::RealSeconds(1.0f);
    }
}

void PawnShopManager::KeepOfferWithinItsWait(PawnShopItem& item) const
{
    // An offer is never further off than its whole wait: a clock moved back would otherwise add
    // the time it went back.
    PernamentScene* hub = PernamentScene::instance;
    const StorageObjectSO* object = hub && hub->itemDistributMgr ? hub->itemDistributMgr->GetObjectFromID(item.ItemID) : nullptr;
    // The longest wait allowed, counted from now. With a 60-minute wait at 12:00 the limit is
    // 13:00: an offer stored for 15:00 is pulled back to 13:00, one stored for 12:30 is left
    // alone.
    const engine::DateTime latest = engine::Clock::Now().AddMinutes(GetMinutesFromObjectPrice(object));
    if (item.NextOfferTime <= latest) return;
    engine::Log::Warning(engine::Log::Str("The pawn-shop offer for item ", item.ItemID, " was due ",
                                          (item.NextOfferTime - latest).TotalHours(),
                                          " h after its whole wait (the clock went back?): it comes after its wait from now"));
    item.NextOfferTime = latest;
    Save();
}

void PawnShopManager::UpdateTimeNow()
{
    PawnShopData* data = GetStoredPawnData();
    if (!data || !data->pawnShopEnabled) return;
    // Rebuilt on each tick with one entry per slot, so a slot that is not waiting for an offer
    // reads as a zero time span.
    RemainigSellItemTimes.assign(data->SellSlots.size(), engine::TimeSpan());
    bool alert = false;
    for (size_t i = 0; i < data->SellSlots.size(); ++i) {
        PawnShopSellSlot& slot = data->SellSlots[i];
        if (slot.itemState != SellItemState::Occupied || !slot.SlotItem) continue;
        // Runs before the remaining time is taken, so the displays get the corrected time.
        KeepOfferWithinItsWait(*slot.SlotItem);
        const engine::TimeSpan remaining =
            TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(slot.SlotItem->NextOfferTime, 0);
        RemainigSellItemTimes[i] = remaining;
        if (i < SellItemsUI_shower.size() && SellItemsUI_shower[i])
            SellItemsUI_shower[i]->UpdateTimeBasedTextShort2Places(remaining);
        // Elsewhere a due offer is marked received by the shop's scene when it builds its offers.
        if (remaining.TotalSeconds() < 0) {
            // The sell manager is used only while the shop's gameplay manager exists; outside the
            // shop the offer just raises the alert.
            PawnShopSellManager* sell = PawnShopGameplayManager::instance ? PawnShopSellManager::instance : nullptr;
            if (sell && sell->HasPendingOffer(static_cast<int>(i)))
                if (SellItemController* control = sell->Control(static_cast<int>(i))) sell->InstantOffer(control);
            // A slot that stays occupied and overdue sets this on each tick. ShowExplamationUI
            // returns early when the alert is already stored, so this does not save every second.
            alert = true;
            UI_Panel_PawnShopSellItemOffer* panel = CurrentlyOpennedOfferPanel.get();
            // The open offer panel is closed only if it belongs to the slot that came due; a panel
            // for another slot stays open.
            if (panel && panel->indexofSellController == static_cast<int>(i)) panel->PanelCloseAction();
        }
    }
    PawnShopSellManager* sell = PawnShopGameplayManager::instance ? PawnShopSellManager::instance : nullptr;
    // The extra display follows the slot now selected in the shop's scene, so it is updated apart
    // from the indexed ones.
    SellItemController* current = sell ? sell->CurrentSellPlaceholder.get() : nullptr;
    if (current && current->SellSlotData && current->SellSlotData->SlotItem && VirtualSellItemsUI_shower)
        VirtualSellItemsUI_shower->UpdateTimeBasedTextShort2Places(
            TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(current->SellSlotData->SlotItem->NextOfferTime, 0));
    if (alert) ShowExplamationUI();
}

void PawnShopManager::TryEnablePawning()
{
    PernamentScene* hub = PernamentScene::instance;
    SaveLoadManager* save = saveLoadManager ? saveLoadManager.get() : hub ? hub->saveLoadMgr.get() : nullptr;
    // Without saved player data the level counts as 1, which is below the default
    // PawningEnableLevel of 3, so nothing is opened.
    const int level =
        save && save->LastSavedData.PlayerSavedData ? save->LastSavedData.PlayerSavedData->PlayerLevel : 1;
    if (level >= PawningEnableLevel && RunningGamePlayManager) RunningGamePlayManager->SetPawnShopButtonState();
}

AllTimeStampTypes PawnShopManager::GetTimeStampFromControllerType(int SellControllerIndex)
{
    // Relies on the sell time stamps having consecutive enum values: index 2 gives PawnShopSell1
    // plus 2. The index is not checked here.
    return static_cast<AllTimeStampTypes>(static_cast<int>(AllTimeStampTypes::PawnShopSell1) + SellControllerIndex);
}

void PawnShopManager::ConnectTimeShower(UI_Panel_RemainingTimeShower* timeShower, AllTimeStampTypes timeStamType)
{
    const int t = static_cast<int>(timeStamType);
    const int sell = t - static_cast<int>(AllTimeStampTypes::PawnShopSell1);
    const int buy = t - static_cast<int>(AllTimeStampTypes::PawnShopBuy1);
    // The type's distance from the first sell or buy stamp is the array index, and only 0 to 5 is
    // accepted. PawnShopSell1 plus 2 goes to sell display 2; a type outside both ranges is
    // ignored.
    if (sell >= 0 && sell < 6) SellItemsUI_shower[static_cast<size_t>(sell)] = timeShower;
    else if (buy >= 0 && buy < 6) PawnItemsUI_shower[static_cast<size_t>(buy)] = timeShower;
    // Fills the new display at once; otherwise it could stay without a time until the next tick,
    // up to a second later.
    UpdateTimeNow();
}

void PawnShopManager::DisconnectTimeShower(AllTimeStampTypes timeStamType)
{
    const int t = static_cast<int>(timeStamType);
    const int sell = t - static_cast<int>(AllTimeStampTypes::PawnShopSell1);
    const int buy = t - static_cast<int>(AllTimeStampTypes::PawnShopBuy1);
    if (sell >= 0 && sell < 6) SellItemsUI_shower[static_cast<size_t>(sell)] = nullptr;
    else if (buy >= 0 && buy < 6) PawnItemsUI_shower[static_cast<size_t>(buy)] = nullptr;
}

void PawnShopManager::ConnectVirtualTimeShower(UI_Panel_RemainingTimeShower* timeShower)
{
    VirtualSellItemsUI_shower = timeShower;
    UpdateTimeNow();
}

void PawnShopManager::DisconnectVirtualTimeShower()
{
    VirtualSellItemsUI_shower = nullptr;
    UpdateTimeNow();
}

// ---- unlocking and the city button ----

void PawnShopManager::TryEnablePawnShop()
{
    PernamentScene* hub = PernamentScene::instance;
    SaveLoadManager* save = saveLoadManager ? saveLoadManager.get() : hub ? hub->saveLoadMgr.get() : nullptr;
    if (!save || !save->LastSavedData.CurrentCityData) return;
    PawnShopData* data = GetStoredPawnData();
    // A city index above 0 means the player is past the first city. A shop already enabled is left
    // alone, so calling this again does not bring the alert back.
    if (data && !data->pawnShopEnabled && static_cast<int>(save->LastSavedData.CurrentCityData->CityIndex) > 0)
        EnablePawnShopData();
}

void PawnShopManager::EnablePawnShopData()
{
    PawnShopData* data = GetStoredPawnData();
    if (!data) return;
    data->pawnShopEnabled = true;
    // The shop opens with the alert showing, though no offer is waiting yet.
    data->PawnShopButtonState = PawnShopButtonState::ENABLEDALERT;
    Save();
    // The button may not be registered at this time. Nothing is lost then, because it gets the
    // stored state when it connects.
    InitializeButtonCtrl(ButtonPawnShopController.get());
}

Routine PawnShopManager::EnablePawnShopRoutine()
{
    PawnShopData* data = GetStoredPawnData();
    if (!data || data->pawnShopEnabled) co_return;
    // The unlock is stored and saved before the button's show starts, so a show that is cut short,
    // or a missing button, does not undo it.
    EnablePawnShopData();
    // A local copy of the reference, because the button's OnDisable can clear the member during
    // the one-second show.
    Ref<::ButtonPawnShopController> button = ButtonPawnShopController;
    if (button) co_await button->TurnOnPawnShop();
}

void PawnShopManager::ShowExplamationUI()
{
    PawnShopData* data = GetStoredPawnData();
    if (!data || data->PawnShopButtonState == PawnShopButtonState::ENABLEDALERT) return;
    data->PawnShopButtonState = PawnShopButtonState::ENABLEDALERT;
    Save();
    InitializeButtonCtrl(ButtonPawnShopController.get());
}

void PawnShopManager::ConnectToManager(::ButtonPawnShopController* button, bool Disconect)
{
    // The button argument is not looked at here; the caller has to make sure it is the registered
    // one.
    if (Disconect) {
        ButtonPawnShopController = nullptr;
        return;
    }
    ButtonPawnShopController = button;
    InitializeButtonCtrl(button);
}

void PawnShopManager::InitializeButtonCtrl(::ButtonPawnShopController* button)
{
    PawnShopData* data = GetStoredPawnData();
    if (button && data) button->ProcessPawnShopState(data->PawnShopButtonState);
}

// ---- the inventory ----

bool PawnShopManager::DoIHaveFreePlaceInInventory() const { return GetFreeInventoryCount() > 0; }

int PawnShopManager::GetFreeInventoryCount() const
{
    PawnShopData* data = GetStoredPawnData();
    if (!data) return 0;
    // A place is free when its item id is 0. A missing record gives 0 free places, so it is
    // treated like a full inventory.
    return static_cast<int>(std::count_if(data->InventoryItems.begin(), data->InventoryItems.end(),
                                          [](const PawnShopInventoryItem& e) { return e.ItemID == 0; }));
}

// Gives the lowest free index, or InventoryPlaces when there is none. With seven places the valid
// results are 0 to 6, so a 7 must not be used as an index.
int PawnShopManager::FindFreeIndex() const
{
    PawnShopData* data = GetStoredPawnData();
    if (!data) return InventoryPlaces;
    for (size_t i = 0; i < data->InventoryItems.size(); ++i)
        if (data->InventoryItems[i].ItemID == 0) return static_cast<int>(i);
    return InventoryPlaces;
}

// Moves the stored items to the front in their old order and leaves the free places at the end.
// Ids 5, 0, 8 become 5, 8 and then a default entry.
void PawnShopManager::ConsolidateInventory()
{
    PawnShopData* data = GetStoredPawnData();
    if (!data) return;
    std::vector<PawnShopInventoryItem> places;
    for (const PawnShopInventoryItem& e : data->InventoryItems)
        if (e.ItemID != 0) places.push_back(e);
    // Restores the old number of places, which the copy lost by skipping the free ones.
    places.resize(data->InventoryItems.size());
    data->InventoryItems = places;
}

void PawnShopManager::AddItemToInventory(int ItemID, int waitBefore)
{
    PawnShopData* data = GetStoredPawnData();
    if (!data) return;
    if (ItemID == 0) {
        // 0 marks a free place: storing it would lose the item without a trace.
        Log::Error("Pawn shop inventory: an item with id 0 cannot be stored, refused");
        return;
    }
    // This check is what keeps the index below in range, since FindFreeIndex gives InventoryPlaces
    // when nothing is free.
    if (DoIHaveFreePlaceInInventory()) {
        ConsolidateInventory();
        // The id is written before AddValue because ShowText takes the new count from the record,
        // not from its arguments.
        data->InventoryItems[static_cast<size_t>(FindFreeIndex())].ItemID = ItemID;
        AddValue(1, false, false, waitBefore);
    }
    Save();
}

void PawnShopManager::RemoveFromInventory(int ItemID)
{
    PawnShopData* data = GetStoredPawnData();
    if (!data) return;
    // Only the first match is removed, so a second copy of the same item stays. An id of 0 matches
    // nothing, as it would otherwise "remove" a free place and lower the count.
    for (PawnShopInventoryItem& e : data->InventoryItems)
        if (e.ItemID == ItemID && ItemID != 0) {
            e.ItemID = 0;
            AddValue(-1, false, false, 0);
            break;
        }
    // Closes the gap left by the removed item; with no match the items keep their order.
    ConsolidateInventory();
    Save();
}

void PawnShopManager::ShowPanelIfIDontHaveFreeInventory()
{
    if (DoIHaveFreePlaceInInventory()) return;
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->panelSpawner)
        hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel(GenericPanelType::PawnShopSellInventoryFullInfo));
}

// ---- the counter ----

void PawnShopManager::ConnectController(DataController* dataController, bool Disconect)
{
    if (Disconect) {
        InventoryCountUIController = nullptr;
        return;
    }
    // The cast also gives null for a null pointer, so that is logged and ignored too, and the
    // counter connected before stays.
    auto* counter = dynamic_cast<::InventoryController*>(dataController);
    if (!counter) {
        Log::Error("Only the inventory counter shows the pawn shop's inventory: display ignored");
        return;
    }
    InventoryCountUIController = counter;
    AddValue(0, true, false, 0);
}

void PawnShopManager::ShowText(int OldValue, int, int, bool JustInitializing, int waitbefore)
{
    if (!InventoryCountUIController) return;
    // A counter that has just connected gets its text at once; later changes are animated from the
    // old count.
    if (JustInitializing) {
        PawnShopData* data = GetStoredPawnData();
        InventoryCountUIController->SetText(OldValue, data ? data->GetInventoryItemsCount() : 0, InventoryPlaces);
        return;
    }
    StartRoutine(ShowCount(Ref<PawnShopManager>(this), OldValue, waitbefore));
}

Routine PawnShopManager::ShowCount(Ref<PawnShopManager> self, int OldValue, int waitBefore)
{
    if (waitBefore != 0) co_await engine::Seconds(static_cast<float>(waitBefore));
    // The manager or the counter may have gone during the wait, so both are checked again before
    // use.
    if (!self || !self->InventoryCountUIController) co_return;
    PawnShopData* data = self->GetStoredPawnData();
    Ref<::InventoryController> counter = self->InventoryCountUIController;
    // The target is read after the wait and so includes changes made meanwhile: from 3, with two
    // items stored by now, the count runs to 5.
    engine::Routine count = counter->AnimateText(OldValue, data ? data->GetInventoryItemsCount() : 0, InventoryPlaces, true);
    co_await count;
}
