/*
 * Implements the string class over one std::string, treating its text as single bytes and its
 * letters as code page 1252. Null pointers pass through OrEmpty and act as empty text in most
 * operations, while positions and counts for cutting, inserting and deleting are clamped instead
 * of rejected. Formatting goes through one helper that switches the calling thread to the "C"
 * locale and back. GetBuffer and ReleaseBuffer work as a pair: between them the string's length
 * covers the buffer, not the text written into it.
 */
#include "platform/base/cstring.h"

#include "resources/string_table.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

const char* OrEmpty(const char* s) { return s ? s : ""; }

// Clamps a position to 0..length; wide arithmetic so that huge counts from
// callers cannot overflow.
int Clamp(long long value, int length)
{
    return (int)std::clamp<long long>(value, 0, length);
}

bool InSet(char c, const char* chars)
{
    // strchr also finds the terminator of the set, so without the first test a zero byte in the
    // text would belong to every set.
    return c != '\0' && std::strchr(chars, c) != nullptr;
}

// The white space the C locale's isspace knows; other bytes are text.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A "C" locale made once, so that numbers always use a point whatever
// locale the process runs in.
locale_t ClassicLocale()
{
    // Made once and kept for the life of the process. If newlocale fails this is null, and
    // formatting runs in the current locale.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return locale;
}

std::string FormatToString(const char* format, va_list args)
{
    if (!format)
        return {};
    locale_t classic = ClassicLocale();
    // uselocale affects only the calling thread. The previous locale has to be put back before
    // returning, or later number output on this thread would change.
    locale_t previous = classic ? uselocale(classic) : (locale_t)0;

    char small[512];
    va_list copy;
    va_copy(copy, args);
    // vsnprintf returns the full length even when the text was cut, and it uses up its argument
    // list, hence a fresh copy for each pass. 511 characters fit the small buffer; 512 need the
    // second pass. A negative result leaves the text empty.
    int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string result;
    if (length > 0) {
        if ((size_t)length < sizeof small) {
            result.assign(small, (size_t)length);
        } else {
            result.resize((size_t)length);
            va_copy(copy, args);
            // The extra byte is for the terminator, which falls on the string's own closing zero.
            std::vsnprintf(result.data(), (size_t)length + 1, format, copy);
            va_end(copy);
        }
    }
    if (previous)
        uselocale(previous);
    // A %c of 0 ends the text, as the framework's formatting does.
    result.resize(std::strlen(result.c_str()));
    return result;
}

} // namespace

char ToUpper1252(char c)
{
    unsigned char b = (unsigned char)c;
    if (b >= 'a' && b <= 'z')
        return (char)(b - 0x20);
    // Accented letters lie 0x20 apart like the ASCII ones. 0xF7 is the division sign, and 0xFF is
    // left out because its capital is 0x9F, not 0xDF.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return (char)(b - 0x20);
    switch (b) {
    case 0x9A: return (char)0x8A;
    case 0x9C: return (char)0x8C;
    case 0x9E: return (char)0x8E;
    case 0xFF: return (char)0x9F;
    default: return c;
    }
}

char ToLower1252(char c)
{
    unsigned char b = (unsigned char)c;
    if (b >= 'A' && b <= 'Z')
        return (char)(b + 0x20);
    // 0xD7 is the multiplication sign. The range stops before 0xDF, the sharp s, which is already
    // a small letter.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return (char)(b + 0x20);
    switch (b) {
    case 0x8A: return (char)0x9A;
    case 0x8C: return (char)0x9C;
    case 0x8E: return (char)0x9E;
    case 0x9F: return (char)0xFF;
    default: return c;
    }
}

CString::CString(const char* text) : m_text(OrEmpty(text)) {}

CString::CString(const char* text, int length)
{
    // Never reads past the terminator of a shorter text.
    if (text && length > 0)
        m_text.assign(text, strnlen(text, (size_t)length));
}

CString::CString(char c, int repeat)
{
    // A count of zero or less leaves the string empty.
    if (repeat > 0)
        m_text.assign((size_t)repeat, c);
}

CString& CString::operator=(const char* text)
{
    // The text may point into this string.
    m_text = std::string(OrEmpty(text));
    return *this;
}

CString& CString::operator=(char c)
{
    m_text.assign(1, c);
    return *this;
}

char CString::GetAt(int index) const
{
    // An index equal to the length also gives the zero byte, so a loop may read up to the
    // terminator.
    if (index < 0 || index >= GetLength())
        return '\0';
    return m_text[(size_t)index];
}

void CString::SetAt(int index, char c)
{
    if (index >= 0 && index < GetLength())
        m_text[(size_t)index] = c;
}

CString& CString::operator+=(const char* s)
{
    // Copied first, so s may point into this string.
    m_text += std::string(OrEmpty(s));
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.m_text + b.m_text);
}

CString operator+(const CString& a, const char* b)
{
    return CString(a.m_text + OrEmpty(b));
}

CString operator+(const char* a, const CString& b)
{
    return CString(OrEmpty(a) + b.m_text);
}

CString operator+(const CString& a, char b)
{
    return CString(a.m_text + b);
}

CString operator+(char a, const CString& b)
{
    return CString(a + b.m_text);
}

bool operator==(const CString& a, const char* b)
{
    // Null equals the empty string. strcmp stops at the first zero byte, so anything stored behind
    // one does not count.
    return std::strcmp(a.m_text.c_str(), OrEmpty(b)) == 0;
}

int CString::Compare(const char* s) const
{
    int result = std::strcmp(m_text.c_str(), OrEmpty(s));
    // strcmp promises only a sign; this reduces it to -1, 0 or 1.
    return (result > 0) - (result < 0);
}

int CString::CompareNoCase(const char* s) const
{
    // Both sides folded to lower case, then compared as unsigned bytes, as
    // the C run-time's case-blind comparison does.
    const unsigned char* a = (const unsigned char*)m_text.c_str();
    const unsigned char* b = (const unsigned char*)OrEmpty(s);
    for (;; ++a, ++b) {
        // The terminator takes part in the comparison, so "ab" against "abc" compares 0 with 'c'
        // and gives -1. The loop ends at the latest when both texts do.
        unsigned char ca = (unsigned char)ToLower1252((char)*a);
        unsigned char cb = (unsigned char)ToLower1252((char)*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    int length = GetLength();
    int start = Clamp(first, length);
    // The sum is taken in 64 bits, so the largest int as count means "to the end". A negative
    // first moves to 0 without shortening the count: Mid(-2, 3) of "hello" gives "hel".
    int end = Clamp((long long)start + std::max(count, 0), length);
    return CString(m_text.substr((size_t)start, (size_t)(end - start)));
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, (size_t)Clamp(count, GetLength())));
}

CString CString::Right(int count) const
{
    // A count beyond the length gives the whole text, a negative one an empty string.
    int n = Clamp(count, GetLength());
    return CString(m_text.substr(m_text.size() - (size_t)n));
}

CString CString::SpanIncluding(const char* chars) const
{
    const char* set = OrEmpty(chars);
    size_t n = 0;
    while (n < m_text.size() && InSet(m_text[n], set))
        ++n;
    return CString(m_text.substr(0, n));
}

CString CString::SpanExcluding(const char* chars) const
{
    const char* set = OrEmpty(chars);
    size_t n = 0;
    // With an empty or null set nothing stops the run and the whole text is returned;
    // SpanIncluding gives an empty string for the same set.
    while (n < m_text.size() && !InSet(m_text[n], set))
        ++n;
    return CString(m_text.substr(0, n));
}

int CString::Find(char c, int start) const
{
    if (start >= GetLength())
        return -1;
    size_t at = m_text.find(c, (size_t)std::max(start, 0));
    return at == std::string::npos ? -1 : (int)at;
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for one character, a start equal to the length is allowed, so an empty sub
    // is found there: 5 in "hello".
    if (!sub || start > GetLength())
        return -1;
    size_t at = m_text.find(sub, (size_t)std::max(start, 0));
    return at == std::string::npos ? -1 : (int)at;
}

int CString::ReverseFind(char c) const
{
    size_t at = m_text.rfind(c);
    return at == std::string::npos ? -1 : (int)at;
}

int CString::FindOneOf(const char* chars) const
{
    const char* set = OrEmpty(chars);
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (InSet(m_text[i], set))
            return (int)i;
    }
    return -1;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (char& c : m_text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty pattern would match at every position without moving forward, and the loop below
    // would not end.
    if (!from || !*from)
        return 0;
    std::string target(from);
    std::string replacement(OrEmpty(to));
    std::string result;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t at = m_text.find(target, pos);
        if (at == std::string::npos)
            break;
        result.append(m_text, pos, at - pos);
        result += replacement;
        // The search resumes behind the match in the old text, so inserted text is not searched
        // again: replacing "a" by "aa" in "aba" gives "aabaa" and a count of 2.
        pos = at + target.size();
        ++count;
    }
    // Without a match the string keeps its contents and its buffer.
    if (count) {
        result.append(m_text, pos, std::string::npos);
        m_text = std::move(result);
    }
    return count;
}

int CString::Remove(char c)
{
    size_t before = m_text.size();
    m_text.erase(std::remove(m_text.begin(), m_text.end(), c), m_text.end());
    return (int)(before - m_text.size());
}

int CString::Insert(int index, char c)
{
    // A position past the end appends and a negative one inserts at the front. The result is the
    // new length.
    m_text.insert((size_t)Clamp(index, GetLength()), 1, c);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    m_text.insert((size_t)Clamp(index, GetLength()), std::string(OrEmpty(s)));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    int length = GetLength();
    int start = Clamp(index, length);
    // Delete(3, 10) on "hello" is cut down to the range 3..5, leaving "hel" and returning 3.
    int end = Clamp((long long)start + std::max(count, 0), length);
    m_text.erase((size_t)start, (size_t)(end - start));
    return GetLength();
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_text.size() && IsSpace(m_text[n]))
        ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(char c)
{
    size_t n = 0;
    while (n < m_text.size() && m_text[n] == c)
        ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(const char* chars)
{
    const char* set = OrEmpty(chars);
    size_t n = 0;
    while (n < m_text.size() && InSet(m_text[n], set))
        ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_text.size();
    while (n > 0 && IsSpace(m_text[n - 1]))
        --n;
    m_text.resize(n);
    return *this;
}

CString& CString::TrimRight(char c)
{
    size_t n = m_text.size();
    while (n > 0 && m_text[n - 1] == c)
        --n;
    m_text.resize(n);
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    const char* set = OrEmpty(chars);
    size_t n = m_text.size();
    while (n > 0 && InSet(m_text[n - 1], set))
        --n;
    m_text.resize(n);
    return *this;
}

// The right end goes first, so the erase at the left has fewer bytes to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(const char* chars) { return TrimRight(chars).TrimLeft(chars); }

CString& CString::MakeUpper()
{
    for (char& c : m_text)
        c = ToUpper1252(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_text)
        c = ToLower1252(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    // Formatted into a new string first: an argument may be this string.
    m_text = FormatToString(format, args);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The new text is complete before it is appended, so an argument may be this string's own
    // text.
    m_text += FormatToString(format, args);
    va_end(args);
}

char* CString::GetBuffer(int minLength)
{
    // Only grows, padding with zero bytes that count towards GetLength until ReleaseBuffer is
    // called. The pointer holds only until the string is next changed.
    if (minLength > GetLength())
        m_text.resize((size_t)minLength);
    return m_text.data();
}

char* CString::GetBufferSetLength(int length)
{
    // Unlike GetBuffer this also shortens, cutting off text beyond the length asked for.
    m_text.resize((size_t)std::max(length, 0));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first zero byte: after GetBuffer(260) and writing "abc"
    // the length becomes 3. A given length can shorten the string but not extend it past the
    // buffer.
    if (newLength < 0)
        m_text.resize(strnlen(m_text.c_str(), m_text.size()));
    else
        m_text.resize((size_t)std::min(newLength, GetLength()));
}

BOOL CString::LoadString(UINT id)
{
    // An unknown id empties the string and returns FALSE; a resource that is itself empty still
    // returns TRUE.
    const char* text = FindResourceString(id);
    m_text = OrEmpty(text);
    return text != nullptr;
}
