#pragma once
// The league's design data: per tier its reference score and the prizes of
// its rank categories, and the names opponents are drawn from.

#include <array>
#include <string>
#include <vector>

#include "game/core/records/LeagueData.h"

// One prize: amounts paid (0 = none of that kind) and the tier change.
struct LeaguePricesSO {
    int Money = 0;
    int energy = 0;
    int Xray = 0;
    int KickOut = 0;
    int Apprisal = 0;
    int Gems = 0;
    LeageWinLooseType LeagueWinLoose = LeageWinLooseType::StayInSame;
};

struct LeaguePricesGroup {
    int LeagueWinningTreshold = 0;
    // Best first: ranks 1 to 3, 4 to 15, 16 to 30.
    std::vector<LeaguePricesSO> PricesArray;
};

struct LeagueSettingsSO {
    static constexpr int TierCount = 5;
    // One per tier, by LeagueType value.
    std::array<LeaguePricesGroup, TierCount> pricesGroups;
    std::vector<std::string> playerNames;
};
