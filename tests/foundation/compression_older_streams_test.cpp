// Code streams of the older writer, which put a reset or end code right
// after the expander widened at the compressor's narrower width. At next
// free 1023 and 2047 such a reset also reads as the wide data code 514.

#include "foundation/compression.h"

#include "stream_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <thread>

namespace {

// Builds a code stream by hand, code by code, following the expander's
// width rule, and keeps the bytes the codes stand for. Data codes are single
// bytes, or a dictionary code with its string given by the caller.
class HandCodes {
public:
    void Byte(BYTE b, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Data(b, Bytes{b});
    }

    void Data(int code, const Bytes& string)
    {
        Put(code, m_width);
        bytes.insert(bytes.end(), string.begin(), string.end());
        m_marks.back().bytes = bytes.size();
        if (m_hasPrevious && ++m_nextFree == (1 << m_width) - 1)
            ++m_width;
        m_hasPrevious = true;
    }

    // Bytes whose codes bring next free to the given value.
    void BytesUpTo(int nextFree, unsigned seed)
    {
        while (m_nextFree < nextFree || !m_hasPrevious)
            Byte((BYTE)(seed++ * 37 + 11));
    }

    // narrow: the older writer's form, one bit narrower right after the
    // expander widened.
    void Reset(bool narrow)
    {
        Put(257, ControlWidth(narrow));
        m_nextFree = 258, m_width = 9, m_hasPrevious = false;
    }

    void End(bool narrow) { Put(256, ControlWidth(narrow)); }

    int NextFree() const { return m_nextFree; }
    size_t Codes() const { return m_codes; }

    Bytes Packed() const
    {
        Bytes out = m_words;
        if (m_count > 0) {
            unsigned word = (unsigned)(m_bits << (16 - m_count)) & 0xFFFF;
            out.push_back((BYTE)(word & 0xFF));
            out.push_back((BYTE)(word >> 8));
        }
        return out;
    }

    // The bytes of the codes that lie wholly in the first words.
    Bytes BytesWithin(size_t words) const
    {
        size_t count = 0;
        for (const Mark& m : m_marks)
            if (m.endBit <= words * 16)
                count = m.bytes;
        return Bytes(bytes.begin(), bytes.begin() + (long)count);
    }

    Bytes bytes;

private:
    struct Mark {
        size_t endBit;
        size_t bytes;
    };

    int ControlWidth(bool narrow) const
    {
        const bool justWidened = m_width > 9 && m_nextFree == (1 << (m_width - 1)) - 1;
        return narrow && justWidened ? m_width - 1 : m_width;
    }

    void Put(int code, int width)
    {
        m_bits = (m_bits << width) | (unsigned)code;
        m_count += width;
        m_bitsTotal += (size_t)width;
        while (m_count >= 16) {
            m_count -= 16;
            unsigned word = (unsigned)(m_bits >> m_count) & 0xFFFF;
            m_words.push_back((BYTE)(word & 0xFF));
            m_words.push_back((BYTE)(word >> 8));
        }
        m_bits &= (1ull << m_count) - 1;
        ++m_codes;
        m_marks.push_back({m_bitsTotal, bytes.size()});
    }

    Bytes m_words;
    unsigned long long m_bits = 0;
    int m_count = 0;
    size_t m_bitsTotal = 0;
    size_t m_codes = 0;
    std::vector<Mark> m_marks;
    int m_nextFree = 258, m_width = 9;
    bool m_hasPrevious = false;
};

Bytes ExpandOlder(const Bytes& packed, BOOL* result, long long* codesRead = nullptr)
{
    CStream* source = MemoryStreamOf(packed);
    CStream* out = OpenStream(nullptr, 65, FALSE);
    *result = LzwExpand(source, out, codesRead);
    Bytes bytes = ContentOf(out);
    CloseStream(source);
    CloseStream(out);
    return bytes;
}

// Several narrow resets at 1023 and 2047 with bytes between them.
HandCodes OlderStreamWithResets(int count)
{
    HandCodes codes;
    for (int i = 0; i < count; ++i) {
        codes.BytesUpTo(i % 2 ? 2047 : 1023, (unsigned)i);
        codes.Reset(true);
    }
    codes.Byte('z', 3);
    return codes;
}

} // namespace

TEST(LzwOlderStreamsTest, NarrowResetsWhereTheWideCodeIsAlsoValidExpandBack)
{
    struct Case {
        const char* name;
        HandCodes codes;
    };
    std::vector<Case> cases;
    for (int nextFree : {1023, 2047}) {
        HandCodes codes;
        codes.BytesUpTo(nextFree, 1);
        codes.Reset(true);
        codes.Byte('q', 40);
        codes.End(false);
        cases.push_back({nextFree == 1023 ? "at 1023" : "at 2047", codes});
    }
    {
        // The wide reading runs into the end of the input.
        HandCodes codes;
        codes.BytesUpTo(1023, 2);
        codes.Reset(true);
        codes.Byte('q');
        codes.End(false);
        cases.push_back({"just before the end", codes});
    }
    {
        // Read wide, the reset and the bytes 0x20 0x10 give 514 and the end
        // code, with data still after it.
        HandCodes codes;
        codes.BytesUpTo(1023, 6);
        codes.Reset(true);
        codes.Byte(0x20);
        codes.Byte(0x10);
        codes.BytesUpTo(300, 7);
        codes.End(false);
        cases.push_back({"wide reading meets an end code", codes});
    }
    {
        // Zero bytes read as zero codes both ways: the wide reading stays
        // sound for about 180 codes before it fails.
        HandCodes codes;
        codes.BytesUpTo(1023, 3);
        codes.Reset(true);
        codes.Byte(0, 220);
        codes.BytesUpTo(600, 4);
        codes.End(false);
        cases.push_back({"wide reading fails late", codes});
    }
    {
        HandCodes codes = OlderStreamWithResets(7);
        codes.BytesUpTo(1023, 5);
        codes.End(true);
        cases.push_back({"seven in a row, then a narrow end", codes});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BOOL ok = FALSE;
        Bytes out = ExpandOlder(c.codes.Packed(), &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(out.size(), c.codes.bytes.size());
        EXPECT_TRUE(out == c.codes.bytes);
    }
}

TEST(LzwOlderStreamsTest, TheWideCodeIsKeptWhereItIsMeant)
{
    // Today's writer at next free 1023: the data code 514, which is also a
    // narrow reset and a zero bit. Every entry so far stands for "AA".
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged after it" : "whole");
        HandCodes codes;
        codes.Byte('A', 766);
        ASSERT_EQ(codes.NextFree(), 1023);
        codes.Data(514, {'A', 'A'});
        codes.Byte('B', 20);
        if (damaged)
            codes.Data(2000, {}); // beyond next free
        else
            codes.End(false);
        BOOL ok = !damaged;
        Bytes out = ExpandOlder(codes.Packed(), &ok);
        EXPECT_EQ(ok, !damaged);
        // When both readings fail, the one that got further is kept.
        EXPECT_TRUE(out == codes.bytes) << out.size() << " bytes of " << codes.bytes.size();
    }
}

TEST(LzwOlderStreamsTest, DamagedOlderStreamsExpandPastTheirNarrowResets)
{
    HandCodes codes = OlderStreamWithResets(5);
    codes.Byte('y', 30);
    const Bytes packed = codes.Packed();
    // Cut far behind the last reset, and a few codes after it, where the
    // wide reading fails before the narrow one reaches the cut.
    for (size_t cut : {packed.size() / 2, packed.size() - 30}) {
        SCOPED_TRACE(cut);
        Bytes part(packed.begin(), packed.begin() + (long)cut);
        BOOL ok = TRUE;
        Bytes out = ExpandOlder(part, &ok);
        EXPECT_FALSE(ok);
        Bytes expected = codes.BytesWithin(cut / 2);
        ASSERT_GT(expected.size(), 1000u);
        EXPECT_TRUE(out == expected) << out.size() << " bytes, expected " << expected.size();
    }
}

TEST(LzwOlderStreamsTest, ManyAmbiguousPointsCostLittleExtraWork)
{
    for (bool older : {true, false}) {
        SCOPED_TRACE(older ? "narrow resets" : "wide codes");
        HandCodes codes;
        for (int i = 0; i < 200; ++i) {
            if (older) {
                codes.BytesUpTo(1023, (unsigned)i);
                codes.Reset(true);
            } else {
                codes.Byte('A', 766);
                codes.Data(514, {'A', 'A'});
                codes.Reset(false);
            }
            // Zero bytes read as zero codes both ways: a wide reading of the
            // narrow reset stays sound for about 180 codes.
            codes.Byte(0, 220);
            codes.Reset(false);
        }
        codes.End(false);
        BOOL ok = FALSE;
        long long codesRead = 0;
        Bytes out = ExpandOlder(codes.Packed(), &ok, &codesRead);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(out == codes.bytes);
        // A reading given up costs a bounded stretch; one that holds costs
        // nothing.
        if (older)
            EXPECT_LT(codesRead, (long long)codes.Codes() * 3 / 2);
        else
            EXPECT_EQ(codesRead, (long long)codes.Codes());
    }
}

namespace {

// Codes chosen by a test, each with the string the dictionary's rules give
// it: a single byte, an entry defined before, or the entry being defined
// (the previous string and its own first byte).
class ChosenCodes {
public:
    void Emit(int code)
    {
        const int nextFree = codes.NextFree();
        Bytes string;
        if (code < 256)
            string = {(BYTE)code};
        else if (code < nextFree)
            string = m_table.at(code);
        else {
            string = m_previous;
            string.push_back(m_previous.front());
        }
        if (m_hasPrevious) {
            Bytes entry = m_previous;
            entry.push_back(string.front());
            m_table[nextFree] = entry;
        }
        codes.Data(code, string);
        m_previous = string;
        m_hasPrevious = true;
    }

    void Reset()
    {
        codes.Reset(false);
        m_table.clear();
        m_hasPrevious = false;
    }

    size_t LengthOf(int code) const { return code < 256 ? 1 : m_table.at(code).size(); }

    HandCodes codes;

private:
    std::map<int, Bytes> m_table;
    Bytes m_previous;
    bool m_hasPrevious = false;
};

} // namespace

TEST(LzwOlderStreamsTest, StringsFromFarBackExpandAfterTheOutputHasGrownPastThem)
{
    // Entries made early and used again after many kilobytes of output,
    // long strings (up to 511 bytes) of mixed bytes, the entry being defined
    // right where the width grows at 511, 1023 and 2047, and resets between:
    // a short dictionary first, so that the strings of the next one lie well
    // inside the output when it has grown past them.
    std::mt19937 random(41);
    ChosenCodes chosen;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 300; ++i)
            chosen.Emit((int)(random() % 256));
        // A chain of the entry being defined: strings growing a byte a time.
        for (int i = 0; i < 200; ++i)
            chosen.Emit(chosen.codes.NextFree());
        while (round > 0 && chosen.codes.NextFree() < 2100) {
            const int nextFree = chosen.codes.NextFree();
            if (nextFree == 511 || nextFree == 1023 || nextFree == 2047) {
                chosen.Emit(nextFree);
                continue;
            }
            // A recent entry (these grow long), one from anywhere in the
            // dictionary, or a byte.
            const unsigned pick = random() % 10;
            int code = pick < 7 ? nextFree - 1 - (int)(random() % 64) : 258 + (int)(random() % (unsigned)(nextFree - 258));
            if (chosen.LengthOf(code) > 511 || pick == 9)
                code = (int)(random() % 256);
            chosen.Emit(code);
        }
        chosen.Reset();
    }
    chosen.codes.Byte('z');
    chosen.codes.End(false);
    ASSERT_GT(chosen.codes.bytes.size(), 200000u);

    // On a thread of its own, so that the expander starts with the memory it
    // takes for a file of its own, as when a program starts.
    BOOL ok = FALSE;
    Bytes out;
    std::thread([&] { out = ExpandOlder(chosen.codes.Packed(), &ok); }).join();
    EXPECT_TRUE(ok);
    ASSERT_EQ(out.size(), chosen.codes.bytes.size());
    EXPECT_TRUE(out == chosen.codes.bytes);
}
