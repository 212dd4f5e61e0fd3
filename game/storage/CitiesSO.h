#pragma once
// One city of the map as the item pools and the garage visit read it. The
// unlock price and the special auctions come with the city map.

#include <string>
#include <vector>

#include "game/core/CharacterSO.h"
#include "game/core/records/MapCityIndex.h"
#include "game/storage/StorageObjectGroupSO.h"

struct CitiesSO {
    MapCityIndex CityIndex = MapCityIndex::City_01;
    int MinPrice = 0;  // a unit's target value is drawn from MinPrice..MaxPrice-1
    int MaxPrice = 0;
    // The three opponents in seat order; the data names them by id until the
    // characters are loaded.
    std::vector<const CharacterSO*> Characters;
    std::vector<std::string> CharacterIds;
    StorageObjectsCombined ThisCityStorageObjects;
};
