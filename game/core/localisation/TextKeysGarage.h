#pragma once
// Text keys of the garage visit: auctioneer and opponent phrases, value
// guesses and the garage screens.

#include "game/core/localisation/LocalizedEnumValueAttribute.h"

// Headings of a rare or special item's value guess.
enum class QuessingValueEnums : int {
    ItemFromCollection = 0,
    SpecialItem = 1,
};
template <>
struct TextKeyTable<QuessingValueEnums> : LinearTextKeyTable<TextKeyEnum::QuessingValueEnums, 2, 98> {
};

// Auctioneer asks for a higher bid; {0} is the next offer.
enum class Auctioneer_Bidding_Phrases : int {
    Wholl_make_it_for_ = 0,
    Anyone_for_ = 1,
    Do_I_hear_ = 2,
};
template <>
struct TextKeyTable<Auctioneer_Bidding_Phrases> : LinearTextKeyTable<TextKeyEnum::Auctioneer_Bidding_Phrases, 3, 100> {
};

// {0} is the current offer.
enum class Auctioneer_Going_once : int {
    So__once_ = 0,
    Then_at__going_once = 1,
};
template <>
struct TextKeyTable<Auctioneer_Going_once> : LinearTextKeyTable<TextKeyEnum::Auctioneer_Going_once, 2, 103> {
};

// {0} is the current offer.
enum class Auctioneer_Going_twice : int {
    _twice_ = 0,
    At__going_twice = 1,
};
template <>
struct TextKeyTable<Auctioneer_Going_twice> : LinearTextKeyTable<TextKeyEnum::Auctioneer_Going_twice, 2, 105> {
};

// {0} is the winning offer.
enum class Auctioneer_its_yours : int {
    It_is_yours_for_ = 0,
    Youve_got_it_for_ = 1,
};
template <>
struct TextKeyTable<Auctioneer_its_yours> : LinearTextKeyTable<TextKeyEnum::Auctioneer_its_yours, 2, 107> {
};

// Countdown before the bidding.
enum class Auctioneer_Pre_Bidding_Phrases : int {
    We_are_starting_in_5_seconds = 0,
    _4 = 1,
    _3 = 2,
    _2 = 3,
    _1 = 4,
};
template <>
struct TextKeyTable<Auctioneer_Pre_Bidding_Phrases>
    : LinearTextKeyTable<TextKeyEnum::Auctioneer_Pre_Bidding_Phrases, 5, 109> {
};

// {0} is the starting offer.
enum class Auctioneer_Start_Bidding_Phrases : int {
    Starting_at_ = 0,
    Lets_start_at_ = 1,
};
template <>
struct TextKeyTable<Auctioneer_Start_Bidding_Phrases>
    : LinearTextKeyTable<TextKeyEnum::Auctioneer_Start_Bidding_Phrases, 2, 114> {
};

// An opponent bids; {0} is his offer.
enum class Opponents_Bidding_Phrases : int {
    Here_ = 0,
    Money_ = 1,
    Im_in_ = 2,
    Gimme_that_ = 3,
    Me_ = 4,
    Yup_ = 5,
};
template <>
struct TextKeyTable<Opponents_Bidding_Phrases> : LinearTextKeyTable<TextKeyEnum::Opponents_Bidding_Phrases, 6, 116> {
};

// Opponents' lines in their introduction.
enum class Opponets_Initial_Phrases : int {
    You_can_keep_the_worthless_stuff = 0,
    Today_is_my_day = 1,
    I_smell_money_Today = 2,
    I_have_lot_of_money_Today = 3,
    I_dont_leave_empthy_handed = 4,
    Dont_try_to_overbid_me = 5,
    I_will_get_the_noble_stuff = 6,
    I_feel_good_about_this_storage = 7,
    I_have_a_feeling_I_will_strike_rich_today = 8,
    I_have_a_nose_for_money = 9,
};
template <>
struct TextKeyTable<Opponets_Initial_Phrases> : LinearTextKeyTable<TextKeyEnum::Opponets_Initial_Phrases, 10, 122> {
};

// Value guess of a closed box.
enum class Quessing_Price_Phrases_Box : int {
    It_could_be_anything = 0,
    I_dont_see_what_is_inside = 1,
    I_dont_know_what_is_inside = 2,
};
template <>
struct TextKeyTable<Quessing_Price_Phrases_Box> : LinearTextKeyTable<TextKeyEnum::Quessing_Price_Phrases_Box, 3, 132> {
};

// Value guess; {0} is the price.
enum class Quessing_Price_Phrases_Positive_Value : int {
    Hmm_about_ = 0,
    Not_more_than_ = 1,
    Im_thinking_ = 2,
    At_most_ = 3,
    Hmm_maybe_ = 4,
    Id_say_ = 5,
};
template <>
struct TextKeyTable<Quessing_Price_Phrases_Positive_Value>
    : LinearTextKeyTable<TextKeyEnum::Quessing_Price_Phrases_Positive_Value, 6, 135> {
};

// Value guess of a worthless item.
enum class Quessing_Price_Phrases_Zero_Value : int {
    I_think_its_worthless = 0,
    Its_probably_worthless = 1,
    Its_worthless = 2,
};
template <>
struct TextKeyTable<Quessing_Price_Phrases_Zero_Value>
    : LinearTextKeyTable<TextKeyEnum::Quessing_Price_Phrases_Zero_Value, 3, 141> {
};

// Texts of the garage screens.
enum class Scene_Garage_UI : int {
    OpponentsPanel = 0,
    Start = 1,
    Skip = 2,
    YouPaid = 3,
    EstimatedValue = 4,
    Results = 5,
    BoughtNothing = 6,
    GOAL_Profi_over = 7,
    GOAL_Beat_oponent_x_times = 8,
    Storage_Facility_Cleared = 9,
    Profit = 10,
    Lucky_Spin = 11,
    Spin = 12,
    Your_Price = 13,
    Free_Spin = 14,
    GetFreePowerUp = 15,
    FreePowerUp = 16,
    Get_1x_random_Power_Up = 17,
    Nice = 18,
    Claim = 19,
    You_recevied = 20,
    what_is_behind_objects = 21,
    Storage_Unit_Value = 22,
    know_the_value_of_this_unit = 23,
    Do_you_want_to_kick_somebody = 24,
    Do_you_want_to_kick_XY = 25,
    is_out = 26,
    Pass = 27,
    GetPrice = 28,
    XRay = 29,
    KickOut = 30,
    Bid = 31,
    Kick = 32,
    Tap_to_check_value = 33,
    Tap_to_collect = 34,
};
template <>
struct TextKeyTable<Scene_Garage_UI> : LinearTextKeyTable<TextKeyEnum::Scene_Garage_UI, 35, 500> {
};
