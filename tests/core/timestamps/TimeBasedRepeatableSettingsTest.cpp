/*
 * Checks the rules for repeating events: when the next one falls, how long their period is, how a
 * time left is shown, and how rules are read from design data. The dates are fixed days in January
 * 2024 and the current time is passed in, except for one helper that reads the clock and gets a
 * scoped one. The unit names in countdown texts come from a process-wide source, which Units
 * installs for the length of a test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/platform/Clock.h"
#include "game/core/TimeBasedRepeatableSettings.h"

using engine::DateTime;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {
// 2024-01-01 is a Monday.
DateTime Local(int day, int hour, int minute, int second = 0)
{
    // The kind is set explicitly because the tests check that a computed date keeps it.
    return DateTime(2024, 1, day, hour, minute, second, engine::DateTimeKind::Local);
}

// The day matters only to a weekly rule. One built without a day falls on Sunday, which the
// Saturday case below relies on.
TimeBasedRepeatableSettings Rule(RepeatEvery kind, int h, int m, int s, DayOfWeek day = DayOfWeek::Sunday)
{
    TimeBasedRepeatableSettings r;
    r.repeatEvery = kind;
    r.RepeatSpecificDay = day;
    r.RepeatAtHour = h;
    r.RepeatAtMinute = m;
    r.RepeatAtSecond = s;
    return r;
}

// Unit texts as a language resource would give them.
struct Units {
    // The source is static, so it lasts beyond this object unless the destructor takes it away
    // again.
    Units()
    {
        TimeBasedRepeatableSettings::SetUnitTextSource([](TimeDataEnum u) -> std::string {
            switch (u) {
            case TimeDataEnum::Day_OneCharacter: return "d";
            case TimeDataEnum::Hour_OneCharacter: return "h";
            case TimeDataEnum::Minute_OneCharacter: return "m";
            case TimeDataEnum::Second_OneCharacter: return "s";
            case TimeDataEnum::Day_WholeString: return "days";
            case TimeDataEnum::Hour_WholeString: return "hours";
            case TimeDataEnum::Minute_WholeString: return "minutes";
            case TimeDataEnum::Second_WholeString: return "seconds";
            }
            return "?";
        });
    }
    ~Units() { TimeBasedRepeatableSettings::SetUnitTextSource(nullptr); }
};

// Parts may be negative or exceed their unit: 65 seconds make the same span as 1 minute 5 seconds.
TimeSpan Span(int d, int h, int m, int s) { return TimeSpan(d, h, m, s); }
} // namespace

TEST(TimeBasedRepeatableSettings, NextOccurrenceFollowsTheRule)
{
    const auto weeklyMonday10 = Rule(RepeatEvery::SpecificDayOfWeek, 10, 0, 0, DayOfWeek::Monday);
    struct Case {
        const char* what;
        TimeBasedRepeatableSettings rule;
        DateTime now;
        TimeSpan offset;
        DateTime expected;
    };
    // A weekly rule takes its time on the coming matching day, with the offset added, and moves a
    // week on if that is already past. Asked on Monday at 9:00 with an offset of minus two hours,
    // 10:00 becomes 8:00, which is over, so the answer is the 8th at 8:00. Exactly on time still
    // counts as due. A daily rule goes to tomorrow even when today's time is yet to come. A Minute
    // rule adds its period to the current time and keeps the seconds.
    const Case cases[] = {
        {"weekly, before today's time", weeklyMonday10, Local(1, 9, 0), {}, Local(1, 10, 0)},
        {"weekly, after today's time", weeklyMonday10, Local(1, 11, 0), {}, Local(8, 10, 0)},
        {"weekly, asked on Tuesday", weeklyMonday10, Local(2, 9, 0), {}, Local(8, 10, 0)},
        {"weekly, asked at exactly the time", weeklyMonday10, Local(1, 10, 0), {}, Local(1, 10, 0)},
        {"weekly, an offset moving today's time into the past", weeklyMonday10, Local(1, 9, 0), Span(0, -2, 0, 0),
         Local(8, 8, 0)},
        {"weekly, a Sunday rule asked on Saturday", Rule(RepeatEvery::SpecificDayOfWeek, 18, 30, 15), Local(6, 23, 0),
         {}, Local(7, 18, 30, 15)},
        {"daily at midnight, asked just before", Rule(RepeatEvery::Day, 0, 0, 0), Local(1, 23, 59), {}, Local(2, 0, 0)},
        {"daily at 20:00, asked in the morning: tomorrow", Rule(RepeatEvery::Day, 20, 0, 0), Local(1, 8, 0), {},
         Local(2, 20, 0)},
        {"every 5 minutes", Rule(RepeatEvery::Minute, 0, 5, 0), Local(3, 12, 34, 56), {}, Local(3, 12, 39, 56)},
        {"every 5 minutes with an offset of 1", Rule(RepeatEvery::Minute, 0, 5, 0), Local(3, 12, 34, 56),
         Span(0, 0, 1, 0), Local(3, 12, 40, 56)},
        {"every 25 hours", Rule(RepeatEvery::Minute, 25, 0, 0), Local(3, 12, 0), {}, Local(4, 13, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rule.CreateNextEventDateTime(c.now, c.offset), c.expected) << c.what;
        EXPECT_EQ(c.rule.CreateNextEventDateTime(c.now, c.offset).Kind(), engine::DateTimeKind::Local) << c.what;
    }
}

// Weekly and daily rules have fixed periods of seven days and one, whatever their time of day;
// only a Minute rule builds its period from hour, minute and second. A kind outside the
// enumeration gives zero.
TEST(TimeBasedRepeatableSettings, RawSpanOfEachKind)
{
    EXPECT_EQ(Rule(RepeatEvery::SpecificDayOfWeek, 10, 0, 0).EventRawTimespan(), Span(7, 0, 0, 0));
    EXPECT_EQ(Rule(RepeatEvery::Day, 20, 0, 0).EventRawTimespan(), Span(1, 0, 0, 0));
    EXPECT_EQ(Rule(RepeatEvery::Minute, 1, 2, 3).EventRawTimespan(), Span(0, 1, 2, 3));
    EXPECT_EQ(Rule(static_cast<RepeatEvery>(7), 1, 2, 3).EventRawTimespan(), TimeSpan::Zero());
}

TEST(TimeBasedRepeatableSettings, SpanHelpers)
{
    using S = TimeBasedRepeatableSettings;
    EXPECT_EQ(S::MakeNextEventDateFromTimestamp(Local(1, 9, 30), Span(0, 1, 0, 0)), Local(1, 10, 30));
    // The whole time of day is dropped before the span is added, not just the minutes: 9:30 plus
    // one hour gives 1:00 on the same day.
    EXPECT_EQ(S::MakeNextEventDateFromTimestampNoCurrentMinutes(Local(1, 9, 30), Span(0, 1, 0, 0)), Local(1, 1, 0));
    EXPECT_EQ(S::GetRemainingTimeToEvent(Local(1, 9, 0), Local(1, 10, 0)), Span(0, 1, 0, 0));
    // Same arguments as the line above with the sign turned round: now minus event.
    EXPECT_EQ(S::UpdateRemainingTimeToNextEventOpposite(Local(1, 9, 0), Local(1, 10, 0)), Span(0, -1, 0, 0));
    engine::ScopedClock clock(Local(1, 9, 0));
    // The second argument is in minutes and shortens the result: 60 minutes to the event less 15
    // leave 45.
    EXPECT_EQ(S::GetRemainingTimeFromNowToEvent(Local(1, 10, 0), 15), Span(0, 0, 45, 0));
    EXPECT_TRUE(S::CheckPositiveTimestamp(TimeSpan::FromMilliseconds(1500)));
    EXPECT_FALSE(S::CheckPositiveTimestamp(TimeSpan::Zero()));
    EXPECT_FALSE(S::CheckPositiveTimestamp(Span(0, 0, 0, -1)));
}

TEST(TimeBasedRepeatableSettings, CountdownTexts)
{
    Units units;
    using S = TimeBasedRepeatableSettings;
    struct Case {
        TimeSpan span;
        const char *shortText, *twoPlaces, *longPlain, *longWords;
    };
    // The short text shows only the largest unit. The two-place text adds the unit directly below
    // it if that is not zero, so 2 days and 7 minutes give "2d " because the hours are zero. The
    // long text pads to two digits and, without words, switches to the colon form below one hour.
    // The blank after each unit is part of the result.
    const Case cases[] = {
        {Span(1, 3, 0, 0), "1d", "1d ", "01 d 03 h ", "01 days 03 hours "},
        {Span(2, 0, 7, 0), "2d", "2d ", "02 d ", "02 days "},
        {Span(0, 2, 0, 30), "2h", "2h ", "02 h ", "02 hours "},
        {Span(0, 1, 5, 0), "1h", "1h 5m ", "01 h 05 m ", "01 hours 05 minutes "},
        {Span(0, 0, 4, 5), "4m", "4m 5s ", "04 : 05", "04 minutes 05 seconds "},
        {Span(0, 0, 1, 5), "1m", "1m 5s ", "01 : 05", "01 minutes 05 seconds "},
        {Span(0, 0, 3, 0), "3m", "3m ", "03 : 00", "03 minutes 00 seconds "},
        {Span(0, 0, 0, 59), "59s", "59s ", "59", "59 seconds "},
        {Span(0, 0, 0, 0), "", "", "00", "00 seconds "},
        {Span(0, 0, 0, -5), "", "", "", ""},
        {Span(0, 0, -1, 0), "", "", "00", "00 seconds "},
        {Span(-2, 0, 0, 0), "", "", "00", "00 seconds "},
        {Span(0, 0, 0, 65), "1m", "1m 5s ", "01 : 05", "01 minutes 05 seconds "},
        {Span(123, 0, 0, 0), "123d", "123d ", "123 d ", "123 days "},
    };
    for (const Case& c : cases) {
        // Each row is checked five times, so the span is added to every failure message to tell
        // which row it was.
        SCOPED_TRACE(c.span.ToString());
        EXPECT_EQ(S::UpdateTimedValuesShort(c.span), c.shortText);
        EXPECT_EQ(S::UpdateTimedValuesShort2Digits(c.span), c.shortText);
        EXPECT_EQ(S::UpdateTimedValuesShort2Places(c.span), c.twoPlaces);
        EXPECT_EQ(S::UpdateTimedValuesLong(c.span, false), c.longPlain);
        EXPECT_EQ(S::UpdateTimedValuesLong(c.span, true), c.longWords);
    }
}

namespace {
struct TwoRules {
    TimeBasedRepeatableSettings weekly, period;
    static TwoRules Read(engine::DataReader& r)
    {
        // A braced list is evaluated from left to right, so the weekly rule is read first. The
        // names given here also become the prefix of the fields in an error report, as in
        // "weekly.RepeatAtHour".
        return {r.Object<TimeBasedRepeatableSettings>("weekly", &TimeBasedRepeatableSettings::Read),
                r.Object<TimeBasedRepeatableSettings>("period", &TimeBasedRepeatableSettings::Read)};
    }
};

// Returns an empty string on success and the error report otherwise. The target may be null when
// only the report is wanted.
std::string LoadRules(const std::string& text, TwoRules* into)
{
    engine::DataRegistry data;
    // Some callers pass faulty data on purpose, so the log is silenced while it is read and
    // switched back on before returning.
    engine::Log::SetQuiet(true);
    data.LoadText<TwoRules>("Rules.json", text, &TwoRules::Read);
    const bool ok = data.Finish();
    engine::Log::SetQuiet(false);
    // The rules are copied out because the registry that holds them ends with this function.
    if (ok && into) *into = *data.Find<TwoRules>("Rules");
    return ok ? std::string() : data.ErrorReport();
}
} // namespace

TEST(TimeBasedRepeatableSettings, RulesReadFromDesignDataAndFaultsNameTheirField)
{
    TwoRules rules;
    ASSERT_EQ(LoadRules(R"({"id": "Rules",
        "weekly": {"repeatEvery": "SpecificDayOfWeek", "RepeatSpecificDay": "Monday", "RepeatAtHour": 10},
        "period": {"repeatEvery": "Minute", "RepeatAtHour": 30, "RepeatAtMinute": 5}})",
                        &rules),
              "");
    EXPECT_EQ(rules.weekly.CreateNextEventDateTime(Local(2, 9, 0), {}), Local(8, 10, 0));
    // A Minute rule may have 30 hours, which the span carries over to 1 day and 6 hours.
    EXPECT_EQ(rules.period.EventRawTimespan(), Span(1, 6, 5, 0));

    // All three faults must appear in one report, so reading goes on after the first. "Mon" is no
    // day name, hour 24 is too large for a weekly rule, and a Minute rule without any time would
    // have a period of zero, which is reported under its hour.
    const std::string report = LoadRules(R"({"id": "Rules",
        "weekly": {"repeatEvery": "SpecificDayOfWeek", "RepeatSpecificDay": "Mon", "RepeatAtHour": 24},
        "period": {"repeatEvery": "Minute"}})",
                                         nullptr);
    for (const char* field : {"weekly.RepeatSpecificDay", "weekly.RepeatAtHour", "period.RepeatAtHour"})
        EXPECT_NE(report.find(field), std::string::npos) << field << " in " << report;
}
