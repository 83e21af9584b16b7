/*
 * Checks the exact text, numbers and flags the string helpers return, mostly as literal pairs of
 * input and answer. Larger groups of cases sit in tables walked by a loop, and the rest are single
 * expectations. The length and fabric count helpers also depend on two program settings shared by
 * the whole process, so those tests set them through a scope object that puts fixed values back.
 * The other tests pass everything in as arguments and can run in any order.
 */
#include "foundation/string_helpers.h"

#include "foundation/program_settings.h"
#include "platform/base/date_time.h"

#include <gtest/gtest.h>

namespace {

// Holds both unit settings for one block. The destructor writes metric lengths and non-metric
// counts, not the values found on entry, so nested objects would not restore the outer one's
// settings.
class UnitSettings {
public:
    UnitSettings(int metric, int countsMetric)
    {
        SetMetric(metric);
        SetStitchCountsAreMetric(countsMetric);
    }
    ~UnitSettings()
    {
        SetMetric(1);
        SetStitchCountsAreMetric(0);
    }
};

} // namespace

TEST(StringHelpersTest, FormatNumber)
{
    // The size of the number decides the decimals: two at most below 100 (12.345 gives 12.35), one
    // from 100 (150.25 gives 150.3), none from 1000 (1000.4 gives 1000). Trailing zeros go. 9.995
    // gives 9.99 because the nearest double lies just below the tie.
    const struct {
        double x;
        const char* expected;
    } cases[] = {
        {1234.5, "1235"}, {-1234.5, "-1235"}, {1000.4, "1000"}, {150.0, "150"}, {150.25, "150.3"},
        {100.5, "100.5"}, {999.96, "1000"}, {12.50, "12.5"}, {12.00, "12"}, {20.0, "20"},
        {10.5, "10.5"}, {10.0, "10"}, {12.345, "12.35"}, {2.50, "2.5"}, {3.0, "3"},
        {0.004, "0"}, {1.996, "2"}, {2.196, "2.2"}, {-12.5, "-12.5"}, {0.125, "0.13"},
        {0.0, "0"}, {0.1, "0.1"}, {9.995, "9.99"}, {-0.5, "-0.5"},
        // A negative value that rounds to nothing reads 0, never "-0";
        // one that rounds to a hundredth keeps its sign.
        {-0.004, "0"}, {-0.0, "0"}, {-0.006, "-0.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_STREQ(FormatNumber(c.x), c.expected);
    }
}

TEST(StringHelpersTest, FormatFixedRoundsTiesAwayFromZero)
{
    // 2.5 is exact in binary, so this is a true tie; rounding half to even would give 2.
    EXPECT_STREQ(FormatFixed(2.5, 0), "3");
    EXPECT_STREQ(FormatFixed(-2.5, 0), "-3");
    EXPECT_STREQ(FormatFixed(9.95, 1), "9.9"); // 9.95 lies below the tie
    EXPECT_STREQ(FormatFixed(99.96, 1), "100.0");
    EXPECT_STREQ(FormatFixed(0.25, 1), "0.3");
    // The double nearest 1e300 is not an exact power of ten, so only the leading digits are
    // compared. The length below is 301 digits, the point and two decimals.
    EXPECT_STREQ(FormatFixed(1e300, 0).Left(3), "100");
    EXPECT_EQ(FormatFixed(1e300, 2).GetLength(), 304);
}

TEST(StringHelpersTest, LengthsFollowTheMetricSetting)
{
    {
        // Each block ends before the next begins, so the destructor's reset cannot overwrite the
        // settings of the second block.
        UnitSettings units(1, 0);
        EXPECT_STREQ(FormatLength(1.0), "2.54 cm");
        // The number is already in the current unit and only gains its name, whereas FormatLength
        // takes inches and converts.
        EXPECT_STREQ(FormatWithLengthUnit(3.0), "3 cm");
        EXPECT_DOUBLE_EQ(ParseLength("2.54 cm"), 1.0);
        // 2 inches at 5.5 rows to the inch make 11 rows; 2 x 2.54 = 5.08 is shown as 5.1.
        EXPECT_STREQ(FormatRowsLength(2.0, 5.5), "5.1cm ( 11 rows ) ");
    }
    {
        UnitSettings units(0, 0);
        EXPECT_STREQ(FormatLength(1.5), "1.5 ins");
        EXPECT_STREQ(FormatWithLengthUnit(3.0), "3 ins");
        EXPECT_DOUBLE_EQ(ParseLength("  -1.25in"), -1.25);
        EXPECT_DOUBLE_EQ(ParseLength("ins"), 0.0);
        EXPECT_DOUBLE_EQ(ParseLength("."), 0.0);
        EXPECT_DOUBLE_EQ(ParseLength("+3."), 3.0);
        // Reading stops at the first character that cannot continue a plain decimal, so an
        // exponent is ignored like a unit name.
        EXPECT_DOUBLE_EQ(ParseLength("1e5"), 1.0);
        EXPECT_STREQ(FormatRowsLength(2.0, 5.5), "2.0in ( 11 rows ) ");
    }
}

TEST(StringHelpersTest, FabricCounts)
{
    {
        UnitSettings units(1, 0);
        EXPECT_STREQ(FormatFabricCount(14), "14ct");
    }
    {
        UnitSettings units(1, 1);
        EXPECT_STREQ(FormatFabricCount(2.54), "10ct");
        // Metric counts are per 10 cm: 14 / 2.54 x 10 = 55.118, shown with two decimals.
        EXPECT_STREQ(FormatFabricCount(14), "55.12ct");
    }
}

TEST(StringHelpersTest, ExpandNumberPlaceholders)
{
    EXPECT_STREQ(ExpandNumberPlaceholders("cast on <N> and <N>", 1, 2.25), "cast on 2.3 and 2.3");
    EXPECT_STREQ(ExpandNumberPlaceholders("<N> in", 1, 3.0), "3 in"); // "3.0" loses ".0"
    // The sum is 4.437 and its fraction is dropped, which rounds 3.937 to the nearest whole
    // number.
    EXPECT_STREQ(ExpandNumberPlaceholders("<N> cm", 2, 1.0), "4 cm");  // 10 / 2.54 + 0.5
    EXPECT_STREQ(ExpandNumberPlaceholders("<N>", 3, 5.08), "2");
    EXPECT_STREQ(ExpandNumberPlaceholders("<N>", 3, 2.54 * 1.5), "1.5");
    EXPECT_STREQ(ExpandNumberPlaceholders("none", 1, 1.0), "none");
}

TEST(StringHelpersTest, OrdinalSuffixes)
{
    // 11, 12, 13 and 111 take "th" despite their last digit, while 21 and 103 follow theirs.
    const struct {
        int n;
        const char* suffix;
    } cases[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}, {12, "th"},
                 {13, "th"}, {21, "st"}, {22, "nd"}, {111, "th"}, {0, "th"}, {103, "rd"}};
    for (const auto& c : cases)
        EXPECT_STREQ(GetOrdinalSuffix(c.n), c.suffix) << c.n;
}

TEST(StringHelpersTest, MatchFilePattern)
{
    // Semicolons separate alternatives and case is ignored. An empty alternative matches an empty
    // name, as in "x;;y". "exact;name" matches itself although neither half would.
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.wxs;*.wlc", "DESIGN.WXS", true},
        {"*.wxs;*.wlc", "design.wlc", true},
        {"*.wxs;*.wlc", "design.tpl", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"abc*", "abc", true},
        {"abc", "abcd", false},
        {"abc", "ABC", true},
        {"*.txt", "a.txt.txt", false}, // the first occurrence is taken
        {"*", "", true},
        {"", "", true},
        {"*?", "", false},
        {"*?", "x", true},
        {"a*?", "a", false},
        {"a**", "a", true},
        {"*b*d", "abcd", true},
        {"*x*", "abcd", false},
        {"a?", "a", false},
        {"exact;name", "exact;name", true},
        {";", "", true},
        {"x;;y", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " / " << c.name);
        EXPECT_EQ(MatchFilePattern(c.pattern, c.name) != 0, c.matches);
    }
}

TEST(StringHelpersTest, PathsAndNames)
{
    EXPECT_STREQ(GetFileExtensionLower("C:\\a.b\\Design.WXS"), "wxs");
    EXPECT_STREQ(GetFileExtensionLower("C:\\a\\Design"), "");
    EXPECT_STREQ(GetFileExtensionLower("name."), "");

    // The shortened path has 15 characters, within the limit of 16; middle folders give way before
    // the file name does.
    EXPECT_STREQ(AbbreviatePath("C:\\One\\Two\\Three\\file.wxs", 16), "C:\\...\\file.wxs");
    EXPECT_STREQ(AbbreviatePath("abcdefghij", 8), "abcde...");
    EXPECT_STREQ(AbbreviatePath("C:\\One\\Two\\averyveryverylongname.wxs", 16), "C:\\...\\averyv...");
    // The ampersand is doubled even when nothing is shortened; Windows menus show a doubled one as
    // a single character.
    EXPECT_STREQ(AbbreviatePath("C:\\A&B\\file.wxs", 40), "C:\\A&&B\\file.wxs");
    // The dots are kept whole, so a limit below three is exceeded.
    EXPECT_STREQ(AbbreviatePath("abcdef", 2), "...");

    EXPECT_STREQ(TranslateUnitName("CENTIMETRES"), "cm");
    EXPECT_STREQ(TranslateUnitName("metres"), "m");
    EXPECT_STREQ(TranslateUnitName("Inches"), "in");
    EXPECT_STREQ(TranslateUnitName("feet"), "ft");
    EXPECT_STREQ(TranslateUnitName("Yards"), "yds");
    EXPECT_STREQ(TranslateUnitName("Miles"), "Miles");
}

TEST(StringHelpersTest, CompareNatural)
{
    // Digit runs compare by value, even beyond 64 bits, and leading zeros do not count. Text after
    // a differing or equal number is not a tie-breaker here: "A10b" equals "A10c". Letters compare
    // with case, so "a" follows "B".
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"Row 2", "Row 10", -1}, {"Row 10", "Row 2", 1}, {"A10b", "A10c", 0}, {"abc", "ab", 1},
        {"ab", "abc", -1}, {"abc", "abc", 0}, {"", "", 0}, {"a", "B", 1}, {"007", "7", 0},
        {"99999999999999999999999", "100000000000000000000000", -1}, {"\xe9", "z", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(CompareNatural(c.a, c.b), c.expected);
    }
}

TEST(StringHelpersTest, LineBreaks)
{
    EXPECT_STREQ(NormaliseLineBreaks("a\r\nb\n\rc\rd", ' '), "a b c d");
    EXPECT_STREQ(NormaliseLineBreaks("\r\n\r\nx\n", '|'), "||x|");
    // A pair in either order is one break: "\n\r" is taken first, leaving a single "\n", hence two
    // marks.
    EXPECT_STREQ(NormaliseLineBreaks("\n\r\n", '|'), "||");
    EXPECT_STREQ(TrimLeadingLineBreak("\r\nabc"), "abc");
    EXPECT_STREQ(TrimLeadingLineBreak("\n\nabc"), "\nabc");
    EXPECT_STREQ(TrimLeadingLineBreak("\r\rabc"), "\rabc");
    EXPECT_STREQ(TrimLeadingLineBreak(""), "");
}

TEST(StringHelpersTest, StringSetKeepsFirstOfEqualStrings)
{
    CStringSet set;
    set.Add("aida");
    set.Add("Aida");
    set.Add("Aida");
    set.Add("Linen");
    // Stops the test on a wrong size, so that the reads below stay within the set.
    ASSERT_EQ(set.GetSize(), 3);
    EXPECT_STREQ(set.GetAt(0), "aida");
    EXPECT_STREQ(set.GetAt(1), "Aida");
    EXPECT_STREQ(set.GetAt(2), "Linen");
}

TEST(StringHelpersTest, Dates)
{
    COleDateTime date(1999, 3, 5, 0, 0, 0);
    EXPECT_STREQ(FormatDate(date, TRUE), "5 March 1999");
    EXPECT_STREQ(FormatDate(date, FALSE), "5/3/1999");
    EXPECT_STREQ(FormatDate(COleDateTime(2024, 12, 31, 0, 0, 0), TRUE), "31 December 2024");
    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    // 30 February does not exist, so the date stays invalid and formats as empty text.
    bad.SetDate(2001, 2, 30);
    EXPECT_STREQ(FormatDate(bad, TRUE), "");

    COleDateTime parsed = ParseDate("5/3/1999");
    EXPECT_EQ(parsed.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(parsed.GetDay(), 5);
    EXPECT_EQ(parsed.GetMonth(), 3);
    EXPECT_EQ(parsed.GetYear(), 1999);
    // The day comes first, so the month is 11, and text after the year is ignored.
    EXPECT_EQ(ParseDate("12/11/2020 extra").GetMonth(), 11);
    EXPECT_EQ(ParseDate("5/3").GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(ParseDate("").GetStatus(), COleDateTime::invalid);
    // The day is too large for a 32-bit integer and must be refused, not wrapped into a plausible
    // one.
    EXPECT_EQ(ParseDate("99999999999999/3/1999").GetStatus(), COleDateTime::invalid);
}
