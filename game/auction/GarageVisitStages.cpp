#include "game/auction/GarageVisitStages.h"

#include <algorithm>

using engine::Routine;

Routine GarageVisitScreens::OpponentsIntroduction(std::vector<const CharacterSO*>) { co_return; }
Routine GarageVisitScreens::FreePowerUpOffer() { co_return; }
Routine GarageVisitScreens::GeneralUIRun() { co_return; }
Routine GarageVisitScreens::UpdateStorageIndexUI(int, int) { co_return; }
Routine GarageVisitScreens::Prebidding() { co_return; }
Routine GarageVisitScreens::XrayEnd() { co_return; }
Routine GarageVisitScreens::CollectItems(std::shared_ptr<StorageUnit>) { co_return; }
Routine GarageVisitScreens::RunAllPanels() { co_return; }
Routine GarageVisitScreens::ResultScreen(PlayerManager*) { co_return; }
Routine GarageVisitScreens::ShowFindingsPanel(ItemList) { co_return; }
Routine GarageVisitScreens::ShowRareOrSpecialFoundItems(ItemList) { co_return; }

GarageVisitScreens::ItemList GarageVisitScreens::GetAllItems(const UnitList& units)
{
    ItemList all;
    for (const auto& unit : units)
        if (unit)
            for (const StorageObjectSO* item : unit->StorageOBjects)
                if (item) all.push_back(item);
    std::stable_sort(all.begin(), all.end(), [](const StorageObjectSO* a, const StorageObjectSO* b) { return a->price > b->price; });
    return all;
}
