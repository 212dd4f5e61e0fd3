#include "game/auction/ApprisalManager.h"

#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageUnit.h"

engine::Routine ApprisalManager::RunPanelDerived() { return OpenPanel(PanelClassId::Of<UI_Panel_StorageApprisal>()); }

int ApprisalManager::CalculateStoragePrice() const
{
    StorageManagerGarage* storage = StorageManagerGarage::instance;
    GarageController* garage =
        storage && storage->CurrentStorage ? storage->CurrentStorage->garageController.get() : nullptr;
    // A unit of its own: the game's unit records stay as they are.
    StorageUnit unit(garage, 0);
    return unit.CalculatePriceAndObjects();
}
