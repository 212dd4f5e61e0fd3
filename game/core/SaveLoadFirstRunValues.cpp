/*
 * Builds the first-run settings, pawn-shop and found-items records from the component's configured
 * values, with a new record at each call so that a reset does not share one with earlier play.
 */
#include "game/core/SaveLoadFirstRunValues.h"

#include "game/core/StorageObjectSO.h"

std::shared_ptr<GlobalSettings> SaveLoadFirstRunValues::FirstGlobalSettings() const
{
    const SystemLanguage language = SystemLanguageSource ? SystemLanguageSource() : engine::Device::SystemLanguage();
    return std::make_shared<GlobalSettings>(language, false, true, true);
}

std::shared_ptr<PawnShopData> SaveLoadFirstRunValues::EmpthyPawnshopData() const
{
    std::vector<int> inventory;
    // The record stores item ids, not pointers to the assets; empty entries in the configured list
    // are skipped.
    for (const StorageObjectSO* item : InitialInventoryItems)
        if (item) inventory.push_back(item->ObjectID);
    return std::make_shared<PawnShopData>(PawnShopState::EnabledSell, PawnShopButtonState::DISABLED,
                                          PawnShopData::FirstRunSlotTypes(),
                                          InitialPawningItems, inventory);
}

std::shared_ptr<CollectedObjectSavedData> SaveLoadFirstRunValues::InitialObjectList() const
{
    auto record = std::make_shared<CollectedObjectSavedData>();
    for (int id : InitialSavedObjects) record->AddToArray(id);
    return record;
}
