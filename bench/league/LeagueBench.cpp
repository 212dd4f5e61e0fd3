// The league's standings, as the league panel and every period end build them.
//
//   BM_LeagueStandings   29 opponents and the player regenerated from a
//                        record's seed, scored for a moment of the period,
//                        ranked and sorted into three prize categories

#include <benchmark/benchmark.h>

#include "game/city/LeagueProgressData.h"

namespace {

void BM_LeagueStandings(benchmark::State& state)
{
    LeagueSettingsSO settings;
    for (auto& group : settings.pricesGroups) {
        group.LeagueWinningTreshold = 10000;
        group.PricesArray.resize(3);
    }
    for (int i = 0; i < 50; ++i) settings.playerNames.push_back("Player" + std::to_string(i));
    auto record = std::make_shared<LeagueData>(LeagueType::Gold, true, 31337);
    record->LeagueProgress = 6500;
    const engine::TimeSpan week = engine::TimeSpan::FromDays(7);
    int seed = 0;
    for (auto _ : state) {
        record->NamesSeed = ++seed;
        LeagueProgressData standings(settings, record, engine::TimeSpan::FromHours(50), week);
        benchmark::DoNotOptimize(standings.GetMyPrices());
    }
}
BENCHMARK(BM_LeagueStandings)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
