#pragma once
// Dates and durations stored the way the .NET class library stores them, so
// saved times round-trip bit for bit with the game's saves:
//   DateTime: 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian) plus a kind;
//             the stored 64-bit form keeps ticks in bits 0-61 and the kind in bits 62-63.
//   TimeSpan: signed 100-ns ticks.
// Differences from the class library, because the engine never throws on arithmetic:
//   - DateTime additions saturate at MinValue / MaxValue (use CheckedAdd to learn about it);
//   - TimeSpan arithmetic saturates at its MinValue / MaxValue; NaN durations count as zero;
//   - invalid calendar fields assert in debug builds and give MinValue otherwise (TryCreate
//     reports them instead, for values that come from outside).
// Fractional Add*/From* amounts round to the nearest millisecond, as the class library
// the game was built on does.

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Saturates when the total does not fit.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks_; }
    // Components truncate toward zero and carry the sign of the whole span.
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    TimeSpan Duration() const; // absolute value (saturating)
    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", the class library's constant format.
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01T00:00:00

    // MinValue: 0 ticks, Unspecified, which the game reads as "unset".
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // Ticks outside [0, MaxTicks] assert in debug builds and give MinValue otherwise.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour, int minute, int second,
                                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    // Stored form. Kind bits 11 are the class library's "local, ambiguous in DST" and read as Local.
    uint64_t ToRaw() const;
    // Ticks beyond MaxTicks are not a date: TryFromRaw refuses them, FromRaw gives MinValue (unset).
    static std::optional<DateTime> TryFromRaw(uint64_t raw);
    static DateTime FromRaw(uint64_t raw);

    static bool IsLeapYear(int year);
    // 0 (and an assert in debug builds) for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind kind) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const; // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    // Saturating: a result before MinValue gives MinValue, after MaxValue gives MaxValue.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // nullopt instead of saturating.
    std::optional<DateTime> CheckedAdd(TimeSpan span) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    // By ticks only; the kind is ignored, as in the class library.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // "yyyy-MM-ddTHH:mm:ss.fffffff", the stored clock reading as is (no time-zone conversion).
    std::string ToIsoString() const;

private:
    DateTime(int64_t ticks, DateTimeKind kind, int /*unchecked*/) : ticks_(ticks), kind_(kind) {}
    DateTime AddScaled(double value, int64_t millisecondsPerUnit) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& os, DateTimeKind kind);
std::ostream& operator<<(std::ostream& os, const TimeSpan& span);
std::ostream& operator<<(std::ostream& os, const DateTime& time); // ISO text and kind, for test output

} // namespace engine
