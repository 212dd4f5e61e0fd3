/*
 * Runs the collecting of one unit as a coroutine and handles the picks that arrive while it waits.
 * CollectItems opens the panel, counts up the price paid, switches the item stage to picking and
 * then waits until the controller's StorageObjects list is empty. Meanwhile picks come in through
 * the Forward adapter and add their prices to StartingPrice. RemoveCurrentItem also takes the item
 * off that list, which is what lets the wait end; RemoveCurrentItemUI does not touch the list. The
 * finished sum then gives the profit.
 */
#include "game/findings/CollectingItemsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/TextKeysGarage.h"
#include "game/storage/ShowMeTheMoney.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/StorageObject.h"
#include "game/storage/StorageObjectParent.h"

using engine::Ref;
using engine::Routine;

namespace {
// The item stage holds its collector by shared pointer; the manager is a scene object.
struct Forward : ItemCollector {
    Ref<CollectingItemsManager> manager;
    explicit Forward(Ref<CollectingItemsManager> m) : manager(std::move(m)) {}
    void RemoveCurrentItem(StorageObject* item) override
    {
        if (manager) manager->RemoveCurrentItem(item);
    }
    void RemoveCurrentItemUI(StorageObjectUI* item) override
    {
        if (manager) manager->RemoveCurrentItemUI(item);
    }
    // With the manager gone no item is collected, so the stage gets a plain false.
    bool Collects(const StorageObject* item) const override { return manager && manager->IsCurrentItem(item); }
};
} // namespace

std::shared_ptr<ItemCollector> CollectingItemsManager::AsItemCollector()
{
    return std::make_shared<Forward>(Ref<CollectingItemsManager>(this));
}

void CollectingItemsManager::ChangeStage(ItemClickableStage stage)
{
    if (ItemStages) ItemStages->ChangeStage(stage);
}

void CollectingItemsManager::ShowTapToCollect()
{
    ShowMeTheMoney::ShowHint(OnScreenText, OnScreenTextPosition.get(),
                             LocalizationEnumClass::Create(LocalizationGroup::Scene_Garage_UI,
                                                           static_cast<int>(Scene_Garage_UI::Tap_to_collect)));
}

Routine CollectingItemsManager::CollectItems(std::shared_ptr<StorageUnit> myStorageUnit)
{
    if (!myStorageUnit) co_return;
    // Holds the running value of the picks, so it starts at 0 for each unit. The controller is set
    // before picking begins, because IsCurrentItem and the wait both read it.
    StartingPrice = 0;
    currentController = myStorageUnit->garageController;
    Ref<UI_CollectingItemsPanel> panel = CollectingItemsPanel;
    if (panel) {
        engine::RoutineHandle opening = panel->Open();
        co_await opening;
    }

    SoundManager::Play(SoundFxTypes::CoinFalling, 2.0f);
    // The panel is tested again after each wait, as it may have been destroyed in the meantime.
    if (panel) {
        engine::RoutineHandle paid = panel->UpdateBoughtPrice(0, static_cast<float>(myStorageUnit->BoughtPrice));
        co_await paid;
    }

    ShowTapToCollect();
    ChangeStage(ItemClickableStage::PickingObject);
    Ref<GarageController> garage = currentController;
    // Picking stays on until this wait ends, so StartingPrice is complete only after it.
    co_await WaitUntillAllClicked(garage);

    ChangeStage(ItemClickableStage::None);
    co_await engine::Seconds(1.0f);

    if (panel) {
        engine::RoutineHandle closing = panel->Close();
        co_await closing;
    }

    // The result may be negative: items worth 150 from a unit bought for 200 give -50.
    const int profit = CalculateProfit(myStorageUnit->BoughtPrice, static_cast<int>(StartingPrice));
    engine::Log::Info(engine::Log::Str("Unit collected: value ", static_cast<int>(StartingPrice), ", paid ",
                                       myStorageUnit->BoughtPrice, ", profit ", profit));
    Ref<UI_StorageValuePanel> value = UiManager ? UiManager->StorageValuePanel : Ref<UI_StorageValuePanel>();
    if (value) co_await value->Open(profit);
}

Routine CollectingItemsManager::WaitUntillAllClicked(Ref<GarageController>)
{
    // A missing controller or an empty list ends the wait at once.
    while (currentController && !currentController->StorageObjects.empty()) {
        co_await engine::Seconds(1.0f);
        // The controller can disappear during the pause, so it is tested again before its list is
        // used.
        if (!currentController) break;
        auto& items = currentController->StorageObjects;
        // Items destroyed in some other way leave empty references that no pick would remove;
        // without this step the loop would never end.
        items.erase(std::remove_if(items.begin(), items.end(), [](const Ref<StorageObject>& item) { return !item; }),
                    items.end());
        co_await engine::NextFrame();
    }
}

bool CollectingItemsManager::IsCurrentItem(const StorageObject* item) const
{
    if (!currentController || !item) return false;
    const auto& items = currentController->StorageObjects;
    // An empty reference in the list cannot match, because a null item was already turned away.
    return std::any_of(items.begin(), items.end(), [item](const Ref<StorageObject>& mine) { return mine.get() == item; });
}

void CollectingItemsManager::RemoveCurrentItem(StorageObject* myStorageObj)
{
    if (!myStorageObj) return;
    // Taken off the list before the object is destroyed, so IsCurrentItem refuses it from now on.
    if (currentController) {
        auto& items = currentController->StorageObjects;
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [myStorageObj](const Ref<StorageObject>& item) { return item.get() == myStorageObj; }),
                    items.end());
    }
    // An item without settings is worth 0 but is still removed, so it cannot hold up the wait.
    const float price = myStorageObj->ObjectSetting ? static_cast<float>(myStorageObj->ObjectSetting->price) : 0.0f;
    // The panel needs the old and the new value, so it is called before the sum changes: at 120, a
    // pick of 30 passes 120 and 150.
    if (CollectingItemsPanel) CollectingItemsPanel->UpdateEstimatedPrice(StartingPrice, StartingPrice + price);
    StartingPrice += price;
    // An item with a StorageObjectParent goes by destroying that parent's object in place of its
    // own.
    engine::GameObject* holder =
        myStorageObj->StorageObjectParent ? myStorageObj->StorageObjectParent->gameObject() : myStorageObj->gameObject();
    engine::GameObject::Destroy(holder);
}

void CollectingItemsManager::RemoveCurrentItemUI(StorageObjectUI* myStorageObjUI)
{
    if (!myStorageObjUI) return;
    const StorageObjectSO* item = myStorageObjUI->ObjectSettings;
    engine::Log::Info(engine::Log::Str("Picked from the unboxing: ", myStorageObjUI->gameObject()->name));
    engine::Log::Info(engine::Log::Str("Picked item: ", item ? item->NameForChecking : std::string("none")));
    const float price = item ? static_cast<float>(item->price) : 0.0f;
    if (CollectingItemsPanel) CollectingItemsPanel->UpdateEstimatedPrice(StartingPrice, StartingPrice + price);
    StartingPrice += price;
    // The card object itself stays; only its picture is shrunk to nothing.
    if (myStorageObjUI->myImage) myStorageObjUI->myImage->transform()->SetLocalScale(engine::Vector3::zero());
    // Taken: its empty card takes no second tap.
    if (auto* tap = myStorageObjUI->gameObject()->GetComponent<StorageItemClickableUI>()) tap->SetEnabled(false);
}
