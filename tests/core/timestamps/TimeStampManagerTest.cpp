/*
 * Runs the time-stamp manager against a working save manager on in-memory preferences and checks
 * when a stamp is made, kept, made again and written out. A test sets or makes stamps, fixes the
 * clock where a rule depends on the present time, and reads them back, after Restart() when the
 * saved copy is what matters. The preference write log is the shared evidence of saving, so a test
 * clears it just before the action it counts. The last tests turn to the component that writes a
 * remaining time into a label, including what it does once it or its label is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadFirstRunValues.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/core/UI_Panel_RemainingTimeShower.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {
// A local time in January 2024 with zero seconds. The 1st is a Monday, so the 8th and 15th are
// Mondays too, which the weekly cases rely on.
DateTime Local(int day, int hour, int minute) { return DateTime(2024, 1, day, hour, minute, 0, engine::DateTimeKind::Local); }

// The hub with the save manager and the time-stamp manager, on in-memory preferences.
class StampsTest : public ::testing::Test {
protected:
    // Preferences are switched to memory before the managers exist, so nothing they read or write
    // while starting reaches a stored save. The two managers refer to each other and the hub
    // refers to both, so the references are set together inside the builder.
    void SetUp() override
    {
        PlayerPrefs::UseInMemory();
        engine::GameObject::Instantiate(engine::Template("Hub", [this](engine::GameObject& r) {
            auto* hub = r.AddComponent<PernamentScene>();
            engine::GameObject* s = engine::GameObject::Create("SaveLoadManager", r.transform());
            saves = s->AddComponent<SaveLoadManager>();
            saves->FirstRunData = s->AddComponent<SaveLoadFirstRunValues>();
            stamps = engine::GameObject::Create("TimeStampManager", r.transform())->AddComponent<TimeStampManager>();
            saves->timeStampManager = stamps;
            stamps->saveLoadMgr = saves;
            hub->saveLoadMgr = saves;
            hub->timeStampManager = stamps;
        }));
        // One frame lets start-up work that waits for the first step finish before the test body
        // touches the managers.
        engine.Step(0.1);
    }
    // What the next start of the game reads back.
    void Restart() { saves->AwakeInitialize(); }
    // Counts the writes of the time-stamp record since the log was last cleared; without a clear,
    // writes made during set-up count as well.
    size_t StampSaves() const
    {
        size_t n = 0;
        for (const auto& k : PlayerPrefs::WriteLog()) n += (k == "TimeStampData");
        return n;
    }

    // The pointers below are not owned here: the builder in SetUp() fills them with components
    // that live on the hub's objects.
    engine::Engine engine;
    SaveLoadManager* saves = nullptr;
    TimeStampManager* stamps = nullptr;
};

// The tests rely on such a rule aiming at the next day, even when today's hour is still to come:
// at 08:00 on the 1st, Daily(20) gives 20:00 on the 2nd.
TimeBasedRepeatableSettings Daily(int hour)
{
    TimeBasedRepeatableSettings r;
    r.repeatEvery = RepeatEvery::Day;
    r.RepeatAtHour = hour;
    return r;
}

// Passed to CreateNextTimeEvent() without sharing a base class with any controller, so the two
// members are found by name and must keep these names.
struct FakeAuctionController {
    TimeBasedRepeatableSettings TimedAuctionSettings;
    bool Enabled = true;
};
} // namespace

TEST_F(StampsTest, UnsetStampsAreZeroTicksAndSurviveASaveAndLoad)
{
    const auto& first = saves->LastSavedData.timeStampData->TimeStampsArray;
    // The size is asserted first because the loop below would pass on an empty array without
    // checking anything.
    ASSERT_EQ(first.size(), 18u);
    for (const DateTime& d : first) EXPECT_EQ(d.Ticks(), 0);
    EXPECT_EQ(stamps->InitializeEmpthyTimeStampData()->TimeStampsArray.size(), 18u);

    saves->SaveSpecific(SaveLoadThis::TimeStampData);
    Restart();

    // Fetched anew, since loading may replace the record that `first` refers into.
    const auto& loaded = saves->LastSavedData.timeStampData->TimeStampsArray;
    ASSERT_EQ(loaded.size(), 18u);
    for (const DateTime& d : loaded) EXPECT_EQ(d.Ticks(), 0);
    EXPECT_EQ(stamps->GetTimeBasedData(AllTimeStampTypes::FreeDumpsterDiving), DateTime::MinValue());
}

TEST_F(StampsTest, MakingAStampSavesItAtOnceSettingItDoesNot)
{
    PlayerPrefs::WriteLog().clear();
    auto record = stamps->SetTimeBasedData(AllTimeStampTypes::PawnShopBuy3, Local(2, 10, 0));
    // Compares the pointers: the caller gets the record the save manager holds, not a copy with
    // equal values.
    EXPECT_EQ(record, saves->LastSavedData.timeStampData) << "the live record";
    EXPECT_EQ(StampSaves(), 0u);

    stamps->MakeNextEventTime(Local(5, 18, 0), AllTimeStampTypes::LeagueTimeStamp);
    // The log was cleared before both calls, so this one write belongs to MakeNextEventTime()
    // alone.
    EXPECT_EQ(StampSaves(), 1u);

    Restart();
    EXPECT_EQ(stamps->GetTimeBasedData(AllTimeStampTypes::LeagueTimeStamp), Local(5, 18, 0));
    EXPECT_EQ(stamps->GetTimeBasedData(AllTimeStampTypes::PawnShopBuy3), Local(2, 10, 0))
        << "saved with the record the league stamp went out in";
    EXPECT_EQ(stamps->GetTimeBasedData(AllTimeStampTypes::PawnShopBuy4), DateTime::MinValue());
    // Pins the league stamp to slot 3. Stamps are stored by position, so moving a type to another
    // slot would make existing saves hand its time to a different type.
    EXPECT_EQ(saves->LastSavedData.timeStampData->TimeStampsArray[3], Local(5, 18, 0));
}

TEST_F(StampsTest, LoadLastTimestampMakesAStampOnlyWhileItIsUnset)
{
    engine::ScopedClock clock(Local(1, 8, 0));
    stamps->LoadLastTimestamp(Daily(20), AllTimeStampTypes::NextDaylyTimestamp, SaveLoadThis::TimeStampData);
    EXPECT_EQ(stamps->GetTimeBasedData(AllTimeStampTypes::NextDaylyTimestamp), Local(2, 20, 0));

    // By now the stamp for the 2nd has passed, and the rule would give 20:00 on the 4th. The
    // unchanged value shows that a set stamp is kept here even when it is overdue.
    clock.Fixed().Set(Local(3, 8, 0));
    stamps->LoadLastTimestamp(Daily(20), AllTimeStampTypes::NextDaylyTimestamp, SaveLoadThis::TimeStampData);
    EXPECT_EQ(stamps->GetTimeBasedData(AllTimeStampTypes::NextDaylyTimestamp), Local(2, 20, 0));
}

TEST_F(StampsTest, NextEventFromARuleUsesTheLocalNowAndTheOffset)
{
    engine::ScopedClock clock(Local(1, 8, 0));
    // The offset is added after the rule has been applied: 20:00 on the 2nd plus 30 minutes gives
    // 20:30.
    stamps->MakeNextEventTimeFromTimeBasedRepeatableSettings(Daily(20), AllTimeStampTypes::NextWeeklyTimestamp,
                                                            TimeSpan(0, 0, 30, 0));
    EXPECT_EQ(stamps->GetTimeBasedData(AllTimeStampTypes::NextWeeklyTimestamp), DateTime(2024, 1, 2, 20, 30, 0));

    FakeAuctionController auction;
    auction.TimedAuctionSettings = Daily(6);
    stamps->CreateNextTimeEvent(auction, AllTimeStampTypes::NextDaylyTimestamp);
    EXPECT_EQ(stamps->GetTimeBasedData(AllTimeStampTypes::NextDaylyTimestamp), Local(2, 6, 0));
    // Making the next event also switches the controller off, so that side effect is part of the
    // contract.
    EXPECT_FALSE(auction.Enabled);
}

// Made earlier by its rule a stamp is never later than the rule makes it from now; one that is
// (the clock was ahead and came back, an edited store) is made again from now and saved.
TEST_F(StampsTest, AStampLaterThanItsRuleAllowsFromNowIsMadeAgainFromNow)
{
    TimeBasedRepeatableSettings weekly;  // Mondays 10:00
    weekly.repeatEvery = RepeatEvery::SpecificDayOfWeek;
    weekly.RepeatSpecificDay = engine::DayOfWeek::Monday;
    weekly.RepeatAtHour = 10;
    TimeBasedRepeatableSettings fiveMinutes;
    fiveMinutes.repeatEvery = RepeatEvery::Minute;
    fiveMinutes.RepeatAtMinute = 5;
    const DateTime now = Local(3, 8, 0);  // a Wednesday
    // DateTime ends with the year 9999, so a check that added a day or a week to the stamp,
    // instead of working forward from now, would run past the range.
    const DateTime year9999(9999, 12, 31, 0, 0, 0, engine::DateTimeKind::Local);
    // A stamp is replaced only if it lies beyond what the rule gives from now. With now at 08:00
    // on the 3rd, Daily(20) reaches 20:00 on the 4th, so the 31st is cut back to that, while 20:00
    // on the 3rd stays. The weekly limit is the 8th at 10:00 and the five-minute limit is 08:05.
    // Passed and unset stamps lie before the limit and are left alone.
    const struct {
        const char* what;
        TimeBasedRepeatableSettings rule;
        DateTime stamp, expected;
    } cases[] = {
        {"daily, made yesterday", Daily(20), Local(3, 20, 0), Local(3, 20, 0)},
        {"daily, made now", Daily(20), Local(4, 20, 0), Local(4, 20, 0)},
        {"daily, a month ahead", Daily(20), Local(31, 20, 0), Local(4, 20, 0)},
        {"daily, year 9999", Daily(20), year9999, Local(4, 20, 0)},
        {"weekly, made last week", weekly, Local(8, 10, 0), Local(8, 10, 0)},
        {"weekly, two weeks ahead", weekly, Local(15, 10, 0), Local(8, 10, 0)},
        {"five minutes, passed", fiveMinutes, Local(1, 8, 0), Local(1, 8, 0)},
        {"five minutes, a day ahead", fiveMinutes, Local(4, 8, 0), Local(3, 8, 5)},
        {"unset", fiveMinutes, DateTime::MinValue(), DateTime::MinValue()},
    };
    engine::ScopedClock clock(now);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stamps->MakeNextEventTime(c.stamp, AllTimeStampTypes::NextDaylyTimestamp);  // stored as found
        // Storing the stamp was itself a save, so the log is cleared after it and before the call
        // under test.
        PlayerPrefs::WriteLog().clear();
        // The return value reports whether the stamp was replaced, and a save must happen in
        // exactly those cases.
        EXPECT_EQ(stamps->RenewIfBeyondRule(c.rule, AllTimeStampTypes::NextDaylyTimestamp), c.expected != c.stamp);
        EXPECT_EQ(stamps->GetTimeBasedData(AllTimeStampTypes::NextDaylyTimestamp), c.expected);
        EXPECT_EQ(StampSaves(), c.expected != c.stamp ? 1u : 0u);
    }
}

TEST_F(StampsTest, ShowerWritesTheOwnersCountdownIntoItsLabel)
{
    // The unit texts come from one static source shared by all rules. Any unit not listed gives
    // "?", so an unexpected unit shows up in the compared text.
    TimeBasedRepeatableSettings::SetUnitTextSource([](TimeDataEnum u) -> std::string {
        switch (u) {
        case TimeDataEnum::Minute_WholeString: return "min";
        case TimeDataEnum::Second_WholeString: return "sec";
        case TimeDataEnum::Minute_OneCharacter: return "m";
        case TimeDataEnum::Second_OneCharacter: return "s";
        default: return "?";
        }
    });
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Countdown");
    auto* label = go->AddComponent<engine::Text>();
    auto* shower = go->AddComponent<UI_Panel_RemainingTimeShower>();
    shower->timeShowerText = label;

    // The long form pads each number to two digits and leaves a space after the last unit; the
    // short form below drops the seconds and that space.
    shower->UpdateTimeBasedText(TimeSpan(0, 0, 4, 5));
    EXPECT_EQ(label->text(), "04 min 05 sec ");
    shower->UpdateTimeBasedTextShort(TimeSpan(0, 0, 4, 5));
    EXPECT_EQ(label->text(), "4m");
    shower->UpdateTimeBasedTextShort2Places(TimeSpan(0, 0, 4, 5));
    EXPECT_EQ(label->text(), "4m 5s ");
    // The source is static and would outlive this test, so it is taken out again.
    TimeBasedRepeatableSettings::SetUnitTextSource(nullptr);
}

TEST_F(StampsTest, DestroyedShowersAndLabelsAreSkippedNeverWritten)
{
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Countdown");
    auto* label = go->AddComponent<engine::Text>();
    auto* shower = go->AddComponent<UI_Panel_RemainingTimeShower>();
    shower->timeShowerText = label;
    engine::Ref<UI_Panel_RemainingTimeShower> held = shower;  // as an owner holds it
    label->SetText("before");

    engine::GameObject::Destroy(go);
    // Destroy() only marks the object until the next step, so the raw pointers may still be used
    // here, but not after that step.
    shower->UpdateTimeBasedText(TimeSpan(0, 0, 0, 30));  // later in the same frame
    EXPECT_EQ(label->text(), "before");
    engine.Step(0.1);
    EXPECT_FALSE(held) << "an owner's handle reads as absent";

    // A shower whose label went first.
    engine::GameObject* parent = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
    // The shower sits on the parent and its label on a child, so the label can be destroyed while
    // the shower lives on.
    auto* other = parent->AddComponent<UI_Panel_RemainingTimeShower>();
    engine::GameObject* labelObject = engine::GameObject::CreateWith<engine::RectTransform>("Label", parent->transform());
    other->timeShowerText = labelObject->AddComponent<engine::Text>();
    engine::GameObject::Destroy(labelObject);
    engine.Step(0.1);
    other->UpdateTimeBasedTextShort(TimeSpan(0, 1, 0, 0));  // nothing to write into, no crash
    EXPECT_FALSE(other->timeShowerText);
}

TEST_F(StampsTest, VirtualShowerWritesItsDebugLines)
{
    // Has to exist before the shower is connected, or the first line would be missed.
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Offer");
    auto* shower = go->AddComponent<UI_Panel_RemainingTimeShower>();
    shower->ConnectVirtualShower();
    EXPECT_TRUE(shower->VirtualShover);
    EXPECT_TRUE(log.Contains("CONNECTING VIRTUAL SHOWER"));
    engine::GameObject::Destroy(go);
    engine.Step(0.1);
    // The searched text repeats the spelling the shower logs, so both must change together. The
    // line is there once the step has carried out the destruction.
    EXPECT_TRUE(log.Contains("DESTORYED VIRTUAL SHOWE"));
}
