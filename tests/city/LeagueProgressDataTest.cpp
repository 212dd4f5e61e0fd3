// The standings regenerated from a league record: the seeded names and
// speeds, the final and shown scores, the ranking and the prize categories.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "game/city/LeagueProgressData.h"

using engine::TimeSpan;

namespace {

std::vector<int64_t> Recorded(int seed, const char* sequence)
{
    std::ifstream in(std::string(STORAGE_FIXTURES_DIR) + "/random/system_random.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& entry : doc["seeds"])
        if (entry["seed"].get<int>() == seed) return entry[sequence].get<std::vector<int64_t>>();
    ADD_FAILURE() << "no recorded draws for seed " << seed;
    return {};
}

std::string Name(int i)
{
    std::string name(i < 10 ? "P0" : "P");
    return name.append(std::to_string(i));
}

// A tier of 10000 with three prizes; a hundred names "P00" to "P99".
LeagueSettingsSO Settings(int prizes = 3)
{
    LeagueSettingsSO s;
    for (auto& group : s.pricesGroups) {
        group.LeagueWinningTreshold = 10000;
        for (int i = 0; i < prizes; ++i) {
            LeaguePricesSO p;
            p.Money = 1000 * (prizes - i);
            group.PricesArray.push_back(p);
        }
    }
    for (int i = 0; i < 100; ++i) s.playerNames.push_back(Name(i));
    return s;
}

std::shared_ptr<LeagueData> Record(int seed, int score = 0, bool running = true)
{
    auto r = std::make_shared<LeagueData>(LeagueType::Bronze, true, seed);
    r->LeagueProgress = score;
    r->RunningWaiting = running;
    return r;
}

const TimeSpan kWeek = TimeSpan::FromDays(7);

// Remaining time at moment p of a week.
TimeSpan At(double p) { return TimeSpan::FromMinutes(kWeek.TotalMinutes() * (1.0 - p)); }

const LeaguePlayer& Opponent(const LeagueProgressData& d, int number)
{
    for (const LeaguePlayer& e : d.leaguePlayers)
        if (e.Seed == number) return e;
    static LeaguePlayer none;
    ADD_FAILURE() << "no opponent " << number;
    return none;
}

} // namespace

TEST(LeagueProgressData, SeededDrawsGiveTheClassLibrarysNamesAndSpeeds)
{
    const LeagueProgressData d(Settings(), Record(42), At(0.3), kWeek);
    // Opponent i is named by the i-th draw of the record's seed; a name drawn
    // again gives way to the next one not taken.
    const std::vector<int64_t> names = Recorded(42, "Next(100)");
    std::set<int> taken;
    for (int i = 1; i <= 20; ++i) {
        int pick = static_cast<int>(names[size_t(i - 1)]);
        while (taken.count(pick)) pick = (pick + 1) % 100;
        taken.insert(pick);
        EXPECT_EQ(Opponent(d, i).PlayerName, Name(pick)) << "opponent " << i;
    }
    // Opponent 1's run ends at Next(5, 9) / 10 of a generator seeded with 1.
    const int64_t first = Recorded(1, "Next()")[0];
    const int tenths = 5 + static_cast<int>(static_cast<double>(first) * (1.0 / 2147483647) * 4);
    EXPECT_FLOAT_EQ(Opponent(d, 1).MaxUpdateInterval, static_cast<float>(tenths) / 10.0f);
    for (const LeaguePlayer& e : d.leaguePlayers) {
        if (e.Myself) continue;  // the player's entry carries his score, no run
        EXPECT_GE(e.MaxUpdateInterval, 0.5f);
        EXPECT_LE(e.MaxUpdateInterval, 0.8f);
    }
}

// With just enough names for every opponent no name stands twice, whatever
// the seed; a list too short repeats names rather than leave rows unnamed.
TEST(LeagueProgressData, NoTwoOpponentsShareANameWhileTheListHasEnough)
{
    for (const int listed : {29, 3}) {
        LeagueSettingsSO settings = Settings();
        settings.playerNames.resize(static_cast<size_t>(listed));
        for (const int seed : {1, 42, 4242}) {
            const LeagueProgressData d(settings, Record(seed), At(0.5), kWeek);
            std::multiset<std::string> seen;
            for (const LeaguePlayer& e : d.leaguePlayers)
                if (!e.Myself) seen.insert(e.PlayerName);
            std::set<std::string> distinct(seen.begin(), seen.end());
            EXPECT_EQ(distinct.size(), static_cast<size_t>(listed)) << listed << " names, seed " << seed;
            EXPECT_EQ(seen.count(""), 0u);
        }
    }
}

TEST(LeagueProgressData, FinalScoresRunFromAThirdToSixFifthsOfTheThresholdAndRegenerateAlike)
{
    const LeagueProgressData d(Settings(), Record(7), At(1.0), kWeek);
    EXPECT_EQ(Opponent(d, 1).FinalAquredMoney, 3310);
    EXPECT_EQ(Opponent(d, 15).FinalAquredMoney, 7655);
    EXPECT_EQ(Opponent(d, 29).FinalAquredMoney, 12000);
    ASSERT_EQ(d.leaguePlayers.size(), 30u);
    int previous = 0;
    for (int i = 1; i <= 29; ++i) {
        EXPECT_GE(Opponent(d, i).FinalAquredMoney, previous);
        previous = Opponent(d, i).FinalAquredMoney;
    }
    // The same record and moment: the same names, order, scores and ranks.
    const LeagueProgressData again(Settings(), Record(7), At(1.0), kWeek);
    ASSERT_EQ(again.leaguePlayers.size(), d.leaguePlayers.size());
    for (size_t i = 0; i < d.leaguePlayers.size(); ++i) {
        EXPECT_EQ(again.leaguePlayers[i].PlayerName, d.leaguePlayers[i].PlayerName);
        EXPECT_EQ(again.leaguePlayers[i].Seed, d.leaguePlayers[i].Seed);
        EXPECT_EQ(again.leaguePlayers[i].CurrentAquredMoney, d.leaguePlayers[i].CurrentAquredMoney);
        EXPECT_EQ(again.leaguePlayers[i].Ranking, d.leaguePlayers[i].Ranking);
    }
    // Another seed: other names or order, the same finals.
    const LeagueProgressData other(Settings(), Record(8), At(1.0), kWeek);
    EXPECT_EQ(Opponent(other, 15).FinalAquredMoney, 7655);
}

TEST(LeagueProgressData, ShownScoresMoveInStepsOfFivePercent)
{
    const struct {
        float progress;
        int final, shown;
    } cases[] = {
        {0.5f, 12000, 6000}, {0.123f, 10000, 1000}, {0.375f, 10000, 4000},  // 7.5 steps go to 8
        {0.125f, 10000, 1000},                                              // 2.5 steps go to 2
        {1.0f, 12345, 12345}, {0.0f, 12000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeagueProgressData::calculateClampedProfit(c.progress, c.final), c.shown) << c.progress << " of " << c.final;

    // At the period's start every opponent shows 0; a run that ends at half
    // the period shows its final score from the middle on.
    const LeagueProgressData start(Settings(), Record(3), At(0.0), kWeek);
    for (const LeaguePlayer& e : start.leaguePlayers) {
        if (!e.Myself) {
            EXPECT_EQ(e.CurrentAquredMoney, 0);
        }
    }
    const LeagueProgressData middle(Settings(), Record(3), At(0.5), kWeek);
    for (const LeaguePlayer& e : middle.leaguePlayers) {
        if (!e.Myself && e.MaxUpdateInterval == 0.5f) {
            EXPECT_EQ(e.CurrentAquredMoney, e.FinalAquredMoney);
        }
    }
    // The off-season shows every final score whatever the clock says.
    const LeagueProgressData off(Settings(), Record(3, 0, false), At(0.1), kWeek);
    for (const LeaguePlayer& e : off.leaguePlayers) {
        if (!e.Myself) {
            EXPECT_EQ(e.CurrentAquredMoney, e.FinalAquredMoney);
        }
    }
}

TEST(LeagueProgressData, RanksDecidePrizeCategoriesAndTiesFavourTheLaterEntry)
{
    // At the end of the period the opponents' scores are fixed; the player's
    // score is put just where a rank is wanted.
    const LeagueProgressData probe(Settings(), Record(11), At(1.0), kWeek);
    std::vector<int> scores;
    for (const LeaguePlayer& e : probe.leaguePlayers)
        if (!e.Myself) scores.push_back(e.CurrentAquredMoney);
    std::sort(scores.rbegin(), scores.rend());
    const struct {
        int rank;
        size_t category;
    } cases[] = {{3, 0}, {4, 1}, {15, 1}, {16, 2}, {30, 2}};
    for (const auto& c : cases) {
        // One above the opponent who would otherwise hold that rank.
        const int score = c.rank == 30 ? -500 : scores[size_t(c.rank - 1)] + 1;
        const LeagueProgressData d(Settings(), Record(11, score), At(1.0), kWeek);
        ASSERT_NE(d.GetMyself(), nullptr);
        EXPECT_EQ(d.GetMyself()->Ranking, c.rank);
        ASSERT_NE(d.GetMyPrices(), nullptr);
        EXPECT_EQ(d.GetMyPrices()->Money, d.priceCategoryList[c.category].CategoryPrices.Money) << "rank " << c.rank;
    }
    // The categories split 3, 12 and 15; with two prizes 3 and 27; with one, all 30.
    const std::map<int, std::vector<size_t>> splits = {{3, {3, 12, 15}}, {2, {3, 27}}, {1, {30}}};
    for (const auto& [prizes, sizes] : splits) {
        const LeagueProgressData d(Settings(prizes), Record(11), At(0.7), kWeek);
        ASSERT_EQ(d.priceCategoryList.size(), sizes.size());
        for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(d.priceCategoryList[i].leguePlayerList.size(), sizes[i]);
    }
    // A tie: the player's entry ranks above the opponent it equals exactly
    // when it comes later in the generated order.
    const int tied = scores[4];
    const LeagueProgressData d(Settings(), Record(11, tied), At(1.0), kWeek);
    size_t mine = 0, theirs = 0;
    for (size_t i = 0; i < d.leaguePlayers.size(); ++i) {
        if (d.leaguePlayers[i].Myself) mine = i;
        else if (d.leaguePlayers[i].CurrentAquredMoney == tied) theirs = i;
    }
    EXPECT_EQ(d.leaguePlayers[mine].Ranking < d.leaguePlayers[theirs].Ranking, mine > theirs);
}
