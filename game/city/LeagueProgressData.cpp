#include "game/city/LeagueProgressData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/serial/DotNetRandom.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/Utility.h"

std::string LeaguePlayerName()
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr || !hub->saveLoadMgr->LastSavedData.PlayerSavedData) return {};
    return hub->saveLoadMgr->LastSavedData.PlayerSavedData->PlayerName;
}

LeaguePlayer::LeaguePlayer(std::string playerName, int _Seed, int finalAquredMoney, bool self)
    : PlayerName(std::move(playerName)), Myself(self), Seed(_Seed), FinalAquredMoney(finalAquredMoney)
{
    if (self) CurrentAquredMoney = finalAquredMoney;
}

LeaguePriceCategory::LeaguePriceCategory(std::vector<LeaguePlayer> _leguePlayerList, LeaguePricesSO _CategoryPrices)
    : CategoryPrices(_CategoryPrices), leguePlayerList(std::move(_leguePlayerList))
{
}

LeagueProgressData::LeagueProgressData(const LeagueSettingsSO& LeagueSettings, std::shared_ptr<const LeagueData> record,
                                       engine::TimeSpan remaining, engine::TimeSpan LegueDuration)
{
    InitializeLeagueData(LeagueSettings, std::move(record), remaining, LegueDuration);
}

void LeagueProgressData::InitializeLeagueData(const LeagueSettingsSO& settings, std::shared_ptr<const LeagueData> record,
                                              engine::TimeSpan remaining, engine::TimeSpan duration)
{
    record_ = record ? std::move(record) : std::make_shared<const LeagueData>();
    // 1. The tier and its reference score; a tier outside the table reads as the nearest one.
    currentLeagueType = record_->leagueType;
    const int tier = std::clamp(static_cast<int>(currentLeagueType), 0, LeagueSettingsSO::TierCount - 1);
    const LeaguePricesGroup& group = settings.pricesGroups[static_cast<size_t>(tier)];
    MaxProfit = group.LeagueWinningTreshold;
    // 2. One category per prize, best first.
    priceCategoryList.clear();
    for (const LeaguePricesSO& prize : group.PricesArray) priceCategoryList.emplace_back(std::vector<LeaguePlayer>{}, prize);
    // 3. - 4. The entries, then the scores for now.
    leaguePlayers = GeneratePlayers(record_->NamesSeed, settings);
    UpdateLeagueProgressData(remaining, duration);
}

// The draws come in this order so that a seed always gives the same league.
std::vector<LeaguePlayer> LeagueProgressData::GeneratePlayers(int seed, const LeagueSettingsSO& settings) const
{
    engine::DotNetRandom names(seed);
    const int nameCount = static_cast<int>(settings.playerNames.size());
    std::vector<LeaguePlayer> list;
    list.reserve(OpponentCount + 1);
    // Two rows of one name read as a fault: a name drawn again gives way to the
    // next one not taken yet (the draws stay as they were, so a seed keeps its
    // league), while the list has names enough for every opponent.
    std::vector<bool> taken(static_cast<size_t>(std::max(nameCount, 0)), false);
    int left = nameCount;
    for (int i = 1; i <= OpponentCount; ++i) {
        int pick = names.Next(0, nameCount);
        if (left > 0) {
            while (taken[static_cast<size_t>(pick)]) pick = (pick + 1) % nameCount;
            taken[static_cast<size_t>(pick)] = true;
            --left;
        }
        std::string name = nameCount > 0 ? settings.playerNames[static_cast<size_t>(pick)] : std::string();
        list.emplace_back(std::move(name), i, GenerateFinalProgress(OpponentCount, i), false);
    }
    list.push_back(SetMyself());
    return Utility::ShuffleListSeed(list, seed);
}

int LeagueProgressData::GenerateFinalProgress(int PlayerCount, int PlayerIndex) const
{
    const float t = std::clamp(static_cast<float>(PlayerIndex) / static_cast<float>(PlayerCount), 0.0f, 1.0f);
    const float f = 0.3f + (1.2f - 0.3f) * t;
    const float final = f * static_cast<float>(MaxProfit);
    return static_cast<int>(final);
}

LeaguePlayer LeagueProgressData::SetMyself() const
{
    const int score = record_ ? record_->LeagueProgress : 0;
    return LeaguePlayer(LeaguePlayerName(), PlayerSeed, score, true);
}

void LeagueProgressData::UpdateMyself(const LeaguePlayer& myself)
{
    for (LeaguePlayer& entry : leaguePlayers)
        if (entry.Myself) entry = myself;
}

const LeaguePlayer* LeagueProgressData::GetMyself() const
{
    for (const LeaguePlayer& entry : leaguePlayers)
        if (entry.Myself) return &entry;
    return nullptr;
}

void LeagueProgressData::UpdateLeagueProgressData(engine::TimeSpan RemainingTime, engine::TimeSpan LegueDuration)
{
    // 1. The moment of the period; the off-season shows the final standings.
    float p = 1.0f;
    if (record_->RunningWaiting) {
        const float total = static_cast<float>(LegueDuration.TotalMinutes());
        // A schedule of no length has nothing left to run.
        p = total > 0 ? 1.0f - static_cast<float>(RemainingTime.TotalMinutes()) / total : 1.0f;
    }
    currentLeagueProgress = p;
    // 2. Every entry's speed comes from its own number.
    for (LeaguePlayer& entry : leaguePlayers) {
        engine::DotNetRandom speed(entry.Seed);
        entry.MinUpdateInterval = 0;
        entry.MaxUpdateInterval = static_cast<float>(speed.Next(5, 9)) / 10.0f;
        entry.playerCurrentProgress01 = std::clamp(p / entry.MaxUpdateInterval, 0.0f, 1.0f);
        entry.playerRealProgress = entry.playerCurrentProgress01 * static_cast<float>(entry.FinalAquredMoney);
        entry.CurrentAquredMoney = calculateClampedProfit(entry.playerCurrentProgress01, entry.FinalAquredMoney);
    }
    // 3.
    FillPlayersToPriceCategories();
}

// The shown score grows in steps of 5 percent of the final one.
int LeagueProgressData::calculateClampedProfit(float progress, int maxProfit)
{
    if (progress == 1.0f) return maxProfit;
    const float percent = progress * 100.0f;
    const double steps = std::nearbyint(static_cast<double>(percent) / 5.0);  // a half goes to the even step
    const float shown = static_cast<float>(static_cast<int>(steps * 5.0)) / 100.0f * static_cast<float>(maxProfit);
    return static_cast<int>(std::floor(shown));
}

void LeagueProgressData::FillPlayersToPriceCategories()
{
    // 1. The player's entry always carries the current name and score.
    UpdateMyself(SetMyself());
    // 2. - 3. Highest first; of equal scores the later entry ranks higher. The
    // list itself keeps its generated order, so every refresh ranks alike.
    std::vector<size_t> order(leaguePlayers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return leaguePlayers[a].CurrentAquredMoney < leaguePlayers[b].CurrentAquredMoney;
    });
    std::reverse(order.begin(), order.end());
    for (size_t rank = 0; rank < order.size(); ++rank) leaguePlayers[order[rank]].Ranking = static_cast<int>(rank) + 1;
    // 4. - 5. Ranks 1-3, 4-15 and 16-30 into the first three categories.
    for (LeaguePriceCategory& category : priceCategoryList) category.leguePlayerList.clear();
    if (priceCategoryList.empty()) return;
    const int last = static_cast<int>(priceCategoryList.size()) - 1;
    int c = 0;
    for (size_t index : order) {
        const LeaguePlayer& entry = leaguePlayers[index];
        priceCategoryList[static_cast<size_t>(c)].leguePlayerList.push_back(entry);
        if (entry.Ranking == 3 || entry.Ranking == 15) c = std::clamp(c + 1, 0, last);
    }
}

const LeaguePricesSO* LeagueProgressData::GetMyPrices() const
{
    for (const LeaguePriceCategory& category : priceCategoryList)
        for (const LeaguePlayer& entry : category.leguePlayerList)
            if (entry.Myself) return &category.CategoryPrices;
    return nullptr;
}
