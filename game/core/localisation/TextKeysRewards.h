/*
 * Gives the reward kinds and the lines of the ad panels their text ids. The ad panels use the
 * linear table, while the reward kinds carry a table written by hand, because their value 0 must
 * yield no id instead of the first one of a run.
 */
#pragma once
// Text keys of rewards and ads.

#include "game/core/localisation/LocalizedEnumValueAttribute.h"

// What a price-and-reward record gives.
enum class GameAquirableTypes : int {
    NONE = 0,
    Money = 1,
    Gems = 2,
    Energy = 3,
    PowerupApprisal = 4,
    PowerupXray = 5,
    PowerupKickout = 6,
};
template <>
struct TextKeyTable<GameAquirableTypes> {
    static constexpr TextKeyEnum kind = TextKeyEnum::GameAquirableTypes;
    // NONE is counted too, so ForEachTextKey also visits it, and its id comes out as 0.
    static constexpr int count = 7;

    // NONE has no text; the others count from 291.
    static constexpr LocalizedEnumValueAttribute Attribute(int value)
    {
        if (value < 1 || value >= count) return LocalizedEnumValueAttribute();
        // Money, value 1, gives 291 and PowerupKickout, value 6, gives 296.
        return LocalizedEnumValueAttribute(290 + value);
    }
};

// Texts of the multiple-ads panels.
enum class MultiAdsPanels : int {
    Dumpster_Diving = 0,
    Watch_ads_to_open_Dumpster_Diving = 1,
    One_More_Chance = 2,
    Watch_ads_to_get_what_you_need = 3,
    Accelerate_Your_Offer = 4,
    Watch_ads_to_speedup_next_offer = 5,
    Rent_a_Sell_Place = 6,
    Watch_ads_to_rent_1_sell_place_fo_your_item = 7,
    Bring_Person_to_Shop = 8,
    Watch_ads_and_bring_one_more_person_to_the_shop = 9,
    Receive_Money = 10,
    Watch_ads_to_get_some_money = 11,
    Receive_Energy = 12,
    Watch_ads_to_get_some_energy = 13,
    Receive_Diamonds = 14,
    Watch_ads_to_get_some_diamonds = 15,
    Receive_Kickout_Powerups = 16,
    Watch_ads_to_get_some_kickout_powerups = 17,
    Receive_Xray_Powerups = 18,
    Watch_ads_to_get_some_Xray_powerups = 19,
    Receive_Apprisal_Powerups = 20,
    Watch_ads_to_get_some_apprisal_powerups = 21,
    Watch_remainig_ads = 22,
    Watch_remainig_ads_to_finish_action = 23,
    Ads_Remaining = 24,
    Watch = 25,
};
// The ids 208 to 233 follow directly on those of Scene_City_UI, which end at 207.
template <>
struct TextKeyTable<MultiAdsPanels> : LinearTextKeyTable<TextKeyEnum::MultiAdsPanels, 26, 208> {
};
