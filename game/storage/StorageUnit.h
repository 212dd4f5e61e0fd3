#pragma once
// One generated unit of a garage visit: its contents and value.

#include <vector>

#include "engine/core/Object.h"
#include "game/core/StorageObjectSO.h"

class GarageController;

struct StorageUnit {
    int index = 0;
    int BoughtPrice = 0;  // the winning bid, set by the auction
    int Price = 0;        // set by CalculatePriceAndObjects
    engine::Ref<GarageController> garageController;
    std::vector<const StorageObjectSO*> StorageOBjects;  // boxes replaced by their contents

    StorageUnit() = default;
    StorageUnit(GarageController* garage, int index_);

    // Lists and sums what is placed in the garage: a box counts its contents,
    // never itself. Stores and returns the value.
    int CalculatePriceAndObjects();
};
