/*
 * Walks the cities and starts the buttons of their first and second special auctions from the
 * city's settings.
 */
#include "game/city/SpecialLevelManager.h"

#include "game/city/CityController.h"
#include "game/city/SpecialLevelController.h"
#include "game/storage/CitiesSO.h"

void SpecialLevelManager::LoadLevels(const std::vector<engine::Ref<CityController>>& AllCityes) { SetSpecialLevels(AllCityes); }

void SpecialLevelManager::SetSpecialLevels(const std::vector<engine::Ref<CityController>>& AllCityes)
{
    for (const engine::Ref<CityController>& ref : AllCityes) {
        CityController* city = ref.get();
        // A city with no settings asset is skipped, and its buttons stay as they were.
        if (!city || !city->CitySoSettings) continue;
        const CitiesSO& asset = *city->CitySoSettings;
        // The two slots are judged separately, so a city may offer both, one or neither.
        if (asset.FirstSpecial == SpecialAuctionItemsType::Collections && city->FirstSpecialAuction)
            city->FirstSpecialAuction->InitializeSpecialLevels(city, asset.FirstSpecialAuction, nullptr, nullptr);
        if (asset.SecondSpecial == SpecialAuctionItemsType::Collections && city->SecondSpecialAuction)
            city->SecondSpecialAuction->InitializeSpecialLevels(city, asset.SecondSpecialAuction, nullptr, nullptr);
    }
}
