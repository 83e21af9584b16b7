/*
 * Turns numbers and lengths into display text and back, and compares, matches and cleans strings.
 * Numbers are rounded in FormatFixed; FormatNumber picks the decimals by size and strips zeros,
 * and the length and fabric functions scale by 2.54 and add a unit. File patterns are split at
 * semicolons and each part is matched on its own. The functions work on their arguments alone,
 * apart from those that ask the metric settings at each call.
 */
#include "foundation/string_helpers.h"

#include "foundation/points.h"
#include "foundation/program_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EndsWith(const CString& s, char c) { return s.GetLength() > 0 && s[s.GetLength() - 1] == c; }

CString DropLast(const CString& s, int count) { return s.Left(s.GetLength() > count ? s.GetLength() - count : 0); }

} // namespace

// Works on the decimal text: 1234.5 with 0 decimals prints as "1234.5000...", the digit after the
// cut is 5, so "1234" is raised to "1235".
CString FormatFixed(double x, int decimals)
{
    // A negative count would make the cut below fall outside the digits.
    decimals = std::clamp(decimals, 0, 300);
    // Infinity and NaN print without a decimal point, which the search below relies on.
    if (!std::isfinite(x)) {
        CString s;
        s.Format("%.*f", decimals, x);
        return s;
    }
    // The exact decimal expansion of the value (a double has at most 1074
    // fraction digits, but every tie at a few decimals shows within 60),
    // then rounded half away from zero by hand.
    const int extra = 60;
    // At most 309 integer digits, the point and the fraction digits.
    std::string digits(320 + (size_t)(decimals + extra), '\0');
    // The sign is left out here and put back at the end, so that the carry meets only digits and
    // the point.
    int size = std::snprintf(digits.data(), digits.size(), "%.*f", decimals + extra, std::fabs(x));
    digits.resize((size_t)std::clamp(size, 0, (int)digits.size() - 1));
    size_t point = digits.find('.');
    // The first digit to be dropped. It exists even with 0 decimals, because 60 extra digits were
    // printed.
    size_t cut = point + 1 + (size_t)decimals;
    bool up = digits[cut] >= '5';
    digits.resize(decimals > 0 ? cut : point);
    // Carry from the right: a 9 becomes 0 and passes the carry on, any other digit takes it and
    // ends the loop.
    if (up) {
        int i = (int)digits.size() - 1;
        for (; i >= 0; i--) {
            if (digits[(size_t)i] == '.')
                continue;
            if (digits[(size_t)i] == '9') {
                digits[(size_t)i] = '0';
            } else {
                digits[(size_t)i]++;
                break;
            }
        }
        // Only nines were met, so a digit is added: 99.5 with 0 decimals goes from "99" to "00" to
        // "100".
        if (i < 0)
            digits.insert(digits.begin(), '1');
    }
    if (std::signbit(x))
        digits.insert(digits.begin(), '-');
    return CString(digits);
}

// Returns the index of the equal string already held, or that of the new one. The search is
// linear, so filling a large set takes quadratic time.
int CStringSet::Add(const CString& text)
{
    for (int i = 0; i < GetSize(); i++) {
        if (GetAt(i) == text)
            return i;
    }
    return CStringArray::Add(text);
}

// Shows no decimals above 1000, at most one above 100 and at most two below that, without trailing
// zeros. The limits belong to the lower band: exactly 1000 is formatted as "1000.0" and shown as
// "1000".
CString FormatNumber(double x)
{
    double magnitude = std::fabs(x);
    CString s;
    if (magnitude > 1000) {
        s = FormatFixed(x, 0);
    } else if (magnitude > 100) {
        s = FormatFixed(x, 1);
        // With one decimal a final 0 means ".0", so the point goes with it.
        if (EndsWith(s, '0'))
            s = DropLast(s, 2);
    } else if (magnitude > 10) {
        s = FormatFixed(x, 2);
        if (EndsWith(s, '0')) {
            s = DropLast(s, 1);
            if (EndsWith(s, '0'))
                s = DropLast(s, 2);
        }
    } else {
        s = FormatFixed(x, 2);
        // The two decimals guarantee a point, which stops this loop before it reaches zeros of the
        // whole part: 10 goes from "10.00" to "10." and then "10".
        while (EndsWith(s, '0'))
            s = DropLast(s, 1);
        if (EndsWith(s, '.'))
            s = DropLast(s, 1);
    }
    // A value that rounds to nothing is shown as 0, never as "-0".
    if (s == "-0")
        s = "0";
    return s;
}

// One inch gives "2.54 cm" or "1 ins".
CString FormatLength(double inches)
{
    if (GetMetric())
        return FormatNumber(inches * 2.54) + " cm";
    return FormatNumber(inches) + " ins";
}

// Unlike FormatLength this converts nothing: the value must already be in the unit being shown.
CString FormatWithLengthUnit(double value)
{
    return FormatNumber(value) + (GetMetric() ? " cm" : " ins");
}

// Reads back what FormatLength shows: under the metric setting "2.54 cm" gives 1 inch. The text
// after the number is ignored, so a unit written there does not change the result; text without a
// number gives 0.
double ParseLength(const CString& text)
{
    // The decimal number at the start (after blanks): sign, digits, point,
    // digits; read without regard to the locale's decimal separator.
    const char* s = text.GetString();
    const char* p = s;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f')
        p++;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    const char* start = p;
    while (IsDigit(*p))
        p++;
    if (*p == '.') {
        p++;
        while (IsDigit(*p))
            p++;
    }
    // from_chars accepts neither blanks nor a plus sign, hence the skipping above. It leaves value
    // untouched on failure, so a number out of range reads as 0.
    double value = 0;
    if (p > start && !(p == start + 1 && *start == '.'))
        std::from_chars(start, p, value);
    if (negative)
        value = -value;
    if (GetMetric())
        value /= 2.54;
    return value;
}

// 14 stitches per inch become 14 * 10 / 2.54 = 55.118 per 10 cm, shown as "55.12ct".
CString FormatFabricCount(double stitchesPerInch)
{
    if (GetStitchCountsAreMetric())
        return FormatNumber(stitchesPerInch * 10 / 2.54) + "ct";
    return FormatNumber(stitchesPerInch) + "ct";
}

CString FormatRowsLength(double inches, double rowsPerInch)
{
    // Counted as the pieces count their rows: a whole number of rows
    // worked out in inches and back is not one row short.
    return FormatLengthAndRows(inches, TruncToInt(inches * rowsPerInch + 0.0001));
}

// Keeps its one decimal even when it is 0: 2 inches and 28 rows give "2.0in ( 28 rows ) " or
// "5.1cm ( 28 rows ) ".
CString FormatLengthAndRows(double inches, int rows)
{
    CString s;
    if (GetMetric())
        s = FormatFixed(inches * 2.54, 1) + "cm";
    else
        s = FormatFixed(inches, 1) + "in";
    s.AppendFormat(" ( %d rows ) ", rows);
    return s;
}

// Kind 2 turns a count per inch into a whole count per 10 cm (14 gives 55.118, shown as 55), kind
// 1 shows the value as it is, and other kinds divide it by 2.54. The result replaces every "<N>"
// in the text.
CString ExpandNumberPlaceholders(CString text, int kind, double value)
{
    CString number;
    if (kind == 2) {
        number.Format("%d", TruncToInt(value * 10 / 2.54 + 0.5));
    } else {
        number = FormatFixed(kind == 1 ? value : value / 2.54, 1);
        if (EndsWith(number, '0'))
            number = DropLast(number, 2);
    }
    text.Replace("<N>", number);
    return text;
}

// 11 to 13 are tested on the last two digits first, so 112 gives "th" while 121 gives "st".
// Negative numbers have negative remainders and end up at "th".
CString GetOrdinalSuffix(int n)
{
    int hundreds = n % 100;
    if (hundreds == 11 || hundreds == 12 || hundreds == 13)
        return "th";
    switch (n % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

namespace {

bool SameFolded(char a, char b) { return ToLower1252(a) == ToLower1252(b); }

// The first case-insensitive occurrence of pattern[from, from + length) in
// name at or after start; -1 when there is none.
int FindFolded(const CString& name, int start, const CString& pattern, int from, int length)
{
    for (int j = start; j + length <= name.GetLength(); j++) {
        int k = 0;
        while (k < length && SameFolded(name[j + k], pattern[from + k]))
            k++;
        if (k == length)
            return j;
    }
    return -1;
}

// Walks the pattern with i and the name with j; letters match regardless of case.
BOOL MatchOne(const CString& pattern, const CString& name)
{
    int plen = pattern.GetLength(), nlen = name.GetLength();
    int i = 0, j = 0;
    while (i < plen && j < nlen) {
        char pc = pattern[i];
        if (pc == '?') {
            i++;
            j++;
        } else if (pc == '*') {
            // Skip the wildcards that follow; each "?" takes a character.
            while (i < plen && (pattern[i] == '*' || pattern[i] == '?')) {
                if (pattern[i] == '?') {
                    if (j >= nlen)
                        return FALSE;
                    j++;
                }
                i++;
            }
            // A star at the end of the pattern takes whatever is left of the name, even nothing.
            if (i == plen)
                return TRUE;
            int run = i;
            while (run < plen && pattern[run] != '*' && pattern[run] != '?')
                run++;
            int found = FindFolded(name, j, pattern, i, run - i);
            if (found < 0)
                return FALSE;
            j = found + (run - i);
            i = run;
        } else {
            if (!SameFolded(pc, name[j]))
                return FALSE;
            i++;
            j++;
        }
    }
    if (i == plen && j == nlen)
        return TRUE;
    // The name is used up, so only stars may remain: "abc*" matches "abc", but "abc?" does not.
    if (j == nlen) {
        bool star = false;
        for (; i < plen; i++) {
            if (pattern[i] != '*')
                return FALSE;
            star = true;
        }
        return star ? TRUE : FALSE;
    }
    return FALSE;
}

} // namespace

// For "*.bmp;*.jpg" the loop tests "*.bmp" and the final call tests "*.jpg". Blanks beside a
// semicolon count as part of the pattern. The plain comparisons, here and with the remainder, let
// a name that itself contains a semicolon match.
BOOL MatchFilePattern(const CString& pattern, const CString& name)
{
    if (pattern == name)
        return TRUE;
    // A list: each part in turn (iteratively, so a long list cannot
    // exhaust the stack).
    CString rest = pattern;
    int semicolon;
    while ((semicolon = rest.Find(';')) >= 0) {
        CString part = rest.Left(semicolon);
        if (part == name || MatchOne(part, name))
            return TRUE;
        rest = rest.Mid(semicolon + 1);
        if (rest == name)
            return TRUE;
    }
    return MatchOne(rest, name);
}

// "Rose.BMP" gives "bmp", without the dot; a path with no dot gives an empty string.
CString GetFileExtensionLower(const CString& path)
{
    int dot = path.ReverseFind('.');
    if (dot < 0)
        return CString();
    CString extension = path.Mid(dot + 1);
    extension.MakeLower();
    return extension;
}

// Replaces the middle folders first: "C:\Docs\Work\a.txt" with a limit of 14 becomes
// "C:\...\a.txt", 12 characters.
CString AbbreviatePath(CString path, int maxLength)
{
    while (path.GetLength() > maxLength) {
        int first = path.Find('\\');
        int last = path.ReverseFind('\\');
        // The backslashes of "\...\" are exactly 4 apart, so a path already shortened goes to the
        // other branch instead of being shortened to itself for ever.
        if (first >= 0 && last - first > 4) {
            path = path.Left(first + 1) + "..." + path.Mid(last);
        } else {
            // Cuts the end off instead. The break is needed because "..." alone can exceed a limit
            // below 3.
            path = path.Left(maxLength - 3 > 0 ? maxLength - 3 : 0) + "...";
            break;
        }
    }
    // Doubled so that menus and labels show an ampersand rather than underline the next letter.
    // This comes after the length check, so the result may be longer than maxLength.
    path.Replace("&", "&&");
    return path;
}

// Returns 1, 0 or -1. The characters before i are equal and not digits, so i stands at the start
// of both numbers when digits meet.
int CompareNatural(const CString& a, const CString& b)
{
    int alen = a.GetLength(), blen = b.GetLength();
    for (int i = 0; i < alen && i < blen; i++) {
        if (IsDigit(a[i]) && IsDigit(b[i])) {
            // The whole numbers decide; compared as digit strings so that
            // no length of number can overflow.
            int ia = i, ib = i;
            // Leading zeros do not count: "007" equals "7", and a number of zeros only has no
            // digits left.
            while (ia < alen && a[ia] == '0')
                ia++;
            while (ib < blen && b[ib] == '0')
                ib++;
            int ea = ia, eb = ib;
            while (ea < alen && IsDigit(a[ea]))
                ea++;
            while (eb < blen && IsDigit(b[eb]))
                eb++;
            // Without leading zeros the longer number is the larger: "file10" comes after "file9".
            if (ea - ia != eb - ib)
                return ea - ia > eb - ib ? 1 : -1;
            for (int k = 0; k < ea - ia; k++) {
                if (a[ia + k] != b[ib + k])
                    return a[ia + k] > b[ib + k] ? 1 : -1;
            }
            return 0;
        }
        // Compared as signed characters, so those from 128 up sort before the ASCII ones.
        if (a[i] != b[i])
            return (signed char)a[i] > (signed char)b[i] ? 1 : -1;
    }
    if (alen == blen)
        return 0;
    return alen > blen ? 1 : -1;
}

// Full unit names, in any case, become their short forms; other text is returned unchanged.
CString TranslateUnitName(const CString& text)
{
    static const char* const names[][2] = {
        {"Centimetres", "cm"}, {"Metres", "m"}, {"Inches", "in"}, {"Feet", "ft"}, {"Yards", "yds"},
    };
    for (const auto& n : names) {
        if (text.CompareNoCase(n[0]) == 0)
            return n[1];
    }
    return text;
}

CString NormaliseLineBreaks(CString text, char c)
{
    std::string out;
    const std::string& in = text.str();
    for (size_t i = 0; i < in.size(); i++) {
        char ch = in[i];
        if (ch == '\r' || ch == '\n') {
            char other = ch == '\r' ? '\n' : '\r';
            // A pair of different break characters, in either order, is one break, while two equal
            // ones are two: "\r\n\r\n" gives c twice.
            if (i + 1 < in.size() && in[i + 1] == other)
                i++;
            out += c;
        } else {
            out += ch;
        }
    }
    return CString(out);
}

// Removes one break at most, so a blank line after it stays. The order matters: the "\r" goes
// first to uncover the "\n" of a pair.
CString TrimLeadingLineBreak(CString text)
{
    if (text.GetLength() > 0 && text[0] == '\r')
        text = text.Mid(1);
    if (text.GetLength() > 0 && text[0] == '\n')
        text = text.Mid(1);
    return text;
}
