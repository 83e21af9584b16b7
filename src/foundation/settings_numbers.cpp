#include "foundation/settings_numbers.h"

#include <charconv>
#include <climits>
#include <cstring>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* SkipSpace(const char* text)
{
    while (*text && IsCSpace(*text))
        ++text;
    return text;
}

} // namespace

int SettingsTextToInt(const char* text)
{
    if (!text)
        return 0;
    const char* p = SkipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        if (value > (long long)INT_MAX + 1)
            value = (long long)INT_MAX + 1;
        ++p;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

double SettingsTextToDouble(const char* text)
{
    if (!text)
        return 0.0;
    const char* p = SkipSpace(text);
    // from_chars takes no leading '+', atof does.
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
        if (*p == '+' || *p == '-')
            return 0.0;
    }
    double value = 0.0;
    auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    // Out of range: from_chars leaves value untouched; atof gives +-HUGE_VAL
    // or a tiny value. Keep 0 for underflow and the largest double for
    // overflow, which no caller meets with sane files.
    if (result.ec == std::errc::result_out_of_range) {
        // Decide by the exponent's sign whether it overflowed.
        const char* e = p;
        while (e < result.ptr && *e != 'e' && *e != 'E')
            ++e;
        bool overflow = !(e < result.ptr && e[1] == '-');
        value = overflow ? 1.7976931348623157e308 : 0.0;
    }
    return negative ? -value : value;
}
