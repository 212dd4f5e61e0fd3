/*
 * Checks date and duration arithmetic on a count of 100-nanosecond ticks starting at 0001-01-01.
 * Known dates and a walk over the whole calendar tie the fields to the ticks, and further tests
 * cover the packed 64-bit form, rounding, limits and text. Plain additions clamp at the ends of
 * the range, while the `Try` and `Checked` forms return an empty optional instead. `TimeSpan`
 * follows the same clamping and rounding rules, and `DateTime` arithmetic takes and returns it.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

// One row of expected values, used in both directions: the fields must give the ticks, and the
// ticks must give back the fields.
struct KnownDate {
    int year, month, day, hour, minute, second;
    int64_t ticks;
    DayOfWeek dayOfWeek;
    int dayOfYear;
};

// Ticks and weekdays worked out independently of this code.
const KnownDate KnownDates[] = {
    {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
    {1582, 10, 15, 0, 0, 0, 499163040000000000, DayOfWeek::Friday, 288},
    {1900, 3, 1, 0, 0, 0, 599317056000000000, DayOfWeek::Thursday, 60},
    {1970, 1, 1, 0, 0, 0, 621355968000000000, DayOfWeek::Thursday, 1},
    {2000, 1, 1, 0, 0, 0, 630822816000000000, DayOfWeek::Saturday, 1},
    {2023, 12, 31, 0, 0, 0, 638395776000000000, DayOfWeek::Sunday, 365},
    {2024, 2, 29, 6, 7, 8, 638447836280000000, DayOfWeek::Thursday, 60},
    {9999, 12, 31, 0, 0, 0, 3155378112000000000, DayOfWeek::Friday, 365},
};

} // namespace

TEST(DateTime, KnownDatesGiveKnownTicksAndFields)
{
    for (const KnownDate& k : KnownDates) {
        // Names the date in any failure message, since all rows share the same checks.
        SCOPED_TRACE(testing::Message() << k.year << "-" << k.month << "-" << k.day);
        const DateTime t(k.year, k.month, k.day, k.hour, k.minute, k.second);
        EXPECT_EQ(t.Ticks(), k.ticks);
        const DateTime back(k.ticks);
        EXPECT_EQ(back.Year(), k.year);
        EXPECT_EQ(back.Month(), k.month);
        EXPECT_EQ(back.Day(), k.day);
        EXPECT_EQ(back.Hour(), k.hour);
        EXPECT_EQ(back.Minute(), k.minute);
        EXPECT_EQ(back.Second(), k.second);
        EXPECT_EQ(back.DayOfWeek(), k.dayOfWeek);
        EXPECT_EQ(back.DayOfYear(), k.dayOfYear);
    }
}

TEST(DateTime, StoredFormKeepsTicksAndKind)
{
    const DateTime t(2024, 3, 15, 10, 30, 0, DateTimeKind::Local);
    // 1,234,567 ticks are 0.1234567 s: `Millisecond` cuts that to 123, while the ISO text shows
    // all seven digits.
    const DateTime precise = t.AddTicks(1234567);
    EXPECT_EQ(precise.Ticks(), 638460954001234567);
    EXPECT_EQ(precise.Millisecond(), 123);
    // The top two bits hold the kind and the other 62 the ticks. The leading hex digit 8 is binary
    // 1000, so the kind bits are 10, which is Local.
    EXPECT_EQ(precise.ToRaw(), 0x88dc44dade335a87ull);
    EXPECT_EQ(precise.ToIsoString(), "2024-03-15T10:30:00.1234567");

    const DateTime read = DateTime::FromRaw(0x88dc44dade335a87ull);
    EXPECT_EQ(read.Ticks(), 638460954001234567);
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);

    // Utc sets bit 62 alone, so five ticks become 2^62 + 5. Unspecified leaves both kind bits
    // clear, which is why `MinValue` packs to plain zero.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc).ToRaw(), (1ull << 62) | 5);
    EXPECT_EQ(DateTime::MinValue().ToRaw(), 0u);
    // Kind bits 11 are the class library's ambiguous-DST local time.
    EXPECT_EQ(DateTime::FromRaw((3ull << 62) | 42).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromRaw((3ull << 62) | 42).Ticks(), 42);
}

TEST(DateTime, StoredFormBeyondTheCalendarIsRefused)
{
    // The first tick past the calendar still fits in the 62 tick bits, so the range needs a check
    // of its own.
    const uint64_t tooLate = static_cast<uint64_t>(DateTime::MaxTicks) + 1;
    EXPECT_FALSE(DateTime::TryFromRaw(tooLate).has_value());
    // All 62 tick bits set, about 4.6e18, is well above the calendar's last tick, about 3.16e18.
    EXPECT_FALSE(DateTime::TryFromRaw((1ull << 62) - 1).has_value());
    // `FromRaw` answers a bad value with zero and drops its kind bits too, so the result is not a
    // Local minimum.
    EXPECT_EQ(DateTime::FromRaw(tooLate | (2ull << 62)).ToRaw(), 0u); // unset
    ASSERT_TRUE(DateTime::TryFromRaw(static_cast<uint64_t>(DateTime::MaxTicks)).has_value());
}

TEST(DateTime, EndsOfTheCalendar)
{
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::MinValue().ToIsoString(), "0001-01-01T00:00:00.0000000");
    // 999 ms are 9,990,000 ticks, and 9,999 more make 9,999,999, one tick short of a full second.
    const DateTime max = DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999);
    EXPECT_EQ(max.Ticks(), 3155378975999999999);
    EXPECT_EQ(max, DateTime::MaxValue());
    EXPECT_EQ(max.ToIsoString(), "9999-12-31T23:59:59.9999999");
}

// Walks every day of the calendar: the day after each date is the next field combination.
TEST(DateTime, EveryDayRoundTripsThroughTicks)
{
    int64_t ticks = 0;
    // 0001-01-01 is a Monday, numbered 1. The modulo below wraps Saturday, 6, to Sunday, 0.
    int dayOfWeek = 1;
    for (int year = 1; year <= 9999; ++year) {
        int dayOfYear = 1;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day, ++dayOfYear) {
                const DateTime t(ticks);
                // One plain condition covers the roughly 3.65 million days and builds a message
                // only on a mismatch. Both directions are compared: ticks to fields and fields to
                // ticks.
                if (t.Year() != year || t.Month() != month || t.Day() != day || t.DayOfYear() != dayOfYear ||
                    static_cast<int>(t.DayOfWeek()) != dayOfWeek ||
                    DateTime(year, month, day, 0, 0, 0).Ticks() != ticks) {
                    FAIL() << "mismatch at " << year << "-" << month << "-" << day << ": " << t;
                }
                ticks += TimeSpan::TicksPerDay;
                dayOfWeek = (dayOfWeek + 1) % 7;
            }
        }
        // `dayOfYear` has already moved past the last day, so the year's length is one less.
        ASSERT_EQ(dayOfYear - 1, DateTime::IsLeapYear(year) ? 366 : 365) << year;
    }
    // After 9999-12-31 the count stands at the first tick beyond the calendar, so the walk missed
    // no day and counted none twice.
    EXPECT_EQ(ticks, DateTime::MaxTicks + 1);
}

TEST(DateTime, LeapYearsAndMonthLengths)
{
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
}

TEST(DateTime, InvalidFieldsAreRefused)
{
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // Each row is wrong in a single respect: a leap day in a common year, a month or day out of
    // range, a time field one past its top, a negative hour, or a year outside 1 to 9999. 1900 is
    // included because centuries not divisible by 400 have no leap day.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},
        {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms).has_value())
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
    }
    // The counterpart to the refusals: 2000 is a leap year, and every time field is at its highest
    // legal value.
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29, 23, 59, 59, 999).has_value());
}

TEST(DateTime, DateAndTimeOfDaySplitTheInstant)
{
    const DateTime t = DateTime(2024, 2, 29, 6, 7, 8, DateTimeKind::Utc).AddTicks(5);
    EXPECT_EQ(t.Date().ToIsoString(), "2024-02-29T00:00:00.0000000");
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
    // Four arguments mean days, hours, minutes and seconds, while a single argument is a raw tick
    // count.
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 6, 7, 8) + TimeSpan(5));
    EXPECT_EQ(t.Date() + t.TimeOfDay(), t);
}

TEST(DateTime, AdditionsCrossMonthAndYearAndKeepTheKind)
{
    const DateTime t(2023, 12, 31, 23, 30, 0, DateTimeKind::Local);
    EXPECT_EQ(t.AddMinutes(30).ToIsoString(), "2024-01-01T00:00:00.0000000");
    EXPECT_EQ(t.AddHours(-24).ToIsoString(), "2023-12-30T23:30:00.0000000");
    // 31 days reach January 31 and 29 more reach February 29, so the sum crosses a year end and
    // lands on a leap day.
    EXPECT_EQ(t.AddDays(60).ToIsoString(), "2024-02-29T23:30:00.0000000");
    EXPECT_EQ(t.AddSeconds(1.5).ToIsoString(), "2023-12-31T23:30:01.5000000");
    EXPECT_EQ(t.AddMilliseconds(-1).ToIsoString(), "2023-12-31T23:29:59.9990000");
    EXPECT_EQ(t.AddDays(1).Kind(), DateTimeKind::Local);
    EXPECT_EQ((t + TimeSpan::FromDays(1)) - t, TimeSpan::FromDays(1));
    // The left side is Local and the right side Unspecified; they compare equal because only the
    // ticks count.
    EXPECT_EQ(t - TimeSpan::FromMinutes(30), DateTime(2023, 12, 31, 23, 0, 0));
}

TEST(DateTime, FractionalAmountsRoundToTheNearestMillisecond)
{
    const DateTime t(2024, 1, 1, 0, 0, 0);
    // The amounts are 0.4 ms, which rounds to nothing, then 0.5 ms and -0.5 ms. Halves go away
    // from zero, so the last two give 1 ms and -1 ms.
    EXPECT_EQ(t.AddSeconds(0.0004) - t, TimeSpan(0));
    EXPECT_EQ(t.AddSeconds(0.0005) - t, TimeSpan::FromMilliseconds(1));
    EXPECT_EQ(t.AddSeconds(-0.0005) - t, TimeSpan::FromMilliseconds(-1));
    EXPECT_EQ(t.AddDays(0.5) - t, TimeSpan::FromHours(12));
}

TEST(DateTime, AdditionsSaturateAtTheEnds)
{
    const DateTime max = DateTime::MaxValue();
    const DateTime min = DateTime::MinValue();
    EXPECT_EQ(max.AddTicks(1), max);
    // Adding this to the ticks directly would overflow a signed 64-bit integer, so the limit has
    // to be tested without forming the sum.
    EXPECT_EQ(max.AddTicks(INT64_MAX), max);
    EXPECT_EQ(min.AddTicks(-1), min);
    EXPECT_EQ(min.AddTicks(INT64_MIN), min);
    EXPECT_EQ(min.AddSeconds(-1), min);
    // 1e300 days cannot be converted to an integer tick count, so the double must be clamped
    // before the conversion. Infinity on the next line takes the same path.
    EXPECT_EQ(min.AddDays(1e300), max);
    EXPECT_EQ(max.AddDays(-std::numeric_limits<double>::infinity()), min);
    // The smallest `TimeSpan` has no positive counterpart in 64 bits, so subtraction cannot simply
    // negate and add.
    EXPECT_EQ(min - TimeSpan::MinValue(), max);
    EXPECT_EQ(max + TimeSpan::MaxValue(), max);
    const DateTime t(2024, 1, 1, 0, 0, 0);
    // NaN has no direction to clamp in, so it counts as adding nothing.
    EXPECT_EQ(t.AddHours(std::nan("")), t);

    EXPECT_FALSE(max.CheckedAdd(TimeSpan(1)).has_value());
    EXPECT_FALSE(min.CheckedAdd(TimeSpan(-1)).has_value());
    EXPECT_FALSE(t.CheckedAdd(TimeSpan::MaxValue()).has_value());
    // The largest step that still fits: from the first tick exactly to the last one.
    ASSERT_TRUE(min.CheckedAdd(TimeSpan(DateTime::MaxTicks)).has_value());
    EXPECT_EQ(*min.CheckedAdd(TimeSpan(DateTime::MaxTicks)), max);
}

TEST(DateTime, ComparisonIgnoresTheKind)
{
    const DateTime utc(1000, DateTimeKind::Utc);
    const DateTime local(1000, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    // The raw forms differ in their kind bits although the two instants compare equal, so raw
    // values cannot stand in for `==`.
    EXPECT_NE(utc.ToRaw(), local.ToRaw());
    EXPECT_LT(DateTime(999, DateTimeKind::Local), utc);
    EXPECT_GT(DateTime(1001), local);
    EXPECT_EQ(local - DateTime(400), TimeSpan(600));
    EXPECT_EQ(DateTime(400) - local, TimeSpan(-600));
}

TEST(TimeSpan, ComponentsAndTotals)
{
    const TimeSpan s(1, 2, 3, 4, 5);
    // Worked through: 26 hours, 1,563 minutes, 93,784 seconds, 93,784,005 ms, and so
    // 937,840,050,000 ticks.
    EXPECT_EQ(s.Ticks(), ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * 10000);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 5);

    const TimeSpan n = -s; // components carry the sign
    EXPECT_EQ(n.Days(), -1);
    EXPECT_EQ(n.Hours(), -2);
    EXPECT_EQ(n.Milliseconds(), -5);

    const TimeSpan h36 = TimeSpan::FromHours(36);
    EXPECT_EQ(h36.TotalDays(), 1.5);
    EXPECT_EQ(h36.TotalHours(), 36.0);
    EXPECT_EQ(h36.TotalMinutes(), 2160.0);
    EXPECT_EQ(h36.TotalSeconds(), 129600.0);
    EXPECT_EQ(h36.TotalMilliseconds(), 129600000.0);
    // The expected value is written as a product with the reciprocal because the comparison is
    // exact and a division may differ in the last bit.
    EXPECT_EQ(TimeSpan(1).TotalSeconds(), 1.0 * (1.0 / 10'000'000));
    EXPECT_EQ(TimeSpan(-15'000'000).TotalSeconds(), -1.5);
}

TEST(TimeSpan, FromFractionalUnitsRoundToMilliseconds)
{
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.00049).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), 10'000);
    // Rounding happens on whole milliseconds: -2.5 ms becomes -3 ms, which is -30,000 ticks.
    EXPECT_EQ(TimeSpan::FromMilliseconds(-2.5).Ticks(), -30'000);
    // 1.0 / 60 is not exact in binary, but rounding to the millisecond brings it back to exactly
    // one second.
    EXPECT_EQ(TimeSpan::FromMinutes(1.0 / 60).Ticks(), TimeSpan::TicksPerSecond);
    EXPECT_EQ(TimeSpan::FromDays(-1), TimeSpan(-1, 0, 0, 0));
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    // The clamp is applied in milliseconds, so the result is the largest whole number of
    // milliseconds that fits and lies slightly below `TimeSpan::MaxValue`.
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), INT64_MAX / 10'000 * 10'000);
    EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), -(INT64_MAX / 10'000 * 10'000));
}

TEST(TimeSpan, ArithmeticSaturates)
{
    EXPECT_EQ(TimeSpan::FromHours(1) + TimeSpan::FromMinutes(30), TimeSpan(0, 1, 30, 0));
    EXPECT_EQ(TimeSpan::FromHours(1) - TimeSpan::FromHours(3), TimeSpan::FromHours(-2));
    EXPECT_EQ(TimeSpan::FromHours(-2).Duration(), TimeSpan::FromHours(2));
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    // The exact result is 2^63 + 1, which does not fit, so it clamps upwards. Negating `MinValue`
    // on the next line misses by one for the same reason.
    EXPECT_EQ(TimeSpan(1) - TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    // About 2.1e9 days at 8.64e11 ticks each is far beyond 64 bits, so the constructor has to
    // clamp as well.
    EXPECT_EQ(TimeSpan(INT32_MAX, INT32_MAX, 0, 0), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(INT32_MIN, 0, 0, 0), TimeSpan::MinValue());
    TimeSpan s = TimeSpan::FromSeconds(1);
    s += TimeSpan::FromSeconds(2);
    s -= TimeSpan::FromMilliseconds(500);
    EXPECT_EQ(s, TimeSpan::FromSeconds(2.5));
    EXPECT_LT(TimeSpan(-1), TimeSpan::Zero());
}

TEST(TimeSpan, TextForm)
{
    EXPECT_EQ(TimeSpan::Zero().ToString(), "00:00:00");
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
    // The sign is written once in front of the whole text, and the seven-digit fraction appears
    // only when it is not zero.
    EXPECT_EQ((TimeSpan::FromSeconds(-90) - TimeSpan(1)).ToString(), "-00:01:30.0000001");
    // The magnitude of this value does not fit a signed 64-bit integer, so the text cannot be made
    // by negating the ticks first.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}
