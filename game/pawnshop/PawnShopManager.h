#pragma once
// The pawn shop's long-lived manager: unlocking the shop, the seven places of
// its inventory (also the Inventory counter), the one-second timer that
// counts down the sell slots' offers and raises the city button's alert, and
// the state the shop's scene and panels pass each other.

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/DataManagerAbstract.h"
#include "game/core/UI_Panel_RemainingTimeShower.h"
#include "game/core/records/PawnShopData.h"
#include "game/pawnshop/PawnShopDesignData.h"
#include "game/core/services/PawnShopService.h"
#include "game/findings/FindingsPawnShop.h"

class SaveLoadManager;
class ButtonPawnShopController;
class InventoryController;
class PawnShopGameplayManager;
class UI_Panel_PawnShopSellItemOffer;
struct StorageObjectSO;

enum class PawnShopInventoryType : int { Showing = 0, Picking = 1 };

class PawnShopManager : public DataManagerAbstract, public PawnShopService, public FindingsPawnShop {
public:
    static constexpr int InventoryPlaces = PawnShopData::InventoryPlaces;

    engine::Ref<::SaveLoadManager> saveLoadManager;
    int PawnShopeEnableLevel = 2;  // not read
    int PawningEnableLevel = 3;
    int PawnSpecialProbability = 5;
    int PawnCollectionProbability = 5;
    engine::Ref<PawnShopGameplayManager> RunningGamePlayManager;             // the shop's scene while it exists
    engine::Ref<UI_Panel_PawnShopSellItemOffer> CurrentlyOpennedOfferPanel;  // the sell offer panel waiting for its offer
    PawnShopInventoryType InventoryOpenType = PawnShopInventoryType::Showing;
    engine::Ref<::InventoryController> InventoryCountUIController;
    const StorageObjectSO* SelectedStorageObject = nullptr;
    engine::Ref<::ButtonPawnShopController> ButtonPawnShopController;
    engine::RoutineHandle TimeShowingRoutine;
    std::vector<engine::TimeSpan> RemainigSellItemTimes;
    std::array<engine::Ref<UI_Panel_RemainingTimeShower>, 6> SellItemsUI_shower;
    std::array<engine::Ref<UI_Panel_RemainingTimeShower>, 6> PawnItemsUI_shower;
    engine::Ref<UI_Panel_RemainingTimeShower> VirtualSellItemsUI_shower;
    int addMinutes = 0;  // not read
    PawnShopPrices SellPrices;  // the sell slots' and the sell panel's price buttons

    void AwakeInitialize() override;
    void StartInitialize() override { TryEnablePawnShop(); }
    DataManagersTypes ManagerType() const override { return DataManagersTypes::Inventory; }
    void ConnectController(DataController* dataController, bool Disconect) override;
    // The count shown is always the record's, out of the seven places.
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;

    void ConnectTimeShower(UI_Panel_RemainingTimeShower* timeShower, AllTimeStampTypes timeStamType) override;
    void DisconnectTimeShower(AllTimeStampTypes timeStamType) override;
    void ConnectVirtualTimeShower(UI_Panel_RemainingTimeShower* timeShower) override;
    void DisconnectVirtualTimeShower() override;
    // Asked after every level-up sequence; only the shop's scene opens its Pawn side.
    void TryEnablePawning() override;

    // Run by the garage connector when the second city is reached.
    engine::Routine EnablePawnShopRoutine();
    void TryEnablePawnShop();
    void EnablePawnShopData();
    void ShowExplamationUI();
    void ConnectToManager(::ButtonPawnShopController* button, bool Disconect);
    void InitializeButtonCtrl(::ButtonPawnShopController* button);

    // Item id 0 marks a free place: it is refused with a log line.
    void AddItemToInventory(int ItemID, int waitBefore) override;
    void RemoveFromInventory(int ItemID);
    bool DoIHaveFreePlaceInInventory() const;
    int GetFreeInventoryCount() const override;
    int FindFreeIndex() const;
    void ConsolidateInventory();
    void ShowPanelIfIDontHaveFreeInventory() override;
    PawnShopData* GetStoredPawnData() const;

    void KeepOfferWithinItsWait(PawnShopItem& item) const;
    void UpdateTimeNow();
    static AllTimeStampTypes GetTimeStampFromControllerType(int SellControllerIndex);
    void SetCurentlySelectedObjectObject(const StorageObjectSO* item) { SelectedStorageObject = item; }

private:
    void Save() const;
    static engine::Routine Timer(engine::Ref<PawnShopManager> self);
    static engine::Routine ShowCount(engine::Ref<PawnShopManager> self, int OldValue, int waitBefore);
};
