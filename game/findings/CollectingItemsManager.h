#pragma once
// Collecting one won unit: the collecting panel counts up what the player
// paid, the item stage lets him pick the unit's items, each pick adds its
// price to the running value, and once the unit is empty its profit is
// shown on the unit's value panel until its OK. Nothing is paid or saved
// here: the findings pay.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/findings/UI_CollectingItemsPanel.h"
#include "game/result/UI_Manager_Garage.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageItemStageController.h"
#include "game/storage/StorageUnit.h"

class CollectingItemsManager : public engine::Component {
public:
    engine::Ref<UI_Manager_Garage> UiManager;
    engine::Template OnScreenText;  // carries ShowMeTheMoney
    engine::Ref<engine::GameObject> OnScreenTextPosition;
    engine::Ref<GarageController> currentController;
    float StartingPrice = 0;
    // The collecting panel of the garage screen.
    engine::Ref<UI_CollectingItemsPanel> CollectingItemsPanel;
    engine::Ref<StorageItemStageController> ItemStages;

    engine::Routine CollectItems(std::shared_ptr<StorageUnit> myStorageUnit);
    bool IsCurrentItem(const StorageObject* item) const;
    void RemoveCurrentItem(StorageObject* myStorageObj);
    void RemoveCurrentItemUI(StorageObjectUI* myStorageObjUI);
    engine::Routine WaitUntillAllClicked(engine::Ref<GarageController> myController);
    static int CalculateProfit(int BoughtPrice, int iTemsPrice) { return iTemsPrice - BoughtPrice; }

    // What the item stage reports each pick to; it forwards here while this manager lives.
    std::shared_ptr<ItemCollector> AsItemCollector();

private:
    void ChangeStage(ItemClickableStage stage);
    void ShowTapToCollect();
};
