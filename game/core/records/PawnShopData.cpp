/*
 * Builds the pawn shop record, answers questions about its places and mends a record whose parts
 * do not fit together. An ItemID of 0 marks an empty place, so the inventory and the visitors'
 * queue keep a fixed length and are searched for zeros instead of growing and shrinking. Repair
 * first settles the number of sell slots, then the inventory, which takes in items from slots that
 * were cut, then the queue, and last compares the state of the slots with what they hold. It
 * returns texts on what it mended.
 */
#include "game/core/records/PawnShopData.h"

#include <algorithm>

// The queue gets 6 seats and the inventory 7 places however many entries are given: the rest stay
// at their defaults, and surplus entries are left out silently. With 9 inventory ids the last 2
// are not taken. The sell slots, by contrast, are as many as SlotTypes lists.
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

// The lowest empty seat, or -1 when none is free, which a caller must check before using it as an
// index.
int PawnShopData::getFreePawningIndex() const
{
    for (size_t i = 0; i < PawningItems.size(); ++i)
        if (PawningItems[i].ItemID == 0) return static_cast<int>(i);
    return -1;
}

const std::vector<SellItemType>& PawnShopData::FirstRunSlotTypes()
{
    // The length of this list is also the number of sell slots Repair enforces, and the position
    // of a type is the slot it belongs to.
    static const std::vector<SellItemType> types = {SellItemType::EnabledByAd, SellItemType::Normal,
                                                    SellItemType::Normal,      SellItemType::EnabledByAd,
                                                    SellItemType::Normal,      SellItemType::Normal};
    return types;
}

namespace {

// Occupied entries first, in their order, then empty ones up to `places`; what does not fit
// is reported in `lost`.
template <typename Entry>
void FitPlaces(std::vector<Entry>& entries, size_t places, std::vector<int>& lost)
{
    // Gaps are closed, so entries can change position: ids 5, 0, 7, 9 with 2 places become 5, 7,
    // and 9 is lost. Repair therefore calls this only when the length is wrong or items were
    // added.
    std::vector<Entry> fitted;
    for (const Entry& e : entries) {
        if (e.ItemID == 0) continue;
        if (fitted.size() < places)
            fitted.push_back(e);
        else
            lost.push_back(e.ItemID);
    }
    // Never cuts anything, as the loop stops filling at the limit; it only adds default entries.
    fitted.resize(places);
    entries = std::move(fitted);
}

std::string Str(const std::string& a, size_t n, const std::string& b) { return a + std::to_string(n) + b; }

} // namespace

std::vector<std::string> PawnShopData::Repair()
{
    std::vector<std::string> mended;
    std::vector<int> lost;

    // Items of sell slots beyond the sixth go back to the inventory.
    std::vector<int> unslotted;
    if (SellSlots.size() > FirstRunSlotTypes().size()) {
        mended.push_back(Str("the record has ", SellSlots.size(), " sell slots instead of 6"));
        // The items have to be read out before the resize below destroys their slots. With 8 slots
        // these are the ones at 6 and 7.
        for (size_t i = FirstRunSlotTypes().size(); i < SellSlots.size(); ++i)
            if (SellSlots[i].SlotItem && SellSlots[i].SlotItem->ItemID != 0)
                unslotted.push_back(SellSlots[i].SlotItem->ItemID);
        SellSlots.resize(FirstRunSlotTypes().size());
    } else if (SellSlots.size() < FirstRunSlotTypes().size()) {
        mended.push_back(Str("the record has ", SellSlots.size(), " sell slots instead of 6"));
        // The missing slots take the type of their own position, so a record with 4 slots gains
        // the types at 4 and 5.
        for (size_t i = SellSlots.size(); i < FirstRunSlotTypes().size(); ++i)
            SellSlots.emplace_back(FirstRunSlotTypes()[i]);
    }

    // Returned items also need this step when the inventory has its proper length, because they
    // still have to find an empty place.
    if (InventoryItems.size() != static_cast<size_t>(InventoryPlaces) || !unslotted.empty()) {
        if (InventoryItems.size() != static_cast<size_t>(InventoryPlaces))
            mended.push_back(Str("the inventory has ", InventoryItems.size(), " places instead of 7"));
        // Added at the end, so items already in the inventory keep their claim. With 6 of 7 places
        // taken and two items coming back, the first gets the last place and the second ends up in
        // lost.
        for (int id : unslotted) {
            PawnShopInventoryItem e;
            e.ItemID = id;
            InventoryItems.push_back(e);
        }
        FitPlaces(InventoryItems, InventoryPlaces, lost);
    }
    if (PawningItems.size() != static_cast<size_t>(PawningSeats)) {
        mended.push_back(Str("the visitors' queue has ", PawningItems.size(), " seats instead of 6"));
        std::vector<int> gone;  // a visitor who does not fit leaves; nothing of the player's is lost
        FitPlaces(PawningItems, PawningSeats, gone);
    }

    for (size_t i = 0; i < SellSlots.size(); ++i) {
        PawnShopSellSlot& slot = SellSlots[i];
        // A missing item record and one with id 0 both count as no item.
        const bool holdsItem = slot.SlotItem && slot.SlotItem->ItemID != 0;
        if (slot.itemState == SellItemState::Occupied && !holdsItem) {
            mended.push_back(Str("sell slot ", i, " is occupied without an item: emptied"));
            slot.RemoveItemToSlot();
        } else if (holdsItem && slot.itemState != SellItemState::Occupied) {
            mended.push_back(Str("sell slot ", i, " holds an item without being occupied: kept on sale"));
            // The item outweighs the state, so that the player does not lose it.
            slot.itemState = SellItemState::Occupied;
        } else if (!holdsItem && slot.SlotItem) {
            // An item record with id 0 is dropped without a message, since nothing of value goes
            // with it.
            slot.SlotItem.reset();
        } else if (slot.itemType == SellItemType::Normal && slot.itemState == SellItemState::Pending) {
            mended.push_back(Str("sell slot ", i, " is waiting for ads without being an ad slot: emptied"));
            slot.itemState = SellItemState::Empthy;
        }
    }
    // Reported last, and only for inventory items; visitors who left the queue are not named.
    for (int id : lost) mended.push_back("item " + std::to_string(id) + " has no inventory place left: dropped");
    return mended;
}
