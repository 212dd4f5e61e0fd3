/*
 * Turns the league's data record into typed tuning and copies it onto the manager.
 * LoadLeagueDesignData hands Read to the registry as the reader for the file, and Read fills the
 * struct, going through ReadPrize for each prize of a tier group. ApplyTo is a separate step that
 * has to come before LeagueManager::StartInitialize, which already works out stamps from
 * TimeSettings.
 */
#include "game/city/LeagueDesignData.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "game/city/LeagueManager.h"

using engine::DataRange;
using engine::DataReader;

namespace {
// An amount left out of the data counts as 0 and a negative one is out of range, because the
// manager adds these numbers straight to the player's counters. LeagueWinLoose has no fallback
// value, unlike the amounts.
LeaguePricesSO ReadPrize(DataReader& r)
{
    static const engine::EnumNames<LeageWinLooseType> changes = {{"StayInSame", LeageWinLooseType::StayInSame},
                                                                 {"LevelUp", LeageWinLooseType::LevelUp},
                                                                 {"LevelDown", LeageWinLooseType::LevelDown}};
    const auto amount = DataRange<int>::AtLeast(0);
    LeaguePricesSO p;
    p.Money = r.OptionalInt("Money", 0, amount);
    p.energy = r.OptionalInt("energy", 0, amount);
    p.Xray = r.OptionalInt("Xray", 0, amount);
    p.KickOut = r.OptionalInt("KickOut", 0, amount);
    p.Apprisal = r.OptionalInt("Apprisal", 0, amount);
    p.Gems = r.OptionalInt("Gems", 0, amount);
    p.LeagueWinLoose = r.Enum("LeagueWinLoose", changes);
    return p;
}
} // namespace

LeagueDesignData LeagueDesignData::Read(DataReader& r)
{
    LeagueDesignData d;
    d.PlayerLevelValueToEnableLeague = r.Int("PlayerLevelValueToEnableLeague", DataRange<int>::AtLeast(0));
    d.TimeSettings = r.Object<TimeBasedRepeatableSettings>("TimeSettings", &TimeBasedRepeatableSettings::Read);
    const auto tiers = r.List<LeaguePricesGroup>("pricesGroups", [](DataReader& t) {
        LeaguePricesGroup g;
        g.LeagueWinningTreshold = t.Int("LeagueWinningTreshold", DataRange<int>::AtLeast(1));
        g.PricesArray = t.List<LeaguePricesSO>("PricesArray", ReadPrize, 1);
        return g;
    }, LeagueSettingsSO::TierCount);
    // A sixth group is reported here. The copy below stops at the shorter of the two sizes, so
    // pricesGroups is not written past its end.
    if (tiers.size() > static_cast<size_t>(LeagueSettingsSO::TierCount)) r.Error("pricesGroups", "one group per tier, five in all");
    for (size_t i = 0; i < tiers.size() && i < d.LeagueSettings.pricesGroups.size(); ++i) d.LeagueSettings.pricesGroups[i] = tiers[i];
    d.LeagueSettings.playerNames = r.List<std::string>("playerNames", [](DataReader& n) { return n.AsString(false); }, 1);
    return d;
}

// LeagueSettings is replaced as a whole, so prize groups and names set on the manager earlier do
// not survive.
void LeagueDesignData::ApplyTo(LeagueManager& league) const
{
    league.PlayerLevelValueToEnableLeague = PlayerLevelValueToEnableLeague;
    league.TimeSettings = TimeSettings;
    league.LeagueSettings = LeagueSettings;
}

void LoadLeagueDesignData(engine::DataRegistry& data)
{
    data.LoadFile<LeagueDesignData>("league/League.json", &LeagueDesignData::Read);
}
