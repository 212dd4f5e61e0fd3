// The league on the game's hub with a fixed clock: switching on, periods
// and off-seasons on the saved stamp, new leagues, the prize and its claim.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/city/LeagueManager.h"
#include "game/counters/MoneyManager.h"
#include "game/counters/DiamondsManager.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "tests/support/GameWorld.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

const DateTime kFriday(2024, 3, 1, 12, 0, 0, DateTimeKind::Local);
const DateTime kMonday(2024, 3, 4, 10, 0, 0, DateTimeKind::Local);  // the schedule's next time

struct LeagueWorld {
    // The hub with a saved league and city; the manager's start-up runs on the first frame.
    explicit LeagueWorld(LeagueState state, MapCityIndex city = MapCityIndex::City_03, bool running = true,
                         std::optional<DateTime> stamp = std::nullopt, LeagueType tier = LeagueType::Bronze)
    {
        engine::Log::SetQuiet(true);
        hub = world.StartWithHub();
        SaveLoadManager& saves = *hub->saveLoadMgr;
        saves.LastSavedData.CurrentCityData->CityIndex = city;
        LeagueData& r = *saves.LastSavedData.leagueData;
        r = LeagueData(tier, true, 1234);
        r.leagueState = state;
        r.RunningWaiting = running;
        if (stamp) hub->timeStampManager->SetTimeBasedData(AllTimeStampTypes::LeagueTimeStamp, *stamp);
    }
    ~LeagueWorld()
    {
        engine::SceneManager::Get().Clear();
        engine::Log::SetQuiet(false);
    }
    LeagueManager& league() { return *hub->leagueManager; }
    LeagueData& record() { return *hub->saveLoadMgr->LastSavedData.leagueData; }
    DateTime stamp() { return hub->timeStampManager->GetTimeBasedData(AllTimeStampTypes::LeagueTimeStamp); }
    void At(DateTime t) { world.Clock().Set(t); }

    test_support::GameWorld world{kFriday};
    PernamentScene* hub = nullptr;
};

} // namespace

TEST(LeagueManager, SwitchesOnWithTheThirdCityAndRenewsAStampThatPassedWhileItWasOff)
{
    {
        LeagueWorld w(LeagueState::DISABLED, MapCityIndex::City_02);
        w.world.Step();
        EXPECT_EQ(w.record().leagueState, LeagueState::DISABLED);
        EXPECT_EQ(w.stamp(), kMonday) << "the stamp is made at the first start";
        w.At(kMonday.AddDays(3));
        w.world.Run(2.0);
        EXPECT_EQ(w.record().leagueState, LeagueState::DISABLED) << "an off league follows no schedule";
        EXPECT_FALSE(w.league().progressData);
        // Reached during play with the stamp long passed: the first league runs a whole period.
        w.hub->saveLoadMgr->LastSavedData.CurrentCityData->CityIndex = MapCityIndex::City_03;
        w.league().StartRoutine(w.league().EnableLeagueRoutine());
        w.world.Run(2.0);
        EXPECT_EQ(w.record().leagueState, LeagueState::FistTimeENABLED);
        EXPECT_TRUE(w.record().RunningWaiting);
        EXPECT_EQ(w.stamp(), kMonday.AddDays(7));
        ASSERT_TRUE(w.league().progressData);
    }
    {
        LeagueWorld w(LeagueState::DISABLED, MapCityIndex::City_04, true, kFriday.AddDays(-30));
        w.world.Step();
        EXPECT_EQ(w.record().leagueState, LeagueState::FistTimeENABLED) << "at start-up, before the first tick";
        EXPECT_EQ(w.stamp(), kMonday);
    }
}

// A stamp the schedule could not have made from now (the clock was a month ahead and came
// back, or a stamp edited to the year 9999) is made again from now: no period outlasts its week.
TEST(LeagueManager, AStampBeyondItsScheduleIsMadeAgainFromNow)
{
    {
        LeagueWorld w(LeagueState::Running, MapCityIndex::City_03, true, DateTime(9999, 1, 1, 0, 0, 0, DateTimeKind::Local));
        w.world.Step();
        EXPECT_EQ(w.stamp(), kMonday) << "at start-up";
    }
    LeagueWorld w(LeagueState::Running, MapCityIndex::City_03, true, kMonday);
    w.world.Run(1.5);
    w.At(kFriday.AddDays(30));
    w.world.Run(1.5);
    EXPECT_EQ(w.stamp(), kMonday.AddDays(28)) << "the period ended on the jump; the next ends after it";
    w.At(kFriday);
    w.world.Run(1.5);
    EXPECT_EQ(w.stamp(), kMonday) << "the clock came back: the period ends within a week again";
}

TEST(LeagueManager, PeriodsAndOffSeasonsAlternateOnTheStamp)
{
    LeagueWorld w(LeagueState::Running, MapCityIndex::City_03, true, kMonday);
    w.world.Run(1.5);
    ASSERT_TRUE(w.league().progressData);
    w.league().IncreaseLeagueProgress(15000);  // top of the table: prize 0, up a tier
    EXPECT_EQ(w.league().currentProgressIncrement, 15000);

    // The running league ends: frozen at its end, an off-season until the next Monday.
    w.At(kMonday.AddSeconds(1));
    w.world.Run(1.5);
    EXPECT_EQ(w.record().leagueState, LeagueState::FirstTimeFinished);
    EXPECT_FALSE(w.record().RunningWaiting);
    EXPECT_EQ(w.stamp(), kMonday.AddDays(7));
    EXPECT_FLOAT_EQ(w.league().progressData->currentLeagueProgress, 1.0f);
    EXPECT_EQ(w.league().progressData->GetMyself()->Ranking, 1);
    const int oldSeed = w.record().NamesSeed;

    // Profits in the off-season do not count: the result screen asks RunningWaiting first.
    // The off-season ends unclaimed: a new league, a tier up by the final rank, nothing paid.
    const int money = w.hub->saveLoadMgr->LastSavedData.PlayerSavedData->MoneyCount;
    w.At(kMonday.AddDays(7).AddSeconds(1));
    w.world.Run(1.5);
    EXPECT_EQ(w.record().leagueState, LeagueState::FistTimeENABLED);
    EXPECT_TRUE(w.record().RunningWaiting);
    EXPECT_EQ(w.record().leagueType, LeagueType::Silver);
    EXPECT_EQ(w.record().LeagueProgress, 0);
    EXPECT_NE(w.record().NamesSeed, oldSeed);
    EXPECT_GE(w.record().NamesSeed, 1);
    EXPECT_LT(w.record().NamesSeed, 99999);
    EXPECT_EQ(w.stamp(), kMonday.AddDays(14));
    EXPECT_EQ(w.hub->saveLoadMgr->LastSavedData.PlayerSavedData->MoneyCount, money);
}

TEST(LeagueManager, TierChangesStopAtBronzeAndDiamond)
{
    const struct {
        LeagueType from;
        LeageWinLooseType change;
        LeagueType to;
    } cases[] = {
        {LeagueType::Diamond, LeageWinLooseType::LevelUp, LeagueType::Diamond},
        {LeagueType::Bronze, LeageWinLooseType::LevelDown, LeagueType::Bronze},
        {LeagueType::Silver, LeageWinLooseType::LevelUp, LeagueType::Gold},
        {LeagueType::Gold, LeageWinLooseType::LevelDown, LeagueType::Silver},
        {LeagueType::Platinum, LeageWinLooseType::StayInSame, LeagueType::Platinum},
    };
    for (const auto& c : cases) {
        LeaguePricesSO prize;
        prize.LeagueWinLoose = c.change;
        const LeagueData r = LeagueManager::InitializeNewLeague(c.from, &prize, 77);
        EXPECT_EQ(r.leagueType, c.to);
        EXPECT_EQ(r.NamesSeed, 77);
        EXPECT_EQ(r.LeagueProgress, 0);
        EXPECT_TRUE(r.RunningWaiting);
    }
    EXPECT_EQ(LeagueManager::InitializeNewLeague(LeagueType::Gold, nullptr, 5).leagueType, LeagueType::Gold);
}

TEST(LeagueManager, AStateRuleThatFindsTheStampPassedEndsThePeriod)
{
    LeagueWorld w(LeagueState::Running, MapCityIndex::City_03, true, kMonday);
    w.world.Step();
    // Before any tick has built the standings, the clock jumps past the stamp.
    w.At(kMonday.AddMinutes(5));
    w.league().CheckAndChangeLeagueState(false);
    EXPECT_EQ(w.record().leagueState, LeagueState::FirstTimeFinished);
    EXPECT_FALSE(w.record().RunningWaiting) << "the off-season begins with it";
    EXPECT_EQ(w.stamp(), kMonday.AddDays(7));
    ASSERT_TRUE(w.league().progressData);
    EXPECT_FLOAT_EQ(w.league().progressData->currentLeagueProgress, 1.0f);
}

TEST(LeagueManager, DevelopersMinutesMoveTheClockForOneStamp)
{
    LeagueWorld w(LeagueState::Running, MapCityIndex::City_03, true, kMonday);
    w.world.Step();
    const TimeSpan plain = w.league().GetRemainingTimeToStartOfFinishLeague();
    w.league().addMinutes = 90;
    EXPECT_EQ(w.league().GetRemainingTimeToStartOfFinishLeague(), plain - TimeSpan::FromMinutes(90));
    w.league().MakeNewTimeStamp();
    EXPECT_EQ(w.stamp(), kMonday.AddMinutes(90));
    EXPECT_EQ(w.league().addMinutes, 0);
}

TEST(LeagueManager, ASavedTierOutsideItsRangeIsClampedWithALogLine)
{
    engine::LogCapture log;
    LeagueWorld w(LeagueState::Running, MapCityIndex::City_03, true, kMonday, static_cast<LeagueType>(9));
    w.record().LeagueProgress = 4321;
    w.world.Step();
    EXPECT_EQ(w.record().leagueType, LeagueType::Diamond);
    EXPECT_EQ(w.record().LeagueProgress, 4321) << "the rest of the record is kept";
    EXPECT_TRUE(log.Contains("Saved league tier 9 is outside 0..4; clamped to 4"));
}

TEST(LeagueManager, TheClaimPaysTheShownPrizeAndSavesItBeforeTheStateMovesOn)
{
    LeagueWorld w(LeagueState::FirstTimeFinished, MapCityIndex::City_03, false, kMonday);
    w.world.Step();
    SaveLoadManager& saves = *w.hub->saveLoadMgr;
    const int money = saves.LastSavedData.PlayerSavedData->MoneyCount;
    const int gems = saves.LastSavedData.PlayerSavedData->DimondsCount;
    LeaguePricesSO prize;
    prize.Money = 500;
    prize.Gems = 10;
    bool finished = false;
    const int writes = PlayerPrefs::DurableWrites();
    w.league().ReceivePrice(prize, [&finished] { finished = true; });
    EXPECT_EQ(PlayerPrefs::DurableWrites(), writes + 1) << "the prize and the claimed state in one write";
    // Paid and in the store at once, then the off-season's next step.
    EXPECT_EQ(saves.LastSavedData.PlayerSavedData->MoneyCount, money + 500);
    EXPECT_EQ(saves.LastSavedData.PlayerSavedData->DimondsCount, gems + 10);
    const auto stored = SaveLoadController::LoadBinaryFromString<PlayerSavedData>(PlayerPrefs::GetString("PlayerData"), nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->MoneyCount, money + 500);
    EXPECT_EQ(stored->DimondsCount, gems + 10);
    EXPECT_EQ(w.record().leagueState, LeagueState::WaitingforNewLeague);
    EXPECT_TRUE(finished);
}
