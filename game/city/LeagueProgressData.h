#pragma once
// The standings of a league at one moment of its period: 29 opponents
// regenerated from the record's seed and the player, each opponent's score
// grown with the time passed, ranked and sorted into the tier's prize
// categories. Nothing of it is saved: the same record and moment always give
// the same standings.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/core/records/LeagueData.h"
#include "game/city/LeagueSettingsSO.h"

struct LeaguePlayer {
    std::string PlayerName;
    bool Myself = false;
    int Seed = 0;  // the opponent's number 1 to 29; 99 for the player
    int Ranking = 0;
    int FinalAquredMoney = 0;
    int CurrentAquredMoney = 0;
    float MinUpdateInterval = 0;
    float MaxUpdateInterval = 0;
    float playerCurrentProgress01 = 0;
    float playerRealProgress = 0;

    LeaguePlayer() = default;
    LeaguePlayer(std::string playerName, int _Seed, int FinalAquredMoney, bool self);
};

struct LeaguePriceCategory {
    LeaguePricesSO CategoryPrices;
    std::vector<LeaguePlayer> leguePlayerList;  // in rank order

    LeaguePriceCategory(std::vector<LeaguePlayer> _leguePlayerList, LeaguePricesSO _CategoryPrices);
};

class LeagueProgressData {
public:
    static constexpr int OpponentCount = 29;
    static constexpr int PlayerSeed = 99;

    int MaxProfit = 0;
    int MinimumIncrement = 0;
    LeagueType currentLeagueType = LeagueType::Bronze;
    float currentLeagueProgress = 0;  // 0 at the period's start, 1 at its end
    std::vector<LeaguePlayer> leaguePlayers;  // generated (shuffled) order
    std::vector<LeaguePriceCategory> priceCategoryList;

    // record stays the live league record: the player's entry reads its score.
    // remaining: the time left of the period; duration: its length.
    LeagueProgressData(const LeagueSettingsSO& LeagueSettings, std::shared_ptr<const LeagueData> record,
                       engine::TimeSpan remaining, engine::TimeSpan LegueDuration);

    void InitializeLeagueData(const LeagueSettingsSO& LeagueSettings, std::shared_ptr<const LeagueData> record,
                              engine::TimeSpan remaining, engine::TimeSpan LegueDuration);
    void UpdateLeagueProgressData(engine::TimeSpan RemainingTime, engine::TimeSpan LegueDuration);
    std::vector<LeaguePlayer> GeneratePlayers(int NamesRandomSeed, const LeagueSettingsSO& settings) const;
    int GenerateFinalProgress(int PlayerCount, int PlayerIndex) const;
    LeaguePlayer SetMyself() const;
    void UpdateMyself(const LeaguePlayer& myself);
    const LeaguePlayer* GetMyself() const;
    static int calculateClampedProfit(float progress, int maxProfit);
    void FillPlayersToPriceCategories();
    // None when the tier has no prizes.
    const LeaguePricesSO* GetMyPrices() const;

    const LeagueData& Record() const { return *record_; }

private:
    std::shared_ptr<const LeagueData> record_;
};

// The player's name in the saved player record; empty before there is one.
std::string LeaguePlayerName();
