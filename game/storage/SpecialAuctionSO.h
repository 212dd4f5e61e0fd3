#pragma once
// A special auction: a garage visit without a goal, played from its own pools
// and bought on the facility panel; in a city (collectibles), daily or weekly.
// Read-only design data.

#include <string>

#include "game/core/localisation/TextKeysCity.h"
#include "game/storage/CitiesSO.h"
#include "game/storage/StorageLevelSO.h"
#include "game/storage/StorageObjectGroupSO.h"

struct SpecialAuctionSO {
    using AuctionType = ::AuctionType;

    std::string name;
    int StorageUnitsCount = 3;
    StorageStakes storageStakes = StorageStakes::S;
    std::string ColectionSprite;  // picture of its map button; empty keeps the button's own
    AuctionType auctionType = AuctionType::InCity;
    SpecialAuctionItemsType specialAuction = SpecialAuctionItemsType::NONE;
    StorageSettings SpecialItemSettings;
    StorageSettings CollectionItemSettings;
    const StorageObjectGroupSO* SpecialStorageObjects = nullptr;
    const StorageObjectCollectionsSO* CollectionObjects = nullptr;
};
