// The map's special auctions on the city scene the game builds: which
// buttons the player sees, and the daily and weekly timers on a fixed clock.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/city/SpecialLevelController.h"
#include "game/city/TimeBasedAuctionController.h"
#include "game/core/TimeStampManager.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/storage/SpecialAuctionSO.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "tests/city/CityWorld.h"

namespace {
using engine::DateTime;
using engine::DateTimeKind;
using LevelId = StorageLevelSO::LevelId;

// A null button, a button without its AuctionParent and a parent that is switched off all read as
// not shown, so a slot that has no button can be asked about too. The parent's own switch is read,
// not its state in the hierarchy, so a button on a page that is out of view can still count as
// shown.
bool Shown(const engine::Ref<SpecialLevelController>& button)
{
    return button && button->AuctionParent && button->AuctionParent->activeSelf();
}

// Saved at City_01 Level_03, the lowest City_01 level of the first test's cases at which the
// buttons are offered. The helpers reach the timers through CityGlobalManager::instance and the
// stamps through the hub, so the base must have built the scene before they are used.
struct TimedWorld : CityWorld {
    TimedWorld() : CityWorld({MapCityIndex::City_01, {LevelId::Level_03, 0, false}, false})
    {
        SetVisited({TutorialProgressGlobal::BiddingIntroduction, TutorialProgressGlobal::PowerUpsIntroduction,
                    TutorialProgressGlobal::City01BossIntroduction});
    }
    TimeBasedAuctionController* Daily() const { return CityGlobalManager::instance->DaylyAuctionController.get(); }
    TimeBasedAuctionController* Weekly() const { return CityGlobalManager::instance->WeeklyAuctionController.get(); }
    // Both timers share one TimeStampManager and are told apart by their WhatToSave key alone. Two
    // timers with the same key would read and overwrite one stamp.
    DateTime Stamp(const TimeBasedAuctionController* timer) const
    {
        return hub->timeStampManager->GetTimeBasedData(timer->WhatToSave);
    }
    // The tests let the world run for a little over a second after this before they look at the
    // badge or at Enabled.
    void SetStamp(const TimeBasedAuctionController* timer, DateTime when)
    {
        hub->timeStampManager->SetTimeBasedData(timer->WhatToSave, when);
    }
    std::string Badge(const TimeBasedAuctionController* timer) const
    {
        return timer->isWaitingAlertText_L->thisText->text();
    }
    // A badge at scale 1 is shown and one at scale 0 is hidden. The tests compare these exactly,
    // so the world has to run until the badge's animation has ended.
    float ReadyScale(const TimeBasedAuctionController* timer) const { return timer->isActiveAlert->localScale().x; }
    float WaitingScale(const TimeBasedAuctionController* timer) const { return timer->isWaitingAlert->localScale().x; }
    // The daily auction's GO on the facility panel its map button opens.
    void PlayDaily()
    {
        // A failed ASSERT here leaves this helper but not the test that called it, so the caller's
        // own expectations still run and fail after it.
        ASSERT_TRUE(Tap("DailyAuctionButton"));
        world.Run(2.0);
        ASSERT_TRUE(FacilityPanel());
        // Invoke runs the button's listeners directly. It does not ask whether the button is
        // interactable, so the caller checks first that the auction is ready.
        FacilityPanel()->UI_SpecialLevel->GoButton_A->butonCtrl->Button->onClick.Invoke();
        world.Run(0.2);
    }
};
} // namespace

// The saved progress decides whether buttons are offered, and the slot's kind decides which of
// them. The level number alone is not enough: City_01 Level_02 offers none, while City_02 Level_01
// does.
TEST(SpecialAuctions, ButtonsShowFromTheThirdFacilityOnAndOnlyForCollections)
{
    struct Case {
        MapCityIndex city;
        LevelId level;
        bool offered;
    } cases[] = {
        {MapCityIndex::City_01, LevelId::Level_01, false},
        {MapCityIndex::City_01, LevelId::Level_02, false},
        {MapCityIndex::City_01, LevelId::Level_03, true},
        {MapCityIndex::City_01, LevelId::Level_07, true},
        {MapCityIndex::City_02, LevelId::Level_01, true},
        {MapCityIndex::City_05, LevelId::Level_02, true},
    };
    for (const Case& c : cases) {
        // Each pass builds its own scene from the case's save, so the manager instance read below
        // belongs to this case.
        CityWorld w({c.city, {c.level, 0, false}, false});
        // The city's value serves as an index into the name table, and level ids count from zero,
        // so Level_03 is printed as level 3.
        const std::string name = std::string(MapCityIndexNames()[size_t(c.city)].first) + " level " +
                                 std::to_string(int(c.level) + 1);
        EXPECT_EQ(Shown(CityGlobalManager::instance->DaylyAuctionController->TimedAuctionController), c.offered) << name;
        EXPECT_EQ(Shown(CityGlobalManager::instance->WeeklyAuctionController->TimedAuctionController), c.offered) << name;
        // Every page by its city's kinds: only Collections auctions have a button.
        int inCity = 0;
        for (const auto& city : w.Map()->MapCityData) {
            const CitiesSO& asset = *city->CitySoSettings;
            const bool first = asset.FirstSpecial == SpecialAuctionItemsType::Collections;
            const bool second = asset.SecondSpecial == SpecialAuctionItemsType::Collections;
            // The offer follows the player's save and not the page's city, so the same c.offered
            // is expected on every page. At City_01 Level_02 even a Collections slot stays hidden,
            // and at Level_03 a Special slot still does.
            EXPECT_EQ(Shown(city->FirstSpecialAuction), c.offered && first) << name << ", first of " << int(city->CityIndex);
            EXPECT_EQ(Shown(city->SecondSpecialAuction), c.offered && second) << name << ", second of " << int(city->CityIndex);
            // This runs for cases that offer nothing as well, so a Collections slot must hold its
            // button and its auction even while hidden. Shown accepts a null button, but this
            // comparison does not.
            if (first) {
                EXPECT_EQ(city->FirstSpecialAuction->SpecialAuction, asset.FirstSpecialAuction);
            }
            if (second) {
                EXPECT_EQ(city->SecondSpecialAuction->SpecialAuction, asset.SecondSpecialAuction);
            }
            // Each shown button adds 1, so a page with two Collections slots adds 2.
            inCity += Shown(city->FirstSpecialAuction) + Shown(city->SecondSpecialAuction);
        }
        if (c.offered) {
            EXPECT_GT(inCity, 1) << name << ": several cities offer auctions of collectibles";
        }
    }
    // The authored City_02 carries a Special first auction and a Collections second one.
    CityWorld w({MapCityIndex::City_02, {LevelId::Level_01, 0, false}, false});
    // Pages are listed in city order from zero, so index 1 is City_02. The two asserts pin the
    // authored kinds first: if the asset changes, the test stops there and not at a misleading
    // visibility failure.
    CityController* city02 = w.Map()->MapCityData[1].get();
    ASSERT_EQ(city02->CitySoSettings->FirstSpecial, SpecialAuctionItemsType::Special);
    ASSERT_EQ(city02->CitySoSettings->SecondSpecial, SpecialAuctionItemsType::Collections);
    EXPECT_FALSE(Shown(city02->FirstSpecialAuction));
    EXPECT_TRUE(Shown(city02->SecondSpecialAuction));
}

TEST(SpecialAuctions, TimedAuctionsPlayWithTheirOwnStampsAndAnAuctionOfTheirKind)
{
    TimedWorld w;
    w.world.Run(1.0);  // the badges' animations
    struct Case {
        TimeBasedAuctionController* timer;
        AllTimeStampTypes stamp;
        AuctionType type;
    } cases[] = {{w.Daily(), AllTimeStampTypes::NextDaylyTimestamp, AuctionType::Dayly},
                 {w.Weekly(), AllTimeStampTypes::NextWeeklyTimestamp, AuctionType::Weekly}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.timer);
        EXPECT_EQ(c.timer->WhatToSave, c.stamp);
        ASSERT_TRUE(c.timer->TimedAuctionController->SpecialAuction);
        EXPECT_EQ(c.timer->TimedAuctionController->SpecialAuction->auctionType, c.type);
        // A first visit of the map: the auction first falls due at its schedule's next time.
        EXPECT_GT(w.Stamp(c.timer), w.world.Clock().Now());
        // The two flags and the two badge scales are separate state that has to agree: Waiting
        // goes with the waiting badge at 1, and Enabled with the ready badge at 1.
        EXPECT_FALSE(c.timer->Enabled);
        EXPECT_TRUE(c.timer->Waiting);
        EXPECT_EQ(w.WaitingScale(c.timer), 1.0f);
        EXPECT_EQ(w.ReadyScale(c.timer), 0.0f);
        EXPECT_TRUE(c.timer->TimedAuctionController->myButton->interactable()) << "a waiting auction's panel shows its countdown";
    }
}

// The badge drops everything below its largest unit: 2 hours 30 minutes reads "2h", not "150m" or
// "2h 30m".
TEST(SpecialAuctions, WaitingBadgeShowsTheLargestUnitLeftAndTurnsReadyAtTheStamp)
{
    TimedWorld w;
    TimeBasedAuctionController* daily = w.Daily();
    // Running the world does not move this clock. That is why 40 seconds still read "40s" after a
    // run of 1.1 seconds, and why the steps below move time with Clock().Set.
    const DateTime now = w.world.Clock().Now();
    struct Case {
        engine::TimeSpan left;
        std::string badge;
    } cases[] = {{engine::TimeSpan(0, 2, 30, 0), "2h"}, {engine::TimeSpan(0, 0, 0, 40), "40s"}, {engine::TimeSpan(0, 0, 5, 0), "5m"}};
    for (const Case& c : cases) {
        w.SetStamp(daily, now + c.left);
        w.world.Run(1.1);
        EXPECT_EQ(w.Badge(daily), c.badge);
        EXPECT_FALSE(daily->Enabled);
    }
    // At the stamp itself the badge turns ready (the panel turns a second later).
    w.SetStamp(daily, now.AddSeconds(3));
    // The clock now equals the stamp exactly, so the timer has to count "now" as due and not wait
    // for a later moment.
    w.world.Clock().Set(now.AddSeconds(3));
    w.world.Run(1.5);
    EXPECT_TRUE(daily->Enabled);
    EXPECT_FALSE(daily->Waiting);
    EXPECT_EQ(w.ReadyScale(daily), 1.0f);
    EXPECT_EQ(w.WaitingScale(daily), 0.0f);
    // Left three days, a ready auction stays ready and its stamp stays as it was.
    const DateTime stamp = w.Stamp(daily);
    // Three days span several daily periods, so a timer that moved an unplayed stamp on by itself
    // would fail the last expectation.
    w.world.Clock().Set(now.AddDays(3));
    w.world.Run(2.0);
    EXPECT_TRUE(daily->Enabled);
    EXPECT_EQ(w.ReadyScale(daily), 1.0f);
    EXPECT_EQ(w.Stamp(daily), stamp);
}

// Both hours lead to Tuesday 10:00. Played at 23:00 that is 11 hours away; played at 9:00 it is 25
// hours away, and the Monday 10:00 one hour later is passed over.
TEST(SpecialAuctions, PlayingTheDailyAuctionStoresItsNextTenOClockBeforeTheVisit)
{
    struct Case {
        int hour;
    } cases[] = {{9}, {23}};
    for (const Case& c : cases) {
        TimedWorld w;
        TimeBasedAuctionController* daily = w.Daily();
        const DateTime monday(2024, 3, 4, c.hour, 0, 0, DateTimeKind::Local);
        ASSERT_EQ(monday.DayOfWeek(), engine::DayOfWeek::Monday);
        w.world.Clock().Set(monday);
        // The stamp lies at 8:00 or 22:00 of the same day, already past, so the auction is ready
        // before it is played.
        w.SetStamp(daily, monday.AddHours(-1));
        w.world.Run(1.1);
        ASSERT_TRUE(daily->Enabled);
        // Captured just before the play, so the count below covers this one visit.
        engine::LogCapture log;
        w.PlayDaily();
        EXPECT_EQ(w.Stamp(daily), DateTime(2024, 3, 5, 10, 0, 0, DateTimeKind::Local)) << "played at " << c.hour;
        EXPECT_FALSE(daily->Enabled);
        EXPECT_EQ(log.Count("Open Garage Special"), 1u);
        EXPECT_TRUE(w.Connector()->Busy());
    }
}

TEST(SpecialAuctions, AStampTheClockCannotHaveSetIsRenewedWithALogLine)
{
    TimedWorld w;
    TimeBasedAuctionController* daily = w.Daily();
    const DateTime now = w.world.Clock().Now();
    // The expected stamp comes from the timer's own schedule. As the clock stands still, the same
    // value holds for both cases.
    const DateTime next = daily->TimedAuctionSettings.CreateNextEventDateTime(now, engine::TimeSpan::Zero());
    struct Case {
        const char* what;
        DateTime stamp;
        const char* line;
    } cases[] = {
        {"unset", DateTime::MinValue(), "is unset"},
        {"a month ahead, after the clock went back", now.AddDays(30), "the clock went back"},
    };
    for (const Case& c : cases) {
        w.SetStamp(daily, c.stamp);
        // Exactly one line is expected in a run of more than a second, so the renewed stamp must
        // be accepted at the next look and not reported again.
        engine::LogCapture log;
        w.world.Run(1.1);
        EXPECT_EQ(w.Stamp(daily), next) << c.what;
        EXPECT_EQ(log.Count(c.line), 1u) << c.what;
        EXPECT_TRUE(daily->Waiting) << c.what;
        EXPECT_FALSE(w.Badge(daily).empty()) << c.what;
    }
    // The schedule's own next time, and a past stamp, are kept.
    for (const DateTime kept : {next, now.AddDays(-3)}) {
        w.SetStamp(daily, kept);
        w.world.Run(1.1);
        EXPECT_EQ(w.Stamp(daily), kept);
    }
    EXPECT_TRUE(daily->Enabled);
}
