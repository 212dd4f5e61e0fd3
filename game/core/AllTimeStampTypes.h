/*
 * Numbers the game's timestamps from 0 to 17 without gaps.
 */
#pragma once

enum class AllTimeStampTypes : int {
    LastEnergyTimestamp = 0,
    NextWeeklyTimestamp = 1,
    NextDaylyTimestamp = 2,
    LeagueTimeStamp = 3,
    PawnShopSell1 = 4,
    PawnShopSell2 = 5,
    PawnShopSell3 = 6,
    PawnShopSell4 = 7,
    PawnShopSell5 = 8,
    PawnShopSell6 = 9,
    PawnShopBuy1 = 10,
    PawnShopBuy2 = 11,
    PawnShopBuy3 = 12,
    PawnShopBuy4 = 13,
    PawnShopBuy5 = 14,
    PawnShopBuy6 = 15,
    PawnShopPeople = 16,
    FreeDumpsterDiving = 17,
};

/* The last value plus one (17 + 1); it must be raised by hand when an entry is added. */
inline constexpr int AllTimeStampTypesCount = 18;
