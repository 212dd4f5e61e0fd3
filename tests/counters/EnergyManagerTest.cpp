#include <gtest/gtest.h>

#include "tests/counters/CounterHub.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {
DateTime Due(CounterHub& h) { return h.hub->timeStampManager->GetTimeBasedData(AllTimeStampTypes::LastEnergyTimestamp); }

// Starts the game at 12:00 with the given energy and saved due time.
std::function<void(CounterHub&)> Closed(int energy, DateTime due, TimeBasedRepeatableSettings rule = EveryFiveMinutes())
{
    return [=](CounterHub& h) {
        h.player().EnergyCount = energy;
        h.energy->timeBasedSettings = rule;
        h.hub->timeStampManager->SetTimeBasedData(AllTimeStampTypes::LastEnergyTimestamp, due);
    };
}
} // namespace

TEST(EnergyManager, StartUpCreditsWholePeriodsOfTheClosedTime)
{
    TimeBasedRepeatableSettings hourAndAHalf;
    hourAndAHalf.repeatEvery = RepeatEvery::Minute;
    hourAndAHalf.RepeatAtHour = 1;
    hourAndAHalf.RepeatAtMinute = 30;
    struct Case {
        const char* what;
        int energy;
        DateTime due;
        TimeBasedRepeatableSettings rule;
        int expected;
        DateTime nextDue;
    };
    const Case cases[] = {
        {"30 s past: nothing", 10, At(11, 59, 30), EveryFiveMinutes(), 10, At(12, 5)},
        {"12 min past: two units", 10, At(11, 48), EveryFiveMinutes(), 12, At(12, 5)},
        {"three due at 29 of 30", 29, At(11, 45), EveryFiveMinutes(), 30, At(12, 5)},
        // The hours of the rule count too: 3 h 10 min is two periods of 1 h 30 min.
        {"period with hours", 10, At(8, 50), hourAndAHalf, 12, At(13, 30)},
        // A clock turned back leaves a due time far ahead: a fresh period from now.
        {"clock turned back", 10, At(20, 0), EveryFiveMinutes(), 10, At(12, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CounterHub h(Closed(c.energy, c.due, c.rule));
        EXPECT_EQ(h.player().EnergyCount, c.expected);
        EXPECT_EQ(Due(h), c.nextDue);
    }
}

TEST(EnergyManager, RuleWithoutPeriodLogsAndNeverDividesByZero)
{
    TimeBasedRepeatableSettings none;
    none.repeatEvery = RepeatEvery::Minute;
    CounterHub h(Closed(10, At(11, 0), none));
    EXPECT_EQ(h.energy->GetMinedEnergyFromLastTomeSpan(), 0);
    h.Run(3.0);
    EXPECT_EQ(h.player().EnergyCount, 10);
}

TEST(EnergyManager, RegeneratesOneUnitPerPeriodAndShowsTheCountdown)
{
    CounterHub h(Closed(30, At(11, 0)));
    auto* display = MakeDisplay<EnergyController>();
    display->TimerParent = engine::GameObject::Create("Timer", display->transform());
    display->TimerText = engine::GameObject::CreateWith<engine::RectTransform>("TimerText", display->transform())
                             ->AddComponent<engine::Text>();
    // A spend at the maximum starts a full period from the spend.
    h.energy->AddValue(-5, true, false, 0);
    EXPECT_EQ(h.player().EnergyCount, 25);
    EXPECT_EQ(Due(h), At(12, 5));

    h.Clock().Set(At(12, 0, 1));
    h.Run(1.05);
    EXPECT_EQ(display->TimerText->text(), "04 : 59");
    EXPECT_TRUE(display->TimerParent->activeSelf());

    h.Clock().Set(At(12, 5, 1));
    h.Run(1.0);
    EXPECT_EQ(h.player().EnergyCount, 26);
    EXPECT_EQ(Due(h), At(12, 10, 1));
    EXPECT_FALSE(display->TimerParent->activeSelf());

    // The clock goes back an hour while the game runs: regeneration goes on.
    h.Clock().Set(At(11, 5));
    h.Run(1.0);
    EXPECT_EQ(Due(h), At(11, 10));
    h.Clock().Set(At(11, 10, 1));
    h.Run(1.0);
    EXPECT_EQ(h.player().EnergyCount, 27);

    // Ten minutes jumped while the game runs (a phone resumed): both units due are granted.
    h.Clock().Set(At(11, 25, 2));
    h.Run(1.0);
    EXPECT_EQ(h.player().EnergyCount, 29);
    EXPECT_EQ(Due(h), At(11, 30, 2));
    // Two hours: granted up to the maximum.
    h.energy->AddValue(-9, true, false, 0);
    h.Clock().Set(At(13, 30, 3));
    h.Run(1.0);
    EXPECT_EQ(h.player().EnergyCount, 30);
}

TEST(EnergyManager, AboveTheMaximumNothingRegeneratesAndConnectingKeepsTheDueTime)
{
    CounterHub h(Closed(20, At(12, 3)));
    const DateTime due = Due(h);
    MakeDisplay<EnergyController>();
    EXPECT_EQ(Due(h), due);

    h.energy->AddValue(20, true, false, 0);  // a reward past the maximum
    h.Clock().Set(At(13, 0));
    h.Run(2.0);
    EXPECT_EQ(h.player().EnergyCount, 40);
    EXPECT_FALSE(h.energy->NewTimeStampAlreadySetted);
}
