#include "game/core/records/PawnShopData.h"

#include <algorithm>

PawnShopData::PawnShopData(::PawnShopState state, ::PawnShopButtonState buttonState,
                           const std::vector<SellItemType>& SlotTypes,
                           const std::vector<PawningItemData>& InitialPawningItems,
                           const std::vector<int>& InitialInventoryItems)
    : PawnShopState(state), PawnShopButtonState(buttonState)
{
    PawningItems.resize(6);
    for (size_t i = 0; i < std::min<size_t>(6, InitialPawningItems.size()); ++i) PawningItems[i] = InitialPawningItems[i];
    for (SellItemType t : SlotTypes) SellSlots.emplace_back(t);
    InventoryItems.resize(7);
    for (size_t i = 0; i < std::min<size_t>(7, InitialInventoryItems.size()); ++i)
        InventoryItems[i].ItemID = InitialInventoryItems[i];
}

int PawnShopData::GetInventoryItemsCount() const
{
    return static_cast<int>(
        std::count_if(InventoryItems.begin(), InventoryItems.end(), [](const auto& e) { return e.ItemID != 0; }));
}
