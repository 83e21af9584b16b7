/*
 * Checks the date and time types against known calendar values. The first tests cover dates held
 * as a count of days from 30 December 1899, including days before that origin, where the plain
 * numbers do not run in time order. Others cover file times, 64-bit counts of 100 ns since 1601,
 * and their conversion to and from calendar parts. Tests of local time run in a fixture that sets
 * a fixed Central European zone and puts the old one back, so their results do not depend on the
 * machine's setting.
 */
#include "platform/base/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
// Splits the count into its two 32-bit halves: 0x100000000 becomes high 1 and low 0.
FILETIME FileTime(std::uint64_t ticks)
{
    return FILETIME{(DWORD)ticks, (DWORD)(ticks >> 32)};
}

std::uint64_t Ticks(const FILETIME& f)
{
    // The high half is widened before the shift; shifting a 32-bit value by 32 would be undefined.
    return ((std::uint64_t)f.dwHighDateTime << 32) | f.dwLowDateTime;
}

SYSTEMTIME System(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    // The third field, the day of the week, is left 0 even where that is not the true weekday.
    return SYSTEMTIME{(WORD)y, (WORD)mo, 0, (WORD)d, (WORD)h, (WORD)mi, (WORD)s, (WORD)ms};
}

// Central European time (UTC+1, summer UTC+2), given as a rule so that no
// time zone database is needed.
class LocalTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* saved = std::getenv("TZ");
        m_hadZone = saved != nullptr;
        // The text is copied because setenv may invalidate the pointer from getenv. The flag keeps
        // an unset variable apart from an empty one, so TearDown can restore either.
        if (saved)
            m_savedZone = saved;
        // In this notation the sign is reversed, so CET-1 means one hour ahead of UTC. Summer time
        // runs from the last Sunday in March, at 2:00 by default, to the last Sunday in October at
        // 3:00.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library read TZ again.
        tzset();
    }
    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_savedZone;
};

constexpr std::uint64_t kWinterNoonUtc = 127502640000000000; // 15 January 2005 12:00
constexpr std::uint64_t kSummerNoonUtc = 127659024000000000; // 15 July 2005 12:00
// 3600 seconds of 10,000,000 ticks each.
constexpr std::uint64_t kTicksPerHour = 36000000000;
}

TEST(OleDateTimeTest, PartsAndDayNumbers)
{
    struct Case {
        int y, mo, d, h, mi, s;
        DATE date;
        // Days of the week count from 1 for Sunday to 7 for Saturday, and days of the year from 1.
        int dayOfWeek, dayOfYear;
    };
    // The whole part counts days and the fraction is the time of day: 18:00 is 18/24 = 0.75. For
    // 29 December 1899 at 6:00 the day is -1 and the fraction 0.25, written -1.25. The last two
    // rows are the first and last days accepted.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
        {1900, 1, 1, 0, 0, 0, 2.0, 2, 1},
        {2000, 1, 1, 0, 0, 0, 36526.0, 7, 1},
        {2000, 2, 29, 18, 0, 0, 36585.75, 3, 60},
        {1899, 12, 29, 6, 0, 0, -1.25, 6, 363}, // before the origin the fraction counts forward
        {100, 1, 1, 0, 0, 0, -657434.0, 6, 1},
        {9999, 12, 31, 0, 0, 0, 2958465.0, 6, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(dt.GetDate(), c.date);
        // Starts from the table's number, not from dt, so an error in one direction cannot hide
        // one in the other.
        COleDateTime back(c.date);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
        EXPECT_EQ(back.GetMinute(), c.mi);
        EXPECT_EQ(back.GetSecond(), c.s);
        EXPECT_EQ(back.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back.GetDayOfYear(), c.dayOfYear);
    }
    // Parts round to the nearest second, carrying into the next day.
    COleDateTime almost(36526.0 - 0.4 / 86400);
    // The value lies 0.4 seconds before midnight; cutting off the fraction would give 23:59:59 on
    // 31 December 1999.
    EXPECT_EQ(almost.GetYear(), 2000);
    EXPECT_EQ(almost.GetDay(), 1);
    EXPECT_EQ(almost.GetSecond(), 0);
}

TEST(OleDateTimeTest, InvalidPartsAndTwoDigitYears)
{
    // 1900 can be divided by 100 but not by 400, so it has no 29 February, unlike 2000 in the test
    // above.
    const int bad[][6] = {
        {2005, 2, 29, 0, 0, 0}, {2005, 0, 1, 0, 0, 0}, {2005, 1, 0, 0, 0, 0}, {2005, 13, 1, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0}, {-1, 1, 1, 0, 0, 0},  {2005, 1, 1, 24, 0, 0}, {2005, 1, 1, 0, 60, 0},
        {2005, 1, 1, 0, 0, 60}, {1900, 2, 29, 0, 0, 0},
    };
    for (const auto& p : bad) {
        COleDateTime dt;
        // SetDateTime returns 1 on failure and marks the object invalid; the parts then read as -1
        // and the formatted text is empty.
        EXPECT_EQ(dt.SetDateTime(p[0], p[1], p[2], p[3], p[4], p[5]), 1) << p[0] << "-" << p[1] << "-" << p[2];
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(dt.GetYear(), -1);
        EXPECT_EQ(dt.GetDayOfWeek(), -1);
        EXPECT_EQ(std::string(dt.Format("%Y")), "");
        SYSTEMTIME st{};
        EXPECT_FALSE(dt.GetAsSystemTime(st));
    }
    // Past 2958465, the number of the last day accepted.
    EXPECT_EQ(COleDateTime(3000000.0).GetStatus(), COleDateTime::invalid);

    // Years 0 to 29 fall in the 2000s and 30 to 99 in the 1900s; from 100 on the year is taken as
    // written.
    const int years[][2] = {{0, 2000}, {29, 2029}, {30, 1930}, {99, 1999}, {100, 100}, {199, 199}};
    for (const auto& y : years) {
        COleDateTime dt;
        EXPECT_EQ(dt.SetDate(y[0], 1, 5), 0);
        EXPECT_EQ(dt.GetYear(), y[1]);
    }
    COleDateTime time;
    // A time alone has day number 0, which is 30 December 1899.
    time.SetTime(22, 15, 0);
    EXPECT_EQ(time.GetYear(), 1899);
    EXPECT_EQ(time.GetHour(), 22);
}

TEST(OleDateTimeTest, ArithmeticAndOrderAcrossTheOrigin)
{
    // As numbers morning is -1.25 and evening -1.75, so comparing them directly would put evening
    // first. Order and sums must use real time instead.
    const COleDateTime morning(1899, 12, 29, 6, 0, 0);
    const COleDateTime evening = morning + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(evening, COleDateTime(1899, 12, 29, 18, 0, 0));
    EXPECT_LT(morning, evening);
    EXPECT_GT(evening + COleDateTimeSpan(0.5), evening);
    EXPECT_EQ(evening + COleDateTimeSpan(0.5), COleDateTime(1899, 12, 30, 6, 0, 0));
    // Subtracting the raw numbers would give 0.25 + 1.25 = 1.5 days, but the moments are only 24
    // hours apart.
    EXPECT_DOUBLE_EQ((COleDateTime(1899, 12, 30, 6, 0, 0) - morning).GetTotalHours(), 24.0);

    // Previous n days: exactly n times 24 hours earlier.
    const COleDateTime now(2005, 3, 15, 13, 45, 30);
    // From 15 December to 15 March is 31 + 31 + 28 = 90 days, as 2005 is not a leap year.
    const COleDateTime from = now - COleDateTimeSpan(90, 0, 0, 0);
    EXPECT_EQ(from, COleDateTime(2004, 12, 15, 13, 45, 30));
    const COleDateTimeSpan span = now - from;
    EXPECT_EQ(span.GetDays(), 90);
    EXPECT_DOUBLE_EQ(span.GetTotalDays(), 90.0);

    // Each part keeps the sign of the whole span and is cut towards zero.
    const COleDateTimeSpan parts(-1, -2, -3, -4);
    EXPECT_EQ(parts.GetDays(), -1);
    EXPECT_EQ(parts.GetHours(), -2);
    EXPECT_EQ(parts.GetMinutes(), -3);
    EXPECT_EQ(parts.GetSeconds(), -4);

    COleDateTime broken;
    // There is no 30 February, so the date becomes invalid, and sums and differences made with it
    // are invalid too.
    broken.SetDate(2005, 2, 30);
    EXPECT_EQ((broken + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((broken - now).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(),
              COleDateTime::invalid);
}

TEST(OleDateTimeTest, SystemTimeAndFormat)
{
    const COleDateTime dt(System(2005, 3, 15, 13, 45, 30, 999)); // milliseconds ignored
    EXPECT_EQ(dt, COleDateTime(2005, 3, 15, 13, 45, 30));
    EXPECT_EQ(std::string(dt.Format("%a, %b %d, %Y   %H:%M:%S")), "Tue, Mar 15, 2005   13:45:30");
    // %j is the day of the year in three digits: 31 + 28 + 15 = 74.
    EXPECT_EQ(std::string(dt.Format("%A %B %j")), "Tuesday March 074");
    EXPECT_EQ(std::string(dt.Format("")), "");
    SYSTEMTIME st{};
    ASSERT_TRUE(dt.GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2005);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 15);
    // SYSTEMTIME counts weekdays from 0 for Sunday, so Tuesday is 2 here, while GetDayOfWeek
    // counts from 1.
    EXPECT_EQ(st.wDayOfWeek, 2);
    EXPECT_EQ(st.wSecond, 30);
    EXPECT_EQ(st.wMilliseconds, 0);

    // The file database's path: file time to SYSTEMTIME to date and back.
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    SYSTEMTIME read{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &read));
    EXPECT_EQ(COleDateTime(read), dt);

    EXPECT_EQ(COleDateTime::GetCurrentTime().GetStatus(), COleDateTime::valid);
}

TEST(FileTimeTest, SystemTimeConversions)
{
    struct Case {
        std::uint64_t ticks;
        int y, mo, d, h, mi, s, ms, dayOfWeek;
    };
    const Case cases[] = {
        {0, 1601, 1, 1, 0, 0, 0, 0, 1},
        {116444736000000000, 1970, 1, 1, 0, 0, 0, 0, 4},
        {127553643302500000, 2005, 3, 15, 12, 45, 30, 250, 2},
        {0x7FFFFFFFFFFFFFFF, 30828, 9, 14, 2, 48, 5, 477, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        const FILETIME ft = FileTime(c.ticks);
        SYSTEMTIME st{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
        EXPECT_EQ(st.wYear, c.y);
        EXPECT_EQ(st.wMonth, c.mo);
        EXPECT_EQ(st.wDay, c.d);
        EXPECT_EQ(st.wHour, c.h);
        EXPECT_EQ(st.wMinute, c.mi);
        EXPECT_EQ(st.wSecond, c.s);
        EXPECT_EQ(st.wMilliseconds, c.ms);
        EXPECT_EQ(st.wDayOfWeek, c.dayOfWeek);
        FILETIME back{};
        // The largest count falls in the year 30828, but SystemTimeToFileTime accepts years only
        // up to 30827.
        if (c.y <= 30827) {
            ASSERT_TRUE(SystemTimeToFileTime(&st, &back));
            // SYSTEMTIME stops at milliseconds, or 10000 ticks, so any smaller rest is lost on the
            // way back.
            EXPECT_EQ(Ticks(back), c.ticks - c.ticks % 10000);
        }
    }
    // One tick above the last row of the table; a count with the top bit set is refused.
    const FILETIME tooLarge = FileTime(0x8000000000000000ull);
    SYSTEMTIME st{};
    EXPECT_FALSE(FileTimeToSystemTime(&tooLarge, &st));

    FILETIME ft{};
    for (const SYSTEMTIME& bad : {System(2005, 2, 29, 0, 0, 0), System(1600, 12, 31, 0, 0, 0),
                                  System(2005, 1, 1, 0, 0, 0, 1000), System(2005, 13, 1, 0, 0, 0)})
        EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));

    // The low half of b is larger than that of a, so the high halves must be compared first.
    const FILETIME a = FileTime(0x100000000ull), b = FileTime(0xFFFFFFFFull);
    EXPECT_EQ(CompareFileTime(&a, &b), 1);
    EXPECT_EQ(CompareFileTime(&b, &a), -1);
    EXPECT_EQ(CompareFileTime(&a, &a), 0);
}

TEST_F(LocalTimeZoneTest, FileTimesFollowTheOffsetOfTheirMoment)
{
    for (auto [utc, hours] : {std::pair{kWinterNoonUtc, 1}, std::pair{kSummerNoonUtc, 2}}) {
        // The extra 1234 ticks are less than a millisecond and must survive both conversions,
        // which a detour through SYSTEMTIME would not allow.
        const FILETIME ft = FileTime(utc + 1234);
        FILETIME local{}, back{};
        ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
        EXPECT_EQ(Ticks(local), utc + 1234 + hours * kTicksPerHour);
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(Ticks(back), utc + 1234);
    }
    const FILETIME origin = FileTime(0);
    FILETIME out{};
    EXPECT_FALSE(LocalFileTimeToFileTime(&origin, &out)); // an hour before 1601 in UTC
}

TEST_F(LocalTimeZoneTest, TimeReadsLocalParts)
{
    const CTime summer(FileTime(kSummerNoonUtc));
    EXPECT_EQ(summer.GetHour(), 14);
    EXPECT_EQ(summer.GetDayOfWeek(), 6); // Friday
    EXPECT_EQ(std::string(summer.Format("%a, %b %d, %Y   %H:%M:%S")), "Fri, Jul 15, 2005   14:00:00");

    const CTime t(2005, 3, 15, 13, 45, 30);
    EXPECT_EQ(t.GetTime(), 1110890730); // 12:45:30 UTC
    EXPECT_EQ(t.GetYear(), 2005);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 15);
    EXPECT_EQ(t.GetMinute(), 45);
    EXPECT_EQ(t.GetSecond(), 30);
    EXPECT_EQ(CTime(System(2005, 3, 15, 13, 45, 30)), t);

    // Minutes of a difference are whole minutes, truncated.
    const CTimeSpan span = (t + CTimeSpan(299)) - t;
    // 299 seconds are 4 minutes and 59 seconds.
    EXPECT_EQ(span.GetTotalMinutes(), 4);
    EXPECT_EQ(span.GetSeconds(), 59);
    const CTimeSpan parts(1, 2, 3, 4);
    // 86400 + 7200 + 180 + 4 seconds.
    EXPECT_EQ(parts.GetTotalSeconds(), 93784);
    EXPECT_EQ(parts.GetHours(), 2);
    EXPECT_EQ(parts.GetMinutes(), 3);
    EXPECT_LT(t - CTimeSpan(1), t);

    // The clock in local time: read again should a minute turn between the
    // two readings.
    SYSTEMTIME utc{}, local{}, utcAfter{};
    do {
        GetSystemTime(&utc);
        GetLocalTime(&local);
        GetSystemTime(&utcAfter);
    } while (utc.wMinute != utcAfter.wMinute);
    // Adding a day before taking the remainder copes with a date change between the zones: local
    // 0:30 and UTC 23:30 give 30 - 1410 + 1440 = 60.
    const int offset = ((local.wHour * 60 + local.wMinute) - (utc.wHour * 60 + utc.wMinute) + 1440) % 1440;
    // One hour in winter or two in summer, depending on the day the test runs.
    EXPECT_TRUE(offset == 60 || offset == 120) << offset;
}
