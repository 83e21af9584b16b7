// Dates and times: the seconds-based CTime, the day-based COleDateTime,
// their spans, and the system's FILETIME and SYSTEMTIME conversions.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <compare>
#include <cstdint>
#include <ctime>

// Seconds between two CTimes.
class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(std::int64_t seconds) : m_seconds(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds);

    // Whole units, truncated toward zero; the Get... forms without Total
    // are the part within the next larger unit.
    std::int64_t GetDays() const { return m_seconds / 86400; }
    std::int64_t GetTotalHours() const { return m_seconds / 3600; }
    std::int64_t GetTotalMinutes() const { return m_seconds / 60; }
    std::int64_t GetTotalSeconds() const { return m_seconds; }
    int GetHours() const { return (int)(GetTotalHours() - GetDays() * 24); }
    int GetMinutes() const { return (int)(GetTotalMinutes() - GetTotalHours() * 60); }
    int GetSeconds() const { return (int)(m_seconds - GetTotalMinutes() * 60); }

    CTimeSpan operator+(CTimeSpan other) const { return m_seconds + other.m_seconds; }
    CTimeSpan operator-(CTimeSpan other) const { return m_seconds - other.m_seconds; }
    CTimeSpan& operator+=(CTimeSpan other) { m_seconds += other.m_seconds; return *this; }
    CTimeSpan& operator-=(CTimeSpan other) { m_seconds -= other.m_seconds; return *this; }
    auto operator<=>(const CTimeSpan&) const = default;

private:
    std::int64_t m_seconds = 0;
};

// A moment in whole seconds since 1 January 1970 (UTC); its parts and
// Format read it in local time.
class CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t time) : m_time(time) {}
    // Local time; dst < 0 lets the system decide whether daylight saving
    // applies, 0 or 1 state it. A date the system cannot represent gives -1.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    CTime(const SYSTEMTIME& localTime, int dst = -1);
    // A file time (UTC) read as the moment it names.
    CTime(const FILETIME& fileTime, int dst = -1);

    static CTime GetCurrentTime();

    std::time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 for Sunday to 7 for Saturday.
    int GetDayOfWeek() const;

    // strftime's conversions in the C locale (English names), whatever the
    // user's locale.
    CString Format(const char* format) const;

    CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTotalSeconds()); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTotalSeconds()); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTotalSeconds(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTotalSeconds(); return *this; }
    auto operator<=>(const CTime&) const = default;

private:
    std::time_t m_time = 0;
};

// Days and fractions of days, as a date-time's DATE counts them.
typedef double DATE;

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    // The whole days, and the hours, minutes and seconds within the day,
    // rounded to the nearest second and carrying the span's sign.
    LONG GetDays() const;
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
    bool operator==(const COleDateTimeSpan& other) const { return m_span == other.m_span; }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
    bool operator>(const COleDateTimeSpan& other) const { return other < *this; }
    bool operator<=(const COleDateTimeSpan& other) const { return !(other < *this); }
    bool operator>=(const COleDateTimeSpan& other) const { return !(*this < other); }

private:
    std::int64_t WholeSeconds() const;

    double m_span = 0;
    DateTimeSpanStatus m_status = valid;
};

// A date and time without a time zone: days since 30 December 1899,
// midnight, the fraction being the time of day. Valid from 1 January 100 to
// 31 December 9999; building one from bad parts makes it invalid, and the
// parts of an invalid one read as -1.
class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    explicit COleDateTime(DATE date);
    // Years 0 to 29 are read as 2000 to 2029 and 30 to 99 as 1930 to 1999,
    // as two-digit years.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    // Milliseconds and the day of the week are ignored.
    COleDateTime(const SYSTEMTIME& time);

    // The local date and time, in whole seconds.
    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    // 0 when the parts make a valid date, else 1 (and the status invalid).
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    // Midnight of the day.
    int SetDate(int year, int month, int day);
    // The time of day on 30 December 1899.
    int SetTime(int hour, int minute, int second);

    // FALSE when the date is not valid. The milliseconds are 0.
    BOOL GetAsSystemTime(SYSTEMTIME& time) const;
    DATE GetDate() const { return m_date; }

    // Parts rounded to the nearest second.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 for Sunday to 7 for Saturday.
    int GetDayOfWeek() const;
    // 1 for 1 January.
    int GetDayOfYear() const;

    // strftime's conversions in the C locale; empty for a date that is not
    // valid.
    CString Format(const char* format) const;

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    bool operator==(const COleDateTime& other) const;
    bool operator<(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

private:
    struct Parts;
    bool GetParts(Parts& parts) const;
    int SetFromParts(int year, int month, int day, int hour, int minute, int second);

    DATE m_date = 0;
    DateTimeStatus m_status = valid;
};

// File times count 100-nanosecond intervals since 1 January 1601 (UTC);
// local file times count them in local time.
void GetSystemTime(SYSTEMTIME* time);
void GetLocalTime(SYSTEMTIME* time);
void GetSystemTimeAsFileTime(FILETIME* fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* time);
// FALSE for parts out of range; the day of the week is ignored.
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime);
// With the local offset in force at that moment (daylight saving included).
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, FILETIME* fileTime);
// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* first, const FILETIME* second);
