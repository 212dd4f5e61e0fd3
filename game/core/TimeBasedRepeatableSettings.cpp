/*
 * Works out when a repeating event is next due, reads the repeat rule from design data, and turns
 * time spans into countdown texts. Read fills the rule; CreateNextEventDateTime then derives its
 * raw period and hands both to MakeNextEventDateAndTimeFromParameters, which picks the date. The
 * smaller date helpers only add or subtract and consult no rule. The countdown functions show the
 * largest parts of a span and take unit words from UnitText, whose replaceable source is shared by
 * the whole process.
 */
#include "game/core/TimeBasedRepeatableSettings.h"

#include <cstdio>
#include <string>

#include "engine/data/DataReader.h"
#include "engine/platform/Clock.h"
#include "game/core/PernamentScene.h"
#include "game/core/localisation/LocalizationManager.h"

using engine::DateTime;
using engine::TimeSpan;

TimeSpan TimeBasedRepeatableSettings::EventRawTimespan() const
{
    switch (repeatEvery) {
    case RepeatEvery::SpecificDayOfWeek: return TimeSpan(7, 0, 0, 0);
    case RepeatEvery::Day: return TimeSpan(1, 0, 0, 0);
    // Here the three fields are a length, not a time of day: 1, 30, 0 means every 90 minutes.
    case RepeatEvery::Minute: return TimeSpan(0, RepeatAtHour, RepeatAtMinute, RepeatAtSecond);
    }
    return TimeSpan::Zero();
}

DateTime TimeBasedRepeatableSettings::MakeNextEventDateAndTimeFromParameters(
    DateTime StartingDateTime, const TimeBasedRepeatableSettings& timeBasedSettings, TimeSpan RepeatEveryTimeSpan,
    TimeSpan TestOffset) const
{
    const TimeBasedRepeatableSettings& s = timeBasedSettings;
    const DateTime today = StartingDateTime.Date().WithKind(engine::DateTimeKind::Local);
    const TimeSpan timeOfDay(0, s.RepeatAtHour, s.RepeatAtMinute, s.RepeatAtSecond);

    int days = 0;
    DateTime base = today;
    switch (s.repeatEvery) {
    case RepeatEvery::SpecificDayOfWeek: {
        const int wanted = static_cast<int>(s.RepeatSpecificDay);
        const int weekday = static_cast<int>(today.DayOfWeek());
        // Days until the wanted weekday, 0..6: wanted 1 on weekday 5 gives (1 + 7 - 5) % 7 = 3.
        // The outer + 7 and % 7 keep the result non-negative for odd inputs too.
        days = ((wanted + 7 - weekday) % 7 + 7) % 7;
        base = today + TimeSpan(days, 0, 0, 0) + timeOfDay;
        break;
    }
    case RepeatEvery::Day:
        // Always tomorrow, even when today's time has not come yet.
        base = today + TimeSpan(1, 0, 0, 0) + timeOfDay;
        break;
    // Counts from the exact starting moment, not from midnight. This is the only rule that uses
    // RepeatEveryTimeSpan; the other two use the time of day.
    case RepeatEvery::Minute: base = StartingDateTime + RepeatEveryTimeSpan; break;
    }

    // The offset is applied before the check below, so a negative one can push today's event into
    // the past and thereby a week ahead. An event due exactly at the starting moment stays today.
    DateTime result = base + TestOffset;
    // Today's weekday whose time has already passed: the same day next week.
    if (s.repeatEvery == RepeatEvery::SpecificDayOfWeek && days == 0 && (result - StartingDateTime).Ticks() < 0)
        result = result + TimeSpan(7, 0, 0, 0);
    return result;
}

DateTime TimeBasedRepeatableSettings::CreateNextEventDateTime(DateTime startingDatetime, TimeSpan TestOffset) const
{
    return MakeNextEventDateAndTimeFromParameters(startingDatetime, *this, EventRawTimespan(), TestOffset);
}

TimeBasedRepeatableSettings TimeBasedRepeatableSettings::Read(engine::DataReader& r)
{
    static const engine::EnumNames<RepeatEvery> kinds = {
        {"SpecificDayOfWeek", RepeatEvery::SpecificDayOfWeek}, {"Day", RepeatEvery::Day}, {"Minute", RepeatEvery::Minute}};
    static const engine::EnumNames<engine::DayOfWeek> days = {
        {"Sunday", engine::DayOfWeek::Sunday},       {"Monday", engine::DayOfWeek::Monday},
        {"Tuesday", engine::DayOfWeek::Tuesday},     {"Wednesday", engine::DayOfWeek::Wednesday},
        {"Thursday", engine::DayOfWeek::Thursday},   {"Friday", engine::DayOfWeek::Friday},
        {"Saturday", engine::DayOfWeek::Saturday}};
    TimeBasedRepeatableSettings s;
    s.repeatEvery = r.Enum("repeatEvery", kinds);
    // For the other rules the weekday is not read and keeps its default.
    if (s.repeatEvery == RepeatEvery::SpecificDayOfWeek) s.RepeatSpecificDay = r.Enum("RepeatSpecificDay", days);
    // A time of day for the weekly and daily rules; any length for a period.
    const bool period = s.repeatEvery == RepeatEvery::Minute;
    // A period may be longer than a day, such as 48 hours, so its hours have no upper limit;
    // minutes and seconds stay within 0..59 for every rule.
    const engine::DataRange<int> hours = period ? engine::DataRange<int>::AtLeast(0) : engine::DataRange<int>(0, 23);
    s.RepeatAtHour = r.OptionalInt("RepeatAtHour", 0, hours);
    s.RepeatAtMinute = r.OptionalInt("RepeatAtMinute", 0, engine::DataRange<int>(0, 59));
    s.RepeatAtSecond = r.OptionalInt("RepeatAtSecond", 0, engine::DataRange<int>(0, 59));
    // With a zero period the next event would equal its starting time and never move forward. The
    // error names RepeatAtHour, though all three fields make up the period.
    if (period && s.EventRawTimespan() <= TimeSpan::Zero()) r.Error("RepeatAtHour", "the period is zero");
    return s;
}

DateTime TimeBasedRepeatableSettings::MakeNextEventDateFromTimestamp(DateTime StartingDateTime,
                                                                     TimeSpan RepeatEveryTimeSpan)
{
    return StartingDateTime + RepeatEveryTimeSpan;
}

DateTime TimeBasedRepeatableSettings::MakeNextEventDateFromTimestampNoCurrentMinutes(DateTime StartingDateTime,
                                                                                     TimeSpan RepeatEveryTimeSpan)
{
    // Counts from the midnight that began the starting day: from 14:30, a span of 1 day 6 hours
    // leads to 06:00 tomorrow.
    return StartingDateTime.Date().WithKind(engine::DateTimeKind::Local) + RepeatEveryTimeSpan;
}

TimeSpan TimeBasedRepeatableSettings::GetRemainingTimeToEvent(DateTime CurrentDateTime, DateTime SavedNextEventTime)
{
    // Negative once the event time has passed.
    return SavedNextEventTime - CurrentDateTime;
}

TimeSpan TimeBasedRepeatableSettings::UpdateRemainingTimeToNextEventOpposite(DateTime CurrentDateTime, DateTime NextTime)
{
    // The reverse difference: the time elapsed since NextTime, negative while it still lies ahead.
    return CurrentDateTime - NextTime;
}

TimeSpan TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(DateTime NextEventTime, double addMinutes)
{
    // A positive addMinutes moves "now" forward and so shortens the wait: an event 10 minutes away
    // with addMinutes 3 leaves 7.
    return NextEventTime - engine::Clock::Now().AddMinutes(addMinutes);
}

// Exactly zero gives false, the same as a span already over.
bool TimeBasedRepeatableSettings::CheckPositiveTimestamp(TimeSpan timespan) { return timespan.TotalSeconds() > 0; }

// ---- countdown texts --------------------------------------------------------

namespace {
// A local static is ready even if used during static initialisation; the reference is non-const
// because SetUnitTextSource assigns through it.
std::function<std::string(TimeDataEnum)>& UnitSource()
{
    static std::function<std::string(TimeDataEnum)> source;
    return source;
}

std::string Number(int n) { return std::to_string(n); }

// The "00" format: at least two digits, locale-free.
std::string TwoDigits(int n)
{
    char buf[16];
    // The sign is written apart from the digits, so -5 becomes "-05"; a plain "%02d" counts the
    // sign in the width and would give "-5".
    std::snprintf(buf, sizeof buf, n < 0 ? "-%02d" : "%02d", n < 0 ? -n : n);
    return buf;
}

// Keeps a space on both sides, so a text that ends in a unit also ends in a space.
std::string Framed(TimeDataEnum unit)
{
    std::string text(1, ' ');
    text += TimeBasedRepeatableSettings::UnitText(unit);
    text += ' ';
    return text;
}
} // namespace

void TimeBasedRepeatableSettings::SetUnitTextSource(std::function<std::string(TimeDataEnum)> source)
{
    // Setting an empty function brings back the localisation manager's texts.
    UnitSource() = std::move(source);
}

std::string TimeBasedRepeatableSettings::UnitText(TimeDataEnum unit)
{
    // The installed source comes first, then the hub's manager, then the global instance; with
    // none of them the unit is empty and the countdown shows bare numbers.
    if (UnitSource()) return UnitSource()(unit);
    PernamentScene* hub = PernamentScene::instance;
    LocalizationManager* texts = hub && hub->localizationManager ? hub->localizationManager.get()
                                                                 : LocalizationManager::Instance;
    return texts ? texts->GetEnumText(unit) : std::string();
}

std::string TimeBasedRepeatableSettings::UpdateTimedValuesShort(TimeSpan Timespan)
{
    const int days = Timespan.Days(), hours = Timespan.Hours(), minutes = Timespan.Minutes(),
              seconds = Timespan.Seconds();
    // Only the largest positive part is shown and the rest is dropped, not rounded: 1 hour 59
    // minutes shows 1 and the hour unit. With no positive part the text is empty.
    if (days > 0) return Number(days) + UnitText(TimeDataEnum::Day_OneCharacter);
    if (hours > 0) return Number(hours) + UnitText(TimeDataEnum::Hour_OneCharacter);
    if (minutes > 0) return Number(minutes) + UnitText(TimeDataEnum::Minute_OneCharacter);
    if (seconds > 0) return Number(seconds) + UnitText(TimeDataEnum::Second_OneCharacter);
    return std::string();
}

std::string TimeBasedRepeatableSettings::UpdateTimedValuesShort2Digits(TimeSpan Timespan)
{
    // Adds no padding: the result is the same single number and unit.
    return UpdateTimedValuesShort(Timespan);
}

std::string TimeBasedRepeatableSettings::UpdateTimedValuesShort2Places(TimeSpan Timespan)
{
    const int days = Timespan.Days(), hours = Timespan.Hours(), minutes = Timespan.Minutes(),
              seconds = Timespan.Seconds();
    // The space after each pair also remains at the end of the text.
    auto pair = [](int n, TimeDataEnum unit) { return Number(n) + UnitText(unit) + " "; };
    // Days stand alone here, without the hours.
    if (days > 0) return pair(days, TimeDataEnum::Day_OneCharacter);
    // Only the next smaller unit can follow: 2 hours 0 minutes 30 seconds shows just the hours.
    if (hours > 0)
        return pair(hours, TimeDataEnum::Hour_OneCharacter) +
               (minutes > 0 ? pair(minutes, TimeDataEnum::Minute_OneCharacter) : std::string());
    if (minutes > 0)
        return pair(minutes, TimeDataEnum::Minute_OneCharacter) +
               (seconds > 0 ? pair(seconds, TimeDataEnum::Second_OneCharacter) : std::string());
    if (seconds > 0) return pair(seconds, TimeDataEnum::Second_OneCharacter);
    return std::string();
}

std::string TimeBasedRepeatableSettings::UpdateTimedValuesLong(TimeSpan Timespan, bool AddText)
{
    const int days = Timespan.Days(), hours = Timespan.Hours(), minutes = Timespan.Minutes(),
              seconds = Timespan.Seconds();
    const TimeDataEnum dayUnit = AddText ? TimeDataEnum::Day_WholeString : TimeDataEnum::Day_OneCharacter;
    const TimeDataEnum hourUnit = AddText ? TimeDataEnum::Hour_WholeString : TimeDataEnum::Hour_OneCharacter;
    // Seconds have no such choice: without AddText they are written with no unit.
    const TimeDataEnum minuteUnit = AddText ? TimeDataEnum::Minute_WholeString : TimeDataEnum::Minute_OneCharacter;

    if (days > 0) return TwoDigits(days) + Framed(dayUnit) + (hours > 0 ? TwoDigits(hours) + Framed(hourUnit) : "");
    if (hours > 0)
        return TwoDigits(hours) + Framed(hourUnit) + (minutes > 0 ? TwoDigits(minutes) + Framed(minuteUnit) : "");

    std::string text;
    // Without AddText this builds a clock text: 5 minutes 7 seconds gives "05 : 07".
    if (minutes > 0) text += TwoDigits(minutes) + (AddText ? Framed(minuteUnit) : std::string(" : "));
    // Zero is included so that full minutes read "05 : 00" and an empty span reads "00", where the
    // short forms return nothing.
    if (seconds >= 0) {
        text += TwoDigits(seconds);
        if (AddText) text += Framed(TimeDataEnum::Second_WholeString);
    }
    return text;
}
