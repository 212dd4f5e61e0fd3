/*
 * Ties the lines of dumpster diving and of the pawn shop to two separate runs of text ids. Both
 * tables are linear, so an id is the table's first id plus the enumerator's number, and the count
 * has to be the highest number plus one.
 */
#pragma once
// Text keys of the pawn shop and dumpster diving.

#include "game/core/localisation/LocalizedEnumValueAttribute.h"

// Texts of dumpster diving.
enum class DumpsterDivingLocalisedEnum : int {
    Free_Dumpster_Diving = 0,
    Maybe_you_will_find_something_valuable = 1,
    FREE = 2,
    You_may_find_anything = 3,
    Dive_Again = 4,
    Get_what_you_need = 5,
    Your_Finds = 6,
    You_found_in_the_dumpster = 7,
    Claim = 8,
    DumpsterDiving = 9,
    Choose_a_dumpster = 10,
};
// Eleven values fill 420 to 430. The league names begin at 445, so this run cannot grow past 444
// without two keys sharing an id.
template <>
struct TextKeyTable<DumpsterDivingLocalisedEnum>
    : LinearTextKeyTable<TextKeyEnum::DumpsterDivingLocalisedEnum, 11, 420> {
};

// Texts of the pawn shop.
enum class PawnShopLocalisedEnum : int {
    Sell = 0,
    Pawn = 1,
    Back = 2,
    PawnShop = 3,
    SellItem = 4,
    FirstOfferIn = 5,
    RentASlot = 6,
    OfferReady = 7,
    People = 8,
    PawnShop_available_whenbeat_opponent = 9,
    Pawning = 10,
    Pawning_will_be_available = 11,
    PawnShop_Inventory_is_Full = 12,
    Sell_some_items_in_PawnShop = 13,
    Inventory = 14,
    PickItemToSell = 15,
    Buy_Item = 16,
    OfferAccepted = 17,
    OfferRejected = 18,
    Selling_for = 19,
    NO_DEAL = 20,
    Your_offer = 21,
    Value = 22,
    Paid = 23,
    Margin = 24,
    Pass = 25,
    Offer = 26,
    OfferReceived = 27,
    WaitingForOffer = 28,
    Time_for_fist_offer = 29,
    RemainingTimeToReceiveOffer = 30,
    Bonus_up_to = 31,
    I_will_buy_it_for = 32,
    Bonus = 33,
    Accelerate_Offer = 34,
    Get_Instant_Offer = 35,
    Accept_Offer = 36,
    Next_Offer = 37,
    Next_Offer_In = 38,
    StartSelling = 39,
    TakeToInventory = 40,
};
// Sell is 600 and TakeToInventory, value 40, is 640.
template <>
struct TextKeyTable<PawnShopLocalisedEnum> : LinearTextKeyTable<TextKeyEnum::PawnShopLocalisedEnum, 41, 600> {
};
