/*
 * Values a unit by walking what its garage holds at the moment of the call, so the result can
 * change between calls as items are collected.
 */
#include "game/storage/StorageUnit.h"

#include "game/storage/GarageController.h"
#include "game/storage/StorageObject.h"

StorageUnit::StorageUnit(GarageController* garage, int index_) : index(index_), garageController(garage) {}

int StorageUnit::CalculatePriceAndObjects()
{
    // Clearing first lets the method be called again without counting items twice.
    StorageOBjects.clear();
    int sum = 0;
    auto add = [&](const StorageObjectSO* item) {
        if (!item) return;
        StorageOBjects.push_back(item);
        sum += item->price;
    };
    if (GarageController* garage = garageController.get()) {
        for (const engine::Ref<StorageObject>& placed : garage->StorageObjects) {
            StorageObject* model = placed.get();
            if (!model || !model->ObjectSetting) continue;  // collected or destroyed meanwhile
            if (model->ObjectSetting->objectType == ObjectType::_BOX) {
                // A box holding items of 100 and 250 beside a loose item of 40 gives three entries
                // and 390; the box's own price is left out.
                for (const StorageObjectSO* inside : model->InsideStorageObject) add(inside);
            } else {
                add(model->ObjectSetting);
            }
        }
    }
    Price = sum;
    return Price;
}
