#pragma once
// One city of the map: its page, its unlock price, its opponents, the price
// range and item pools of its units. Read-only design data.

#include <memory>
#include <string>
#include <vector>

#include "game/core/CharacterSO.h"
#include "game/core/records/MapCityIndex.h"
#include "game/storage/StorageObjectGroupSO.h"

struct SomethingForSomethigSO;
struct SpecialAuctionSO;

enum class CityRibonColor : int { Orange = 0, Yellow = 1, Green = 2 };
enum class SpecialAuctionItemsType : int { NONE = 0, Special = 1, Collections = 2 };

struct CitiesSO {
    using CityRibonColor = ::CityRibonColor;

    MapCityIndex CityIndex = MapCityIndex::City_01;
    std::string CityBGImage;  // picture of the city's map page
    // What unlocking the city costs; none or a record taking nothing and no ads: free.
    std::shared_ptr<const SomethingForSomethigSO> UnlocCitySettings;
    CityRibonColor RibbonColor = CityRibonColor::Orange;
    // The three opponents in seat order, the boss first; the data names them by
    // id until the characters are loaded.
    std::vector<const CharacterSO*> Characters;
    std::vector<std::string> CharacterIds;
    int MinPrice = 0;  // a unit's target value is drawn from MinPrice..MaxPrice-1
    int MaxPrice = 0;
    SpecialAuctionItemsType FirstSpecial = SpecialAuctionItemsType::NONE;
    SpecialAuctionItemsType SecondSpecial = SpecialAuctionItemsType::NONE;
    const SpecialAuctionSO* FirstSpecialAuction = nullptr;
    const SpecialAuctionSO* SecondSpecialAuction = nullptr;
    StorageObjectsCombined ThisCityStorageObjects;
};
