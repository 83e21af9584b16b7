/*
 * Pins down the behaviour of the string class: formatting, extraction, searching, editing,
 * trimming, case rules, comparison, direct buffer access and loading from resources. Most tests
 * compare results with literal text, often from small case tables that include negative, oversized
 * and null arguments. The formatting checks sit in one helper that runs under the default locale
 * and again under one with a decimal comma. Characters above 127 are treated as Windows-1252
 * bytes, so those literals are written as hex escapes.
 */
#include "platform/base/cstring.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

// Runs the test body under a locale whose decimal separator is a comma,
// when the system has one; restores the previous locale afterwards.
class CommaLocale {
public:
    CommaLocale()
    {
        // A null name only asks for the current locale. The text returned may be overwritten by
        // the next setlocale call, so it is copied into a string.
        m_previous = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR"}) {
            // setlocale returns null and changes nothing when a locale is not installed, so the
            // loop goes on to the next name.
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                break;
            }
        }
    }
    ~CommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

// Expects a decimal point in both tests that call it; a comma from the locale would fail the
// comparisons.
void ExpectFormats()
{
    CString s;
    s.Format("%d|%5.2f|%s|%x|%%|%c", -42, 3.14159, "ab", 255, 'z');
    EXPECT_EQ(s, "-42| 3.14|ab|ff|%|z");
    // 0.75 is exact in binary and lies halfway between 0.7 and 0.8; the tie goes to the even
    // digit, 0.8.
    s.Format("%.1f", 0.25 + 0.5);
    EXPECT_EQ(s, "0.8");
    s.AppendFormat("/%03d", 7);
    EXPECT_EQ(s, "0.8/007");
}

} // namespace

TEST(CStringTest, FormatUsesPrintfSemantics)
{
    ExpectFormats();
}

TEST(CStringTest, FormatUsesPointWhateverTheLocale)
{
    CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ExpectFormats();
}

TEST(CStringTest, FormatHasNoLengthLimit)
{
    // The formatted length is 1 + 1000 + 1 + 1 = 1003, too long for a small fixed buffer.
    std::string long_text(1000, 'x');
    CString s;
    s.Format("<%s>%d", long_text.c_str(), 5);
    EXPECT_EQ(s.GetLength(), 1003);
    EXPECT_EQ(s.Right(3), "x>5");
    s.Format("%s", s.GetString()); // an argument may be the string itself
    EXPECT_EQ(s.GetLength(), 1003);
}

TEST(CStringTest, ExtractionClampsOutOfRangeArguments)
{
    const CString s("abcdef");
    struct Case {
        int first, count;
        const char* mid;
    };
    // A negative start is raised to 0 without shortening the count, so -3 and 2 give "ab". With
    // start 1 and the largest int as count, adding the two would overflow; the count has to be
    // held against the five characters left.
    for (const Case& c : std::initializer_list<Case>{
             {0, 3, "abc"}, {2, 2, "cd"}, {4, 10, "ef"}, {-3, 2, "ab"}, {6, 1, ""},
             {10, 1, ""}, {1, -1, ""}, {1, 0x7fffffff, "bcdef"}, {0x7fffffff, 0x7fffffff, ""}}) {
        EXPECT_EQ(s.Mid(c.first, c.count), c.mid) << c.first << "," << c.count;
    }
    EXPECT_EQ(s.Mid(4), "ef");
    EXPECT_EQ(s.Mid(-1), "abcdef");
    EXPECT_EQ(s.Mid(7), "");
    EXPECT_EQ(s.Left(2), "ab");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), "abcdef");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Right(-1), "");
    EXPECT_EQ(s.Right(99), "abcdef");
    // Index 6 is the length of the text; it and a negative index both read as a NUL.
    EXPECT_EQ(s.GetAt(6), '\0');
    EXPECT_EQ(s.GetAt(-1), '\0');
    // Takes the leading run made of the listed characters, so it ends before 'c'. SpanExcluding is
    // the reverse and ends before the first listed character.
    EXPECT_EQ(s.SpanIncluding("abx"), "ab");
    EXPECT_EQ(s.SpanExcluding("dc"), "ab");
}

TEST(CStringTest, FindReturnsMinusOneWhenAbsent)
{
    const CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    // The result counts from the beginning of the text, not from the position where the search
    // starts.
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('.', 4), -1);
    EXPECT_EQ(s.Find('.', 99), -1);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find("b.c", 3), -1);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The earliest match in the text wins, not the first character of the set: 'b' at 2 comes
    // before 'c' at 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    EXPECT_EQ(CString().Find('a'), -1);
}

TEST(CStringTest, EditingOperations)
{
    CString s("one two one");
    EXPECT_EQ(s.Replace("one", "three"), 2);
    EXPECT_EQ(s, "three two three");
    // Empty search text matches nothing, so the string stays as it is.
    EXPECT_EQ(s.Replace("", "x"), 0);
    // A null replacement removes the matches, here two in each "three".
    EXPECT_EQ(s.Replace("e", nullptr), 4);
    EXPECT_EQ(s, "thr two thr");
    EXPECT_EQ(s.Replace('t', 'T'), 3);
    EXPECT_EQ(s.Remove(' '), 2);
    EXPECT_EQ(s, "ThrTwoThr");
    // Delete and Insert return the new length: 9 - 3 = 6.
    EXPECT_EQ(s.Delete(3, 3), 6);
    EXPECT_EQ(s, "ThrThr");
    // Only "hr" is left from index 4, so the count is cut to 2 and "ThrT" remains. The next call
    // raises its start to 0 and leaves "hrT". The inserts then clamp 99 to the end and -1 to the
    // front.
    EXPECT_EQ(s.Delete(4, 100), 4);
    EXPECT_EQ(s.Delete(-5, 1), 3);
    EXPECT_EQ(s.Insert(99, '!'), 4);
    EXPECT_EQ(s.Insert(-1, "<"), 5);
    EXPECT_EQ(s, "<hrT!");
    EXPECT_EQ(s.MakeReverse(), "!Trh<");
}

TEST(CStringTest, Trim)
{
    struct Case {
        const char* text;
        const char* trimmed;
        const char* left;
        const char* right;
    };
    for (const Case& c : std::initializer_list<Case>{
             {" \t a b \r\n", "a b", "a b \r\n", " \t a b"},
             {"   ", "", "", ""},
             {"", "", "", ""},
             {"x", "x", "x", "x"}}) {
        EXPECT_EQ(CString(c.text).Trim(), c.trimmed);
        EXPECT_EQ(CString(c.text).TrimLeft(), c.left);
        EXPECT_EQ(CString(c.text).TrimRight(), c.right);
    }
    EXPECT_EQ(CString("xxaxx").Trim('x'), "a");
    EXPECT_EQ(CString("-+a+-").TrimLeft("+-"), "a+-");
    EXPECT_EQ(CString("-+a+-").TrimRight("+-"), "-+a");
    // The literal is split because 'a' is a hex digit and would otherwise become part of the
    // escape.
    EXPECT_EQ(CString(" \xA0" "a").TrimLeft(), "\xA0" "a"); // no-break space is text
}

TEST(CStringTest, Windows1252CaseRules)
{
    struct Case {
        unsigned char lower, upper;
    };
    // Most pairs lie 0x20 apart, but 0xFF pairs with 0x9F, and 0x9A, 0x9C and 0x9E lie only 0x10
    // above their capitals. One fixed offset would not do.
    for (const Case& c : std::initializer_list<Case>{
             {'a', 'A'}, {'z', 'Z'}, {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE},
             {0xFF, 0x9F}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}}) {
        // Plain char may be signed, so the result goes through unsigned char before it is compared
        // with a value above 127.
        EXPECT_EQ((unsigned char)ToUpper1252((char)c.lower), c.upper) << int(c.lower);
        EXPECT_EQ((unsigned char)ToLower1252((char)c.upper), c.lower) << int(c.upper);
    }
    // 0xF7 and 0xD7 are the division and multiplication signs. They lie 0x20 apart like a pair of
    // letters, so a simple range rule would wrongly turn one into the other.
    for (int unchanged : {0xDF, 0xB5, 0xF7, 0xD7, 0x31, 0x40, 0x5B, 0x80}) {
        EXPECT_EQ((unsigned char)ToUpper1252((char)unchanged), unchanged) << unchanged;
        EXPECT_EQ((unsigned char)ToLower1252((char)unchanged), unchanged) << unchanged;
    }
    CString s("Stra\xDF" "e \xE9t\xE9 \xFF");
    s.MakeUpper();
    EXPECT_EQ(s, "STRA\xDF" "E \xC9T\xC9 \x9F");
    s.MakeLower();
    EXPECT_EQ(s, "stra\xDF" "e \xE9t\xE9 \xFF");
}

TEST(CStringTest, Comparisons)
{
    struct Case {
        const char* a;
        const char* b;
        int exact, noCase;
    };
    // Results are exactly -1, 0 or 1. "_" is 0x5F, between 'A' (0x41) and 'a' (0x61), so folding
    // to upper case would reverse that row. A null pointer compares like empty text.
    for (const Case& c : std::initializer_list<Case>{
             {"abc", "abc", 0, 0},
             {"abc", "ABC", 1, 0},
             {"\xE9t\xE9", "\xC9T\xC9", 1, 0},
             {"ab", "abc", -1, -1},
             {"b", "A", 1, 1},
             {"_", "a", -1, -1},       // both sides fold to lower case
             {"\xE9", "z", 1, 1},      // high bytes sort after ASCII
             {"", nullptr, 0, 0}}) {
        EXPECT_EQ(CString(c.a).Compare(c.b), c.exact) << c.a;
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.noCase) << c.a;
    }
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE(CString("a") != CString("b"));
    EXPECT_TRUE(CString("a") < CString("b"));
}

TEST(CStringTest, Construction)
{
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString("ab", 10), "ab"); // stops at the terminator
    EXPECT_EQ(CString("ab", -1), "");
    EXPECT_EQ(CString('x', 3), "xxx");
    EXPECT_EQ(CString('x', -2), "");
    CString s("ab");
    s = s.GetString() + 1; // assignment from its own bytes
    EXPECT_EQ(s, "b");
    EXPECT_EQ("a" + s + 'c' + CString("d"), "abcd");
}

TEST(CStringTest, BufferAccess)
{
    CString s("abc");
    // Room for ten characters must include the terminator as well, since strcpy writes eleven
    // bytes.
    char* buffer = s.GetBuffer(10);
    std::strcpy(buffer, "0123456789");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "0123456789");

    // Asking for 0 keeps the present text, so index 4 still lies inside the ten characters.
    buffer = s.GetBuffer(0);
    buffer[4] = '\0';
    s.ReleaseBuffer(); // up to the first NUL
    EXPECT_EQ(s, "0123");

    // Here the length is given as a number and cuts the text without a NUL being written by the
    // caller.
    s.GetBuffer(2);
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "01");

    s.GetBuffer(5);
    s.ReleaseBuffer(99); // more than the buffer holds: clamped
    // Only the length is checked, because the test never wrote the characters after "01".
    EXPECT_EQ(s.GetLength(), 5);

    buffer = s.GetBufferSetLength(3);
    std::memcpy(buffer, "xyz", 3);
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "xyz");
}

TEST(CStringTest, LoadString)
{
    CString s("old");
    // A failed load empties the string instead of keeping "old".
    EXPECT_FALSE(s.LoadString(0xFFFF0));
    EXPECT_EQ(s, "");
    EXPECT_TRUE(s.LoadString(2223));
    EXPECT_EQ(s, "Copy");
}

TEST(CStringTest, PairsOfStringsOrderByTheirText)
{
    // Keys made from different objects of the same text are one key, and
    // order follows the text, not where the strings happen to lie.
    std::map<std::pair<CString, CString>, int> first;
    // The second "310" is a new object with equal text, so emplace finds the key and adds nothing.
    for (const char* number : {"310", "321", "310"}) {
        const CString text(number), chart("DMC");
        first.emplace(std::make_pair(text, chart), 0);
    }
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.begin()->first.first, "310");
    // The first strings decide: "a" comes before "b", although the second strings are in the
    // opposite order.
    const std::pair<CString, CString> b(CString("b"), CString("a")), a(CString("a"), CString("z"));
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
}
