/*
 * Converts between moments, calendar parts and day counts for the classes and file-time functions
 * declared in the header. The calendar arithmetic runs through one pivot, the day number counted
 * from 1 January 1970: DaysFromCivil and CivilFromDays translate it to and from year, month and
 * day, and the two origin constants shift it to file times or to DATE values. CTime leaves local
 * time to the C library, while COleDateTime does its own arithmetic and knows no time zone. The
 * helpers mostly check nothing themselves, so range and status checks sit in the public functions
 * and must come before the conversion.
 */
#include "platform/base/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <locale.h>
#include <string>
#include <time.h>

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kTicksPerSecond = 10000000;
// Days from 1 January 1970 back to the origins of file times and of dates.
constexpr std::int64_t kFileTimeOriginDay = -134774; // 1 January 1601
constexpr std::int64_t kDateOriginDay = -25569;      // 30 December 1899
// The largest tick count that still fits a signed 64-bit integer. Larger values would turn
// negative in the signed arithmetic below, so they are capped or refused first.
constexpr std::uint64_t kMaxFileTicks = 0x7FFFFFFFFFFFFFFFull;

// Rounds toward minus infinity where the language's division rounds toward zero, so moments before
// an origin fall into the right day. For example, -1 / 86400 is 0, but FloorDiv gives -1, and
// second -1 belongs to the day before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

bool IsLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table directly, so callers must have checked that it is 1 to 12.
int DaysInMonth(std::int64_t year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day)
{
    // Years are counted from March, which puts the leap day at the very end. January and February
    // therefore belong to the year before.
    year -= month <= 2;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m, with March as 0: April, m = 1, gives
    // 155 / 5 = 31.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years, or 146097 days, after which the calendar repeats. 1 January 1970
    // becomes year 1969 of the March count: era 4, year 369, day 306, so 584388 + 135080 - 719468
    // = 0.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, by the same March-based years and 400-year eras. Day 0 gives era 4
// and day 135080 of it, then year 369, day 306 and month 10 after March, which is 1 January 1970.
Civil CivilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    // The corrections take out the leap days passed so far, so that dividing by 365 gives the
    // year. The last term matters on the era's final day: 146096 would otherwise give year 400
    // instead of 399.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    Civil civil;
    civil.day = (int)(dayOfYear - (153 * mp + 2) / 5 + 1);
    civil.month = (int)(mp < 10 ? mp + 3 : mp - 9);
    civil.year = yearOfEra + era * 400 + (civil.month <= 2);
    return civil;
}

// 0 for Sunday.
int WeekdayFromDays(std::int64_t days)
{
    // The remainder of a negative day is between -6 and 0, and adding 11 keeps the sum positive as
    // well as placing day 0 on Thursday, 4. Day -1 gives 10 % 7 = 3, Wednesday.
    return (int)((days % 7 + 11) % 7); // 1 January 1970 was a Thursday
}

locale_t CLocale()
{
    // Created on the first call and kept for the life of the program, so callers must not free it.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return locale;
}

// Tries buffers of 256, 1024, 4096, 16384 and 65536 bytes in turn. A null or empty format returns
// at once, since its zero length would look like a lack of room and run through all of them.
CString FormatTm(const char* format, const std::tm& tm)
{
    if (!format || !*format)
        return CString();
    std::string out(256, '\0');
    for (;;) {
        const size_t length = strftime_l(out.data(), out.size(), format, &tm, CLocale());
        if (length > 0) {
            out.resize(length);
            return CString(out);
        }
        // Zero means either no room or an empty result; give up on room
        // far beyond any sensible format.
        if (out.size() >= 65536)
            return CString();
        out.resize(out.size() * 4);
    }
}

std::tm LocalTm(std::time_t time)
{
    std::tm tm{};
    localtime_r(&time, &tm);
    return tm;
}

// mktime normalises fields that are out of range instead of refusing them: 31 April becomes 1 May.
// Its failure value, -1, is also the valid moment one second before 1970, so a caller that must
// tell them apart needs a further check.
std::time_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = dst < 0 ? -1 : (dst ? 1 : 0);
    return mktime(&tm);
}

std::uint64_t Ticks(const FILETIME& fileTime)
{
    // The high half is widened before the shift, because shifting it by 32 in its own width would
    // not work.
    return ((std::uint64_t)fileTime.dwHighDateTime << 32) | fileTime.dwLowDateTime;
}

void SetTicks(FILETIME& fileTime, std::uint64_t ticks)
{
    fileTime.dwLowDateTime = (DWORD)ticks;
    fileTime.dwHighDateTime = (DWORD)(ticks >> 32);
}

// Seconds since 1 January 1970 of a tick count, and the ticks of the second.
std::int64_t UnixSecondsFromTicks(std::uint64_t ticks)
{
    // The ticks are read as signed, so callers pass no more than kMaxFileTicks. 116444736000000000
    // ticks are 11644473600 seconds, which the origin brings to 0, the start of 1970.
    return FloorDiv((std::int64_t)ticks, kTicksPerSecond) + kFileTimeOriginDay * kSecondsPerDay;
}

// Dates are stored with the fraction counting forward from the day's
// midnight even before the origin (-1.25 is 29 December 1899, 6:00), so they
// are turned into a plain count of days to compute with.
double LinearFromDate(DATE date)
{
    if (date >= 0)
        return date;
    const double whole = std::trunc(date);
    return whole + (whole - date);
}

// The inverse of LinearFromDate: -0.75 has floor -1 and fraction 0.25, and is stored as -1.25.
DATE DateFromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    const double whole = std::floor(linear);
    const double fraction = linear - whole;
    return fraction == 0 ? whole : whole - fraction;
}

constexpr std::int64_t kMinDateDay = -657434; // 1 January 100
constexpr std::int64_t kMaxDateDay = 2958465;     // 31 December 9999

bool LinearInRange(double linear)
{
    // The upper bound is the midnight after the last day and is excluded, so every time of day on
    // 31 December 9999 passes. NaN and infinities fail.
    return std::isfinite(linear) && linear >= (double)kMinDateDay && linear < (double)(kMaxDateDay + 1);
}
}

// ---- CTimeSpan, CTime ----

CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds)
    : m_seconds(((std::int64_t)days * 24 + hours) * 3600 + (std::int64_t)minutes * 60 + seconds)
{
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
    : m_time(MakeLocalTime(year, month, day, hour, minute, second, dst))
{
}

CTime::CTime(const SYSTEMTIME& localTime, int dst)
    : m_time(MakeLocalTime(localTime.wYear, localTime.wMonth, localTime.wDay, localTime.wHour,
                           localTime.wMinute, localTime.wSecond, dst))
{
}

// The dst argument has no effect, since a file time is already UTC. Counts above kMaxFileTicks are
// capped to it, and fractions of a second are dropped.
CTime::CTime(const FILETIME& fileTime, int /*dst*/)
    : m_time((std::time_t)UnixSecondsFromTicks(std::min(Ticks(fileTime), kMaxFileTicks)))
{
}

CTime CTime::GetCurrentTime()
{
    return CTime(std::time(nullptr));
}

int CTime::GetYear() const { return LocalTm(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalTm(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalTm(m_time).tm_mday; }
int CTime::GetHour() const { return LocalTm(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalTm(m_time).tm_min; }
int CTime::GetSecond() const { return LocalTm(m_time).tm_sec; }
int CTime::GetDayOfWeek() const { return LocalTm(m_time).tm_wday + 1; }

CString CTime::Format(const char* format) const
{
    return FormatTm(format, LocalTm(m_time));
}

// ---- COleDateTimeSpan ----

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    // The parts may be negative or exceed their unit, as they are simply summed: 1 day and 12
    // hours make 1.5, and so do 36 hours. The 3600.0 makes the sum a double, so large hour counts
    // don't overflow an int.
    m_span = days + (hours * 3600.0 + minutes * 60.0 + seconds) / kSecondsPerDay;
    m_status = valid;
}

std::int64_t COleDateTimeSpan::WholeSeconds() const
{
    // Most seconds have no exact value as a fraction of a day, so truncating could lose one. The
    // four getters below all start from this rounded count and therefore agree: -1.5 days is
    // -129600 seconds, read as -1 day and -12 hours.
    return std::llround(m_span * kSecondsPerDay);
}

LONG COleDateTimeSpan::GetDays() const { return (LONG)(WholeSeconds() / kSecondsPerDay); }
int COleDateTimeSpan::GetHours() const { return (int)(WholeSeconds() / 3600 % 24); }
int COleDateTimeSpan::GetMinutes() const { return (int)(WholeSeconds() / 60 % 60); }
int COleDateTimeSpan::GetSeconds() const { return (int)(WholeSeconds() % 60); }

namespace {
// Null outranks invalid, and invalid outranks valid, whichever side it comes from.
template <typename Status>
Status CombinedStatus(Status a, Status b)
{
    if (a == Status::null || b == Status::null)
        return Status::null;
    if (a == Status::invalid || b == Status::invalid)
        return Status::invalid;
    return Status::valid;
}
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span + other.m_span);
    result.m_status = CombinedStatus(m_status, other.m_status);
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span - other.m_span);
    result.m_status = CombinedStatus(m_status, other.m_status);
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}

// ---- COleDateTime ----

struct COleDateTime::Parts {
    int year, month, day, hour, minute, second, weekday, dayOfYear;
};

// The number is kept even when it is out of range, so GetDate still returns it; only the status
// marks it as invalid.
COleDateTime::COleDateTime(DATE date) : m_date(date)
{
    if (!LinearInRange(LinearFromDate(date)))
        m_status = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& time)
{
    SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    const std::tm tm = LocalTm(std::time(nullptr));
    // The system may report second 60 for a leap second, which SetFromParts would refuse, so it is
    // held at 59.
    return COleDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        std::min(tm.tm_sec, 59));
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    return SetFromParts(year, month, day, hour, minute, second);
}

int COleDateTime::SetDate(int year, int month, int day)
{
    return SetFromParts(year, month, day, 0, 0, 0);
}

int COleDateTime::SetTime(int hour, int minute, int second)
{
    return SetFromParts(1899, 12, 30, hour, minute, second);
}

int COleDateTime::SetFromParts(int year, int month, int day, int hour, int minute, int second)
{
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // The month is tested before DaysInMonth is called, and the short circuit keeps a bad month
    // from indexing its table.
    const bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                    day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
                    minute <= 59 && second >= 0 && second <= 59;
    if (!ok) {
        m_date = 0;
        m_status = invalid;
        return 1;
    }
    // Subtracting the negative origin moves day 0 to 30 December 1899: noon on 1 January 1970
    // becomes 25569 + 0.5. DateFromLinear then matters only for dates before the origin.
    const std::int64_t days = DaysFromCivil(year, month, day) - kDateOriginDay;
    m_date = DateFromLinear((double)days + (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay);
    m_status = valid;
    return 0;
}

bool COleDateTime::GetParts(Parts& parts) const
{
    if (m_status != valid)
        return false;
    const double linear = LinearFromDate(m_date);
    // SetStatus can mark any number as valid, so the range is checked again here.
    if (!LinearInRange(linear))
        return false;
    // Rounding comes before the split so that a carry reaches all the parts: 0.999999 days is
    // 86399.91 seconds, rounds to 86400 and reads as midnight of the next day. On the last valid
    // day that carry can pass the limit, which the check below catches.
    const std::int64_t seconds = std::llround(linear * kSecondsPerDay);
    const std::int64_t day = FloorDiv(seconds, kSecondsPerDay);
    if (day > kMaxDateDay)
        return false;
    const std::int64_t secondOfDay = seconds - day * kSecondsPerDay;
    const std::int64_t unixDay = day + kDateOriginDay;
    const Civil civil = CivilFromDays(unixDay);
    parts.year = (int)civil.year;
    parts.month = civil.month;
    parts.day = civil.day;
    parts.hour = (int)(secondOfDay / 3600);
    parts.minute = (int)(secondOfDay / 60 % 60);
    parts.second = (int)(secondOfDay % 60);
    parts.weekday = WeekdayFromDays(unixDay);
    parts.dayOfYear = (int)(unixDay - DaysFromCivil(civil.year, 1, 1)) + 1;
    return true;
}

// Leaves the caller's structure untouched when it returns FALSE.
BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const
{
    Parts parts;
    if (!GetParts(parts))
        return FALSE;
    time.wYear = (WORD)parts.year;
    time.wMonth = (WORD)parts.month;
    time.wDayOfWeek = (WORD)parts.weekday;
    time.wDay = (WORD)parts.day;
    time.wHour = (WORD)parts.hour;
    time.wMinute = (WORD)parts.minute;
    time.wSecond = (WORD)parts.second;
    time.wMilliseconds = 0;
    return TRUE;
}

// Each getter decodes the whole date again and picks one part, so code that needs several at once
// does better with GetAsSystemTime.
#define TAVEL_DATE_PART(name, member)     \
    int COleDateTime::name() const        \
    {                                     \
        Parts parts;                      \
        return GetParts(parts) ? member : -1; \
    }
TAVEL_DATE_PART(GetYear, parts.year)
TAVEL_DATE_PART(GetMonth, parts.month)
TAVEL_DATE_PART(GetDay, parts.day)
TAVEL_DATE_PART(GetHour, parts.hour)
TAVEL_DATE_PART(GetMinute, parts.minute)
TAVEL_DATE_PART(GetSecond, parts.second)
TAVEL_DATE_PART(GetDayOfWeek, parts.weekday + 1)
TAVEL_DATE_PART(GetDayOfYear, parts.dayOfYear)
#undef TAVEL_DATE_PART

CString COleDateTime::Format(const char* format) const
{
    Parts parts;
    if (!GetParts(parts))
        return CString();
    // Filled by hand and not passed through mktime, so no time zone can shift the reading. The
    // weekday and day of the year must be set too, because strftime prints them as given and
    // doesn't work them out.
    std::tm tm{};
    tm.tm_year = parts.year - 1900;
    tm.tm_mon = parts.month - 1;
    tm.tm_mday = parts.day;
    tm.tm_hour = parts.hour;
    tm.tm_min = parts.minute;
    tm.tm_sec = parts.second;
    tm.tm_wday = parts.weekday;
    tm.tm_yday = parts.dayOfYear - 1;
    tm.tm_isdst = -1;
    return FormatTm(format, tm);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status == null || span.GetStatus() == COleDateTimeSpan::null) {
        result.m_status = null;
        return result;
    }
    // The sum is made in linear form because stored dates don't add up before the origin. -1.25
    // plus 0.5 is -0.75 + 0.5 = -0.25, stored as -1.75, 29 December 18:00; adding directly would
    // give -0.75, which reads as 30 December 18:00.
    const double linear = LinearFromDate(m_date) + span.GetTotalDays();
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid || !LinearInRange(linear)) {
        result.m_status = invalid;
        return result;
    }
    result.m_date = DateFromLinear(linear);
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    // Negation keeps the span's status, so the null, invalid and range rules of operator+ apply
    // here as well.
    return *this + -span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    // From 29 December 1899, 6:00 (-1.25) to 31 December, 6:00 (1.25) is 1.25 + 0.75 = 2 days, not
    // the 2.5 that the stored numbers suggest.
    COleDateTimeSpan result(LinearFromDate(m_date) - LinearFromDate(other.m_date));
    if (m_status == null || other.m_status == null)
        result.SetStatus(COleDateTimeSpan::null);
    else if (m_status != valid || other.m_status != valid)
        result.SetStatus(COleDateTimeSpan::invalid);
    return result;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    if (m_status != other.m_status)
        return false;
    // Two dates that share a status other than valid are equal whatever number they hold. Valid
    // ones compare in linear form, since -0.25 and 0.25 both mean 6:00 on 30 December 1899.
    return m_status != valid || LinearFromDate(m_date) == LinearFromDate(other.m_date);
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    // Stored numbers run backwards within a day before the origin: -1.75 is later than -1.25,
    // though it is the smaller number.
    return LinearFromDate(m_date) < LinearFromDate(other.m_date);
}

// ---- File times ----

void GetSystemTimeAsFileTime(FILETIME* fileTime)
{
    using Ticks100ns = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    const std::int64_t sinceUnix =
        std::chrono::duration_cast<Ticks100ns>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The origin is negative, so the subtraction adds the 11644473600 seconds between 1601 and
    // 1970.
    SetTicks(*fileTime, (std::uint64_t)(sinceUnix - kFileTimeOriginDay * kSecondsPerDay * kTicksPerSecond));
}

void GetSystemTime(SYSTEMTIME* time)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    FileTimeToSystemTime(&now, time);
}

void GetLocalTime(SYSTEMTIME* time)
{
    FILETIME now, local;
    GetSystemTimeAsFileTime(&now);
    // If the local offset can't be applied, the time is given in UTC.
    if (!FileTimeToLocalFileTime(&now, &local))
        local = now;
    FileTimeToSystemTime(&local, time);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* time)
{
    const std::uint64_t ticks = Ticks(*fileTime);
    if (ticks > kMaxFileTicks)
        return FALSE;
    // After the check above the count can't be negative, so plain division and remainder do
    // without FloorDiv.
    const std::int64_t seconds = (std::int64_t)(ticks / kTicksPerSecond);
    const std::int64_t day = seconds / kSecondsPerDay;
    const std::int64_t secondOfDay = seconds % kSecondsPerDay;
    const std::int64_t unixDay = day + kFileTimeOriginDay;
    const Civil civil = CivilFromDays(unixDay);
    time->wYear = (WORD)civil.year;
    time->wMonth = (WORD)civil.month;
    time->wDayOfWeek = (WORD)WeekdayFromDays(unixDay);
    time->wDay = (WORD)civil.day;
    time->wHour = (WORD)(secondOfDay / 3600);
    time->wMinute = (WORD)(secondOfDay / 60 % 60);
    time->wSecond = (WORD)(secondOfDay % 60);
    // The ticks within the second are cut to whole milliseconds: 1234567 ticks give 123.
    time->wMilliseconds = (WORD)(ticks % kTicksPerSecond / 10000);
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime)
{
    const SYSTEMTIME& t = *time;
    // 30827 is the last year that lies wholly within kMaxFileTicks, so the result can't overflow.
    // The month is again tested before it reaches DaysInMonth, and a refusal leaves the output
    // unwritten.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
        t.wDay > DaysInMonth(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 ||
        t.wSecond > 59 || t.wMilliseconds > 999)
        return FALSE;
    const std::int64_t day = DaysFromCivil(t.wYear, t.wMonth, t.wDay) - kFileTimeOriginDay;
    const std::int64_t seconds = day * kSecondsPerDay + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
    SetTicks(*fileTime, (std::uint64_t)(seconds * kTicksPerSecond + t.wMilliseconds * 10000));
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localFileTime)
{
    const std::uint64_t ticks = Ticks(*fileTime);
    if (ticks > kMaxFileTicks)
        return FALSE;
    const std::time_t moment = (std::time_t)UnixSecondsFromTicks(ticks);
    std::tm tm{};
    if (!localtime_r(&moment, &tm))
        return FALSE;
    // tm_gmtoff is the number of seconds east of UTC. Adding it to the ticks, not to the rounded
    // seconds, keeps the fraction of the second. West of Greenwich a time just after the 1601
    // origin goes below zero and is refused.
    const std::int64_t local = (std::int64_t)ticks + (std::int64_t)tm.tm_gmtoff * kTicksPerSecond;
    if (local < 0)
        return FALSE;
    SetTicks(*localFileTime, (std::uint64_t)local);
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, FILETIME* fileTime)
{
    SYSTEMTIME wall;
    if (!FileTimeToSystemTime(localFileTime, &wall))
        return FALSE;
    const std::uint64_t ticks = Ticks(*localFileTime);
    // The wall-clock reading as if it were UTC, and the moment it names here.
    const std::int64_t wallSeconds = UnixSecondsFromTicks(ticks);
    // The -1 lets the system decide on daylight saving, including for an hour that occurs twice
    // when the clocks go back.
    const std::time_t moment =
        MakeLocalTime(wall.wYear, wall.wMonth, wall.wDay, wall.wHour, wall.wMinute, wall.wSecond, -1);
    // A -1 is a real result only when the wall clock reads close to the start of 1970, as no zone
    // is two days away from UTC. Further off, it means that mktime failed.
    if (moment == (std::time_t)-1 && std::llabs(wallSeconds) > 2 * kSecondsPerDay)
        return FALSE;
    // The difference between the two readings is the local offset. Two hours east of UTC, noon on
    // 1 January 1970 has 43200 wall seconds and moment 36000, so 7200 seconds are taken off and
    // the fraction of the second survives.
    const std::int64_t utc = (std::int64_t)ticks - (wallSeconds - (std::int64_t)moment) * kTicksPerSecond;
    if (utc < 0)
        return FALSE;
    SetTicks(*fileTime, (std::uint64_t)utc);
    return TRUE;
}

LONG CompareFileTime(const FILETIME* first, const FILETIME* second)
{
    const std::uint64_t a = Ticks(*first);
    const std::uint64_t b = Ticks(*second);
    // Compared rather than subtracted, since the difference of two 64-bit counts need not fit the
    // result.
    return a < b ? -1 : (a > b ? 1 : 0);
}
