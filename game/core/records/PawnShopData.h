#pragma once
// The pawn shop's saved record (slot pawnShopData). Members in stored order.

#include <optional>
#include <vector>

#include "engine/platform/DateTime.h"

enum class SellItemState : int { Empthy = 0, Pending = 1, Occupied = 2 };
enum class SellItemType : int { Normal = 0, EnabledByAd = 1 };
enum class PawnShopState : int { EnabledSell = 0, EnabledSellAndPawn = 1 };
enum class PawnShopButtonState : int { DISABLED = 0, ENABLED = 1, ENABLEDALERT = 2 };

struct PawnShopInventoryItem {
    int ItemID = 0;
};

struct PawningItemData {
    int ItemID = 0;
    int OfferSeed = 0;
    PawningItemData() = default;
    PawningItemData(int id, int seed) : ItemID(id), OfferSeed(seed) {}
};

struct PawnShopItem {
    int ItemID = 0;
    engine::DateTime NextOfferTime;
    int OfferSeed = 0;
    PawnShopItem() = default;
    PawnShopItem(int id, engine::DateTime next, int seed) : ItemID(id), NextOfferTime(next), OfferSeed(seed) {}
};

struct PawnShopSellSlot {
    SellItemState itemState = SellItemState::Empthy;
    SellItemType itemType = SellItemType::Normal;
    std::optional<PawnShopItem> SlotItem;

    PawnShopSellSlot() = default;
    explicit PawnShopSellSlot(SellItemType type)
        : itemState(type == SellItemType::EnabledByAd ? SellItemState::Pending : SellItemState::Empthy), itemType(type)
    {
    }
};

struct PawnShopData {
    bool LastPersonByAd = false;
    bool pawnShopEnabled = false;
    bool pawningEnabled = false;
    std::vector<PawnShopInventoryItem> InventoryItems;
    std::vector<PawnShopSellSlot> SellSlots;
    std::vector<PawningItemData> PawningItems;
    // Named like their types, as the stored record names them.
    ::PawnShopState PawnShopState = ::PawnShopState::EnabledSell;
    ::PawnShopButtonState PawnShopButtonState = ::PawnShopButtonState::DISABLED;

    PawnShopData() = default;
    // InitialInventoryItems are item ids (ObjectID of the initial items).
    PawnShopData(::PawnShopState state, ::PawnShopButtonState buttonState, const std::vector<SellItemType>& SlotTypes,
                 const std::vector<PawningItemData>& InitialPawningItems, const std::vector<int>& InitialInventoryItems);

    int GetInventoryItemsCount() const;
};
