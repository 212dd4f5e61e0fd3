#pragma once
// A repeat rule (a weekday and time of day, a time of day every day, or a
// fixed period) that gives the next due time on the local clock, and the
// countdown texts every timer of the game shares.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/DateTime.h"
#include "game/core/localisation/TextKeysMenus.h"

namespace engine {
class DataReader;
}

enum class RepeatEvery : int {
    SpecificDayOfWeek = 0,
    Day = 1,
    Minute = 2,
};

struct TimeBasedRepeatableSettings {
    RepeatEvery repeatEvery = RepeatEvery::SpecificDayOfWeek;
    engine::DayOfWeek RepeatSpecificDay = engine::DayOfWeek::Sunday;
    // The time of day for SpecificDayOfWeek and Day; the period for Minute.
    int32_t RepeatAtHour = 0;
    int32_t RepeatAtMinute = 0;
    int32_t RepeatAtSecond = 0;

    // 7 days, 1 day, or the period H:M:S.
    engine::TimeSpan EventRawTimespan() const;
    // The next occurrence after StartingDateTime by timeBasedSettings, plus TestOffset.
    engine::DateTime MakeNextEventDateAndTimeFromParameters(engine::DateTime StartingDateTime,
                                                            const TimeBasedRepeatableSettings& timeBasedSettings,
                                                            engine::TimeSpan RepeatEveryTimeSpan,
                                                            engine::TimeSpan TestOffset) const;
    engine::DateTime CreateNextEventDateTime(engine::DateTime startingDatetime, engine::TimeSpan TestOffset) const;

    // A rule in design data: {"repeatEvery": "SpecificDayOfWeek" | "Day" | "Minute",
    // "RepeatSpecificDay": "Monday", "RepeatAtHour", "RepeatAtMinute", "RepeatAtSecond"}.
    // A period of zero is reported: it would fall due again at once.
    static TimeBasedRepeatableSettings Read(engine::DataReader& r);

    static engine::DateTime MakeNextEventDateFromTimestamp(engine::DateTime StartingDateTime,
                                                           engine::TimeSpan RepeatEveryTimeSpan);
    static engine::DateTime MakeNextEventDateFromTimestampNoCurrentMinutes(engine::DateTime StartingDateTime,
                                                                           engine::TimeSpan RepeatEveryTimeSpan);
    static engine::TimeSpan GetRemainingTimeToEvent(engine::DateTime CurrentDateTime,
                                                    engine::DateTime SavedNextEventTime);
    // Time elapsed since the stamp.
    static engine::TimeSpan UpdateRemainingTimeToNextEventOpposite(engine::DateTime CurrentDateTime,
                                                                   engine::DateTime NextTime);
    static engine::TimeSpan GetRemainingTimeFromNowToEvent(engine::DateTime NextEventTime, double addMinutes);
    static bool CheckPositiveTimestamp(engine::TimeSpan timespan);

    // "3h": the largest non-zero unit only.
    static std::string UpdateTimedValuesShort(engine::TimeSpan Timespan);
    static std::string UpdateTimedValuesShort2Digits(engine::TimeSpan Timespan);
    // "2h 5m ": the largest two units, the smaller when not zero.
    static std::string UpdateTimedValuesShort2Places(engine::TimeSpan Timespan);
    // "01 h 05 m ", or "04 : 05" below an hour without unit words.
    static std::string UpdateTimedValuesLong(engine::TimeSpan Timespan, bool AddText);

    // The unit texts come from the localisation service; a source set here is
    // used instead (null restores the service).
    static void SetUnitTextSource(std::function<std::string(TimeDataEnum)> source);
    static std::string UnitText(TimeDataEnum unit);
};
