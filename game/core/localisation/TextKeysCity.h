#pragma once
// Text keys of the city map and the leagues. Cities and league kinds are
// saved data of the city subsystem; their ids are attached here.

#include "game/core/localisation/LocalizedEnumValueAttribute.h"
#include "game/core/records/LeagueData.h"
#include "game/core/records/MapCityIndex.h"

// Kinds of auction.
enum class AuctionType : int {
    InCity = 0,
    Dayly = 1,
    Weekly = 2,
};
template <>
struct TextKeyTable<AuctionType> : LinearTextKeyTable<TextKeyEnum::AuctionType, 3, 190> {
};

// Texts of the city map.
enum class Scene_City_UI : int {
    City_Locked = 0,
    Dumpster = 1,
    Catalog = 2,
    League = 3,
    Market = 4,
    PawnShop = 5,
    Weekly_auction = 6,
    Daily_auction = 7,
};
template <>
struct TextKeyTable<Scene_City_UI> : LinearTextKeyTable<TextKeyEnum::Scene_City_UI, 8, 200> {
};

// City names.
template <>
struct TextKeyTable<MapCityIndex> : LinearTextKeyTable<TextKeyEnum::MapCityIndex, 10, 250> {
};

// League names.
template <>
struct TextKeyTable<LeagueType> : LinearTextKeyTable<TextKeyEnum::LeagueType, 5, 445> {
};

// Texts of the league screens.
enum class LeagueUIEnum : int {
    LeagueScrore = 0,
    League = 1,
    League_Result = 2,
    Claim_Show_Results = 3,
    League_available_when_unlock_city = 4,
    Welcome_to_the_League = 5,
    Beat_the_best_and_Win = 6,
    Rewards = 7,
    You_stayed_in_same_League = 8,
    Congratulation_you_are_staying_in_same_League = 9,
    Congratulation_you_are_promoted = 10,
    You_have_degraded = 11,
    Next_league_starts_in = 12,
    The_League = 13,
    League_finished = 14,
};
template <>
struct TextKeyTable<LeagueUIEnum> : LinearTextKeyTable<TextKeyEnum::LeagueUIEnum, 15, 450> {
};
