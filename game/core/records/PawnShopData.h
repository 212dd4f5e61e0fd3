#pragma once
// The pawn shop's saved record (slot pawnShopData). Members in stored order.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/core/records/RecordFields.h"

enum class SellItemState : int { Empthy = 0, Pending = 1, Occupied = 2 };
enum class SellItemType : int { Normal = 0, EnabledByAd = 1 };
enum class PawnShopState : int { EnabledSell = 0, EnabledSellAndPawn = 1 };
enum class PawnShopButtonState : int { DISABLED = 0, ENABLED = 1, ENABLEDALERT = 2 };

struct PawnShopInventoryItem {
    int ItemID = 0;

    static constexpr const char* ClassName = "PawnShopInventoryItem";
    static constexpr auto Fields() { return std::make_tuple(records::Int32("ItemID", &PawnShopInventoryItem::ItemID)); }
};

struct PawningItemData {
    int ItemID = 0;
    int OfferSeed = 0;
    static constexpr const char* ClassName = "PawningItemData";
    static constexpr auto Fields()
    {
        using R = PawningItemData;
        return std::make_tuple(records::Int32("ItemID", &R::ItemID), records::Int32("OfferSeed", &R::OfferSeed));
    }

    PawningItemData() = default;
    PawningItemData(int id, int seed) : ItemID(id), OfferSeed(seed) {}
};

struct PawnShopItem {
    int ItemID = 0;
    engine::DateTime NextOfferTime;
    int OfferSeed = 0;
    static constexpr const char* ClassName = "PawnShopItem";
    static constexpr auto Fields()
    {
        using namespace records;
        using R = PawnShopItem;
        return std::make_tuple(Int32("ItemID", &R::ItemID), DateTime("NextOfferTime", &R::NextOfferTime),
                               Int32("OfferSeed", &R::OfferSeed));
    }

    PawnShopItem() = default;
    PawnShopItem(int id, engine::DateTime next, int seed) : ItemID(id), NextOfferTime(next), OfferSeed(seed) {}

    void CreateOffer(engine::DateTime next, int seed)
    {
        NextOfferTime = next;
        OfferSeed = seed;
    }
};

struct PawnShopSellSlot {
    SellItemState itemState = SellItemState::Empthy;
    SellItemType itemType = SellItemType::Normal;
    std::optional<PawnShopItem> SlotItem;

    static constexpr const char* ClassName = "PawnShopSellSlot";
    static constexpr auto Fields()
    {
        using namespace records;
        using R = PawnShopSellSlot;
        return std::make_tuple(Enum("itemState", "SellItemState", &R::itemState),
                               Enum("itemType", "SellItemType", &R::itemType), Optional("SlotItem", &R::SlotItem));
    }

    PawnShopSellSlot() = default;
    explicit PawnShopSellSlot(SellItemType type) { ResetSlot(type); }

    void ResetSlot(SellItemType type)
    {
        itemType = type;
        itemState = type == SellItemType::EnabledByAd ? SellItemState::Pending : SellItemState::Empthy;
    }
    void AdItemToSlot(const PawnShopItem& item)
    {
        SlotItem = item;
        itemState = SellItemState::Occupied;
    }
    // An ad slot has to be rented again before its next sale.
    void RemoveItemToSlot()
    {
        SlotItem.reset();
        ResetSlot(itemType);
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

    static constexpr const char* ClassName = "PawnShopData";
    static constexpr auto Fields()
    {
        using namespace records;
        using R = PawnShopData;
        return std::make_tuple(Bool("LastPersonByAd", &R::LastPersonByAd), Bool("pawnShopEnabled", &R::pawnShopEnabled),
                               Bool("pawningEnabled", &R::pawningEnabled),
                               ClassArray("InventoryItems", &R::InventoryItems), ClassArray("SellSlots", &R::SellSlots),
                               ClassArray("PawningItems", &R::PawningItems),
                               Enum("PawnShopState", "PawnShopState", &R::PawnShopState),
                               Enum("PawnShopButtonState", "PawnShopButtonState", &R::PawnShopButtonState));
    }

    PawnShopData() = default;
    // InitialInventoryItems are item ids (ObjectID of the initial items).
    PawnShopData(::PawnShopState state, ::PawnShopButtonState buttonState, const std::vector<SellItemType>& SlotTypes,
                 const std::vector<PawningItemData>& InitialPawningItems, const std::vector<int>& InitialInventoryItems);

    static constexpr int InventoryPlaces = 7;
    static constexpr int PawningSeats = 6;
    // The sell slots every record is made with: slots 0 and 3 are rented with ads.
    static const std::vector<SellItemType>& FirstRunSlotTypes();

    int GetInventoryItemsCount() const;
    int getFreePawningIndex() const;

    // Brings a record read from the store back to the shape the game keeps: 7 inventory
    // places, 6 seats, 6 sell slots, and a slot occupied exactly when it holds an item.
    // Items are kept wherever there is room for them. Returns one line per thing mended.
    std::vector<std::string> Repair();
};
