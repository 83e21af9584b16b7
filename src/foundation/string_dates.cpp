// The date forms of the string helpers: "5 March 1999" and "5/3/1999".
#include "foundation/string_helpers.h"

#include "platform/base/date_time.h"

#include <cstring>

namespace {

// The whole number at the start of the text, as atoi reads it (blanks,
// sign, digits), held within the int range.
int LeadingInt(const char* p)
{
    while (*p == ' ' || *p == '\t')
        p++;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        if (value < 100000000000LL)
            value = value * 10 + (*p - '0');
        p++;
    }
    if (value > 2147483647LL)
        value = 2147483647LL;
    return (int)(negative ? -value : value);
}

} // namespace

CString FormatDate(const COleDateTime& date, BOOL longForm)
{
    static const char* const months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    int day = date.GetDay(), month = date.GetMonth(), year = date.GetYear();
    // A date that is not valid has no parts to show.
    if (month < 1 || month > 12)
        return CString();
    if (year < 200)
        year += 1900;
    CString text;
    if (longForm)
        text.Format("%d %s %d", day, months[month - 1], year);
    else
        text.Format("%d/%d/%d", day, month, year);
    return text;
}

COleDateTime ParseDate(CString text)
{
    int parts[3] = {0, 0, 0};
    const char* p = text.GetString();
    int found = 0;
    for (; found < 3 && p; found++) {
        parts[found] = LeadingInt(p);
        const char* slash = strchr(p, '/');
        p = slash ? slash + 1 : nullptr;
    }
    COleDateTime date;
    // A missing part counts as 0 and makes the date invalid; a missing year
    // must not pass as the two-digit year 2000.
    if (found < 3)
        date.SetDate(0, 0, 0);
    else
        date.SetDate(parts[2], parts[1], parts[0]);
    return date;
}
