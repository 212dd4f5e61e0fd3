/*
 * Does calendar and duration arithmetic on 64-bit counts of 100 ns ticks, with a DateTime counted
 * from 0001-01-01. Calendar fields are turned into ticks by TryCreate and back by ToCivil, both
 * using the same month tables. Fractional amounts go through RoundedMilliseconds, so they are
 * rounded to whole milliseconds before they become ticks. Results that would leave the range stop
 * at its nearest end, except in the Try and Checked functions, which return nullopt.
 */
#include "engine/platform/DateTime.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace engine {

namespace {

constexpr int64_t DaysPerYear = 365;
// The cycle lengths come to 1461, 36524 and 146097 days: each fourth year adds a day, each century
// drops one, and each fourth century restores it.
constexpr int64_t DaysPer4Years = DaysPerYear * 4 + 1;
constexpr int64_t DaysPer100Years = DaysPer4Years * 25 - 1;
constexpr int64_t DaysPer400Years = DaysPer100Years * 4 + 1;
constexpr int64_t MillisecondsPerSecond = 1000;
constexpr int64_t MillisecondsPerMinute = MillisecondsPerSecond * 60;
constexpr int64_t MillisecondsPerHour = MillisecondsPerMinute * 60;
constexpr int64_t MillisecondsPerDay = MillisecondsPerHour * 24;
// The whole calendar range in milliseconds; a DateTime offset can never be larger.
constexpr int64_t MaxDateMilliseconds = (DateTime::MaxTicks + 1) / TimeSpan::TicksPerMillisecond;
// The most whole milliseconds that can be scaled to ticks without overflowing 64 bits.
constexpr int64_t MaxSpanMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;

// Days before each month, with January at index 0; the entry at 12 is the length of the year, so a
// month's length is the difference of two neighbours.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// The low 62 bits of a raw value hold the ticks, the top two the kind.
constexpr uint64_t TicksMask = (uint64_t{1} << 62) - 1;

// Counts the days in the full years before this one. For 2001, y is 2000: 730000 + 500 - 20 + 5 =
// 730485.
int64_t DaysBeforeYear(int year)
{
    const int64_t y = year - 1;
    return y * DaysPerYear + y / 4 - y / 100 + y / 400;
}

struct Civil {
    int year, month, day, dayOfYear;
};

// Ticks to calendar date by 400/100/4/1-year cycles (the last year of a cycle is the long one).
Civil ToCivil(int64_t ticks)
{
    int64_t n = ticks / TimeSpan::TicksPerDay;
    const int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int64_t y100 = n / DaysPer100Years;
    // The last day of a 400-year cycle divides to 4 because the final century is a day longer. For
    // 2000-12-31 the remainder is 146096, and 146096 / 36524 = 4; without the cap it would fall in
    // the next year.
    if (y100 == 4) y100 = 3;
    n -= y100 * DaysPer100Years;
    const int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int64_t y1 = n / DaysPerYear;
    // The same for the last day of a leap year: day 1460 of a four-year block divides to 4 but
    // belongs to the fourth year.
    if (y1 == 4) y1 = 3;
    n -= y1 * DaysPerYear;

    Civil c{};
    c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    c.dayOfYear = static_cast<int>(n) + 1;
    // y1 == 3 is the fourth year of its block. Block 24 ends in a century year, which is a leap
    // year only in the fourth century of the cycle.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DaysToMonth366 : DaysToMonth365;
    int m = 1;
    while (n >= days[m]) ++m;
    c.month = m;
    c.day = static_cast<int>(n - days[m - 1]) + 1;
    return c;
}

// Rounds a fractional amount of units to whole milliseconds, half away from zero, clamped to
// +-limit; NaN gives nullopt.
std::optional<int64_t> RoundedMilliseconds(double value, int64_t millisecondsPerUnit, int64_t limit)
{
    if (std::isnan(value)) return std::nullopt;
    // The half is added towards the value's own sign, and the cast then cuts off the fraction: 1.5
    // becomes 2 and -1.5 becomes -2.
    const double ms = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // The limits are tested before the cast, because converting a double too large for int64_t is
    // undefined. Infinities end up here as well.
    if (ms >= static_cast<double>(limit)) return limit;
    if (ms <= -static_cast<double>(limit)) return -limit;
    return static_cast<int64_t>(ms);
}

TimeSpan SpanFrom(double value, int64_t millisecondsPerUnit)
{
    const auto ms = RoundedMilliseconds(value, millisecondsPerUnit, MaxSpanMilliseconds);
    // NaN becomes a zero span.
    return TimeSpan(ms ? *ms * TimeSpan::TicksPerMillisecond : 0);
}

int64_t SaturatingAdd(int64_t a, int64_t b)
{
    int64_t r = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}

} // namespace

// ---- TimeSpan ------------------------------------------------------------------

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
{
    // Fits in 64 bits for any int inputs (|total| < 2^61); only the tick scaling can overflow.
    const int64_t ms = (int64_t{days} * 3600 * 24 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
                       milliseconds;
    // Checked before scaling, so the multiplication cannot overflow. Totals out of range take the
    // extreme tick values.
    if (ms > MaxSpanMilliseconds) ticks_ = INT64_MAX;
    else if (ms < -MaxSpanMilliseconds) ticks_ = INT64_MIN;
    else ticks_ = ms * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromMilliseconds(double value) { return SpanFrom(value, 1); }
TimeSpan TimeSpan::FromSeconds(double value) { return SpanFrom(value, MillisecondsPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return SpanFrom(value, MillisecondsPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return SpanFrom(value, MillisecondsPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return SpanFrom(value, MillisecondsPerDay); }

// Multiplying by the reciprocal (not dividing) keeps the totals equal to the class library's.
double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) * (1.0 / TicksPerDay); }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) * (1.0 / TicksPerHour); }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) * (1.0 / TicksPerMinute); }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) * (1.0 / TicksPerSecond); }
double TimeSpan::TotalMilliseconds() const
{
    // The largest span comes to about 922337203685477.58 ms; the limit cuts it to the whole
    // 922337203685477.
    const double ms = static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond);
    const double limit = static_cast<double>(MaxSpanMilliseconds);
    return ms > limit ? limit : (ms < -limit ? -limit : ms);
}

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }
// The lowest value has no positive counterpart in 64 bits, so it becomes the highest. Duration
// relies on this to give a non-negative result for every span.
TimeSpan TimeSpan::operator-() const { return TimeSpan(ticks_ == INT64_MIN ? INT64_MAX : -ticks_); }
TimeSpan TimeSpan::operator+(TimeSpan o) const { return TimeSpan(SaturatingAdd(ticks_, o.ticks_)); }
TimeSpan TimeSpan::operator-(TimeSpan o) const
{
    int64_t r = 0;
    // A difference overflows only when the signs differ, so taking away a negative span passes the
    // top and a positive one the bottom.
    if (__builtin_sub_overflow(ticks_, o.ticks_, &r)) r = o.ticks_ < 0 ? INT64_MAX : INT64_MIN;
    return TimeSpan(r);
}

// Writes the sign, then the days if there are some, the time, and seven fraction digits if the
// fraction is not zero. One day, 2 h, 3 min and 4.5 s give "1.02:03:04.5000000".
std::string TimeSpan::ToString() const
{
    // Work on the magnitude as unsigned so MinValue prints too.
    const uint64_t t = ticks_ < 0 ? uint64_t{0} - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = t / TicksPerDay;
    const uint64_t rest = t % TicksPerDay;
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s", ticks_ < 0 ? "-" : "");
    if (days != 0) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02d:%02d:%02d", static_cast<int>(rest / TicksPerHour),
                       static_cast<int>(rest / TicksPerMinute % 60), static_cast<int>(rest / TicksPerSecond % 60));
    if (const uint64_t fraction = rest % TicksPerSecond; fraction != 0)
        std::snprintf(buf + n, sizeof buf - n, ".%07d", static_cast<int>(fraction));
    return buf;
}

// ---- DateTime ------------------------------------------------------------------

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12 || year < 1 || year > 9999) {
        assert(!"DaysInMonth: month or year out of range");
        // Reached when asserts are compiled out; with 0 days, no day number can be valid for that
        // month.
        return 0;
    }
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    // February 2024 is 60 - 31 = 29.
    return days[month] - days[month - 1];
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // Comes after the year and month check because DaysInMonth asserts on values out of range.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    // The cast turns negative values into large ones, so one comparison rejects both sides. The
    // kind has to fit the two bits ToRaw gives it.
    if (static_cast<unsigned>(kind) > 2) return std::nullopt;
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    // Days since 0001-01-01, counted from 0. For 2000-03-01 this is 730119 + 60 + 1 - 1 = 730179.
    const int64_t dayNumber = DaysBeforeYear(year) + days[month - 1] + day - 1;
    const int64_t ms = dayNumber * MillisecondsPerDay + int64_t{hour} * MillisecondsPerHour +
                       int64_t{minute} * MillisecondsPerMinute + int64_t{second} * MillisecondsPerSecond + millisecond;
    return DateTime(ms * TimeSpan::TicksPerMillisecond, kind, 0);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
{
    const auto t = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
    assert(t && "DateTime: calendar field out of range");
    // With asserts off, an invalid field leaves the object at its default member values.
    if (t) *this = *t;
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind)
{
    const bool valid = ticks >= 0 && ticks <= MaxTicks && static_cast<unsigned>(kind) <= 2;
    assert(valid && "DateTime: ticks out of range");
    if (valid) {
        ticks_ = ticks;
        kind_ = kind;
    }
}

// The two parts do not overlap, since ticks stay between 0 and MaxTicks and leave the top two bits
// clear.
uint64_t DateTime::ToRaw() const
{
    return static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62);
}

std::optional<DateTime> DateTime::TryFromRaw(uint64_t raw)
{
    const auto ticks = static_cast<int64_t>(raw & TicksMask);
    if (ticks > MaxTicks) return std::nullopt;
    const auto kindBits = static_cast<unsigned>(raw >> 62);
    // Two bits can hold 3, which is no kind of its own; it is read as Local, so ToRaw does not
    // give back the same bits for such a value.
    const DateTimeKind kind = kindBits == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(kindBits);
    return DateTime(ticks, kind, 0);
}

// A raw value with too many ticks becomes a default DateTime; use TryFromRaw to tell the two
// apart.
DateTime DateTime::FromRaw(uint64_t raw) { return TryFromRaw(raw).value_or(DateTime()); }

// Changes the label only. The ticks stay the same, so no time zone conversion takes place.
DateTime DateTime::WithKind(DateTimeKind kind) const
{
    DateTime r = *this;
    r.kind_ = static_cast<unsigned>(kind) <= 2 ? kind : DateTimeKind::Unspecified;
    return r;
}

// Each of these getters runs the full ToCivil conversion, so code needing several fields does
// better to convert once, as ToIsoString does.
int DateTime::Year() const { return ToCivil(ticks_).year; }
int DateTime::Month() const { return ToCivil(ticks_).month; }
int DateTime::Day() const { return ToCivil(ticks_).day; }
int DateTime::DayOfYear() const { return ToCivil(ticks_).dayOfYear; }

// 0001-01-01 was a Monday.
engine::DayOfWeek DateTime::DayOfWeek() const
{
    // Day 0 must give 1 for Monday, hence the + 1, with Sunday as 0. Day 730179, which is
    // 2000-03-01, gives 730180 % 7 = 3, a Wednesday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, 0); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

DateTime DateTime::AddTicks(int64_t ticks) const
{
    // ticks_ is in [0, MaxTicks], far from the int64 ends, so only the sum's overflow needs care.
    int64_t r = SaturatingAdd(ticks_, ticks);
    // Results before year 1 or past the last tick stop at that end, so adding a span and then
    // taking it away need not return to the start.
    if (r < 0) r = 0;
    if (r > MaxTicks) r = MaxTicks;
    return DateTime(r, kind_, 0);
}

std::optional<DateTime> DateTime::CheckedAdd(TimeSpan span) const
{
    int64_t r = 0;
    // The overflow test comes first because r holds a wrapped value when it is true. Unlike
    // AddTicks, this reports a result out of range.
    if (__builtin_add_overflow(ticks_, span.Ticks(), &r) || r < 0 || r > MaxTicks) return std::nullopt;
    return DateTime(r, kind_, 0);
}

DateTime DateTime::operator-(TimeSpan span) const
{
    // Negating MinValue would saturate one tick short; the clamp below makes that harmless.
    return span.Ticks() == INT64_MIN ? AddTicks(INT64_MAX) : AddTicks(-span.Ticks());
}

DateTime DateTime::AddScaled(double value, int64_t millisecondsPerUnit) const
{
    // The limit is the length of the whole calendar, enough to reach either end from any date and
    // small enough for the scaling below. AddDays(1.5) adds 129600000 ms, while AddSeconds(0.0004)
    // rounds to 0 and adds nothing.
    const auto ms = RoundedMilliseconds(value, millisecondsPerUnit, MaxDateMilliseconds);
    // NaN leaves the time unchanged.
    if (!ms) return *this;
    return AddTicks(*ms * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(value, MillisecondsPerSecond); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(value, MillisecondsPerMinute); }
DateTime DateTime::AddHours(double value) const { return AddScaled(value, MillisecondsPerHour); }
DateTime DateTime::AddDays(double value) const { return AddScaled(value, MillisecondsPerDay); }

// The text carries no zone mark, so times that differ only in kind look alike; the stream operator
// adds the kind in brackets.
std::string DateTime::ToIsoString() const
{
    const Civil c = ToCivil(ticks_);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", c.year, c.month, c.day, Hour(), Minute(),
                  Second(), static_cast<int>(ticks_ % TimeSpan::TicksPerSecond));
    return buf;
}

std::ostream& operator<<(std::ostream& os, DateTimeKind kind)
{
    switch (kind) {
    case DateTimeKind::Unspecified: return os << "Unspecified";
    case DateTimeKind::Utc: return os << "Utc";
    case DateTimeKind::Local: return os << "Local";
    }
    // Reached only for a value outside the enum, which is printed as its number.
    return os << "DateTimeKind(" << static_cast<int>(kind) << ")";
}

std::ostream& operator<<(std::ostream& os, const TimeSpan& span) { return os << span.ToString(); }

std::ostream& operator<<(std::ostream& os, const DateTime& time)
{
    return os << time.ToIsoString() << " (" << time.Kind() << ")";
}

} // namespace engine
