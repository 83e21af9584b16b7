#include "foundation/compression.h"

#include "stream_test_support.h"
#include "support/counting_sink.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <algorithm>
#include <random>
#include <string>

namespace {

// An independent, plain model of the dictionary coder's rules: the codes it
// writes with their widths and the next free code at each of them. With
// narrowControlCodes the end and reset codes are written at the compressor's
// own width, as older writers did.
struct ModelCode {
    int code;
    int width;
    int nextFree;
};

class Model {
public:
    Model(int level, bool narrowControlCodes)
        : m_limit(level == 2 ? 2048 : level == 1 ? 1024 : 514), m_narrow(narrowControlCodes)
    {
    }

    void Feed(BYTE b)
    {
        if (m_w < 0) {
            m_w = b, m_wLength = 1;
            return;
        }
        auto found = m_dictionary.find(Key(m_w, b));
        if (found != m_dictionary.end()) {
            m_w = found->second, ++m_wLength;
            return;
        }
        codes.push_back({m_w, m_width, m_nextFree});
        m_bits += m_width;
        if (m_wLength + 1 + m_store > 16384 || m_nextFree >= m_limit) {
            Control(257);
            m_dictionary.clear();
            m_nextFree = 258, m_width = 9, m_store = 0;
        } else {
            m_dictionary[Key(m_w, b)] = m_nextFree++;
            m_store += m_wLength;
            if (m_nextFree == (1 << m_width))
                ++m_width;
        }
        m_w = b, m_wLength = 1;
    }

    void Finish()
    {
        if (m_w >= 0)
            codes.push_back({m_w, m_width, m_nextFree});
        Control(256);
    }

    int NextFree() const { return m_nextFree; }

    // The size of the code stream if the input ended here.
    size_t PackedSizeIfEnded() const
    {
        long bits = m_bits + (m_w >= 0 ? m_width : 0) + ControlWidth();
        return (size_t)((bits + 15) / 16 * 2);
    }

    std::vector<ModelCode> codes;

private:
    static unsigned Key(int w, BYTE b) { return ((unsigned)w << 8) | b; }
    int ControlWidth() const { return (!m_narrow && m_nextFree == (1 << m_width) - 1) ? m_width + 1 : m_width; }
    void Control(int code)
    {
        codes.push_back({code, ControlWidth(), m_nextFree});
        m_bits += ControlWidth();
    }

    int m_limit;
    bool m_narrow;
    std::unordered_map<unsigned, int> m_dictionary;
    int m_nextFree = 258, m_width = 9, m_store = 0;
    int m_w = -1, m_wLength = 0;
    long m_bits = 0;
};

std::vector<ModelCode> ModelCompress(const Bytes& input, int level, bool narrowControlCodes = false)
{
    Model model(level, narrowControlCodes);
    for (BYTE b : input)
        model.Feed(b);
    model.Finish();
    return model.codes;
}

Bytes PackCodes(const std::vector<ModelCode>& codes)
{
    Bytes out;
    unsigned long long bits = 0;
    int count = 0;
    auto word = [&](unsigned value) {
        out.push_back((BYTE)(value & 0xFF));
        out.push_back((BYTE)(value >> 8));
    };
    for (const ModelCode& c : codes) {
        bits = (bits << c.width) | (unsigned)c.code;
        count += c.width;
        while (count >= 16) {
            count -= 16;
            word((unsigned)(bits >> count) & 0xFFFF);
        }
    }
    if (count > 0)
        word((unsigned)(bits << (16 - count)) & 0xFFFF);
    return out;
}

Bytes Compress(const Bytes& input, int level)
{
    CStream* source = MemoryStreamOf(input);
    CStream* packed = OpenStream(nullptr, 65, FALSE);
    EXPECT_TRUE(LzwCompress(source, packed, level));
    Bytes out = ContentOf(packed);
    CloseStream(source);
    CloseStream(packed);
    return out;
}

Bytes Expand(const Bytes& packed, BOOL* result = nullptr)
{
    CStream* source = MemoryStreamOf(packed);
    CStream* out = OpenStream(nullptr, 65, FALSE);
    BOOL ok = LzwExpand(source, out);
    if (result)
        *result = ok;
    Bytes bytes = ContentOf(out);
    CloseStream(source);
    CloseStream(out);
    return bytes;
}

Bytes RandomBytes(size_t count, unsigned seed, int range = 256)
{
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (BYTE& b : bytes)
        b = (BYTE)(random() % range);
    return bytes;
}

// Something like a saved design: chunk headers, runs of cell colours,
// counted names and a little noise.
Bytes DesignLikeBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes;
    while (bytes.size() < count) {
        switch (random() % 4) {
        case 0: {
            int tag = 321 + (int)(random() % 40);
            for (int v : {tag & 0xFF, tag >> 8, 0, 0, (int)(random() % 200), 0, 0, 0})
                bytes.push_back((BYTE)v);
            break;
        }
        case 1:
            bytes.insert(bytes.end(), 4 * (1 + random() % 60), (BYTE)(random() % 12));
            break;
        case 2:
            for (char c : std::string("DMC 310 Black"))
                bytes.push_back((BYTE)c);
            break;
        default:
            for (int i = 0; i < 16; ++i)
                bytes.push_back((BYTE)(random() % 256));
        }
    }
    bytes.resize(count);
    return bytes;
}

// Where the last end or reset code of the model stands.
const ModelCode& LastCode(const std::vector<ModelCode>& codes, int code)
{
    for (size_t i = codes.size(); i-- > 0;)
        if (codes[i].code == code)
            return codes[i];
    static ModelCode none{-1, 0, 0};
    return none;
}

// A prefix of random bytes whose end code falls at the given next free code
// with no reset before it.
Bytes InputEndingAt(int nextFree, int level)
{
    Bytes random = RandomBytes(8000, 7);
    Model model(level, false);
    for (size_t length = 1; length <= random.size(); ++length) {
        model.Feed(random[length - 1]);
        if (!model.codes.empty() && model.codes.back().code == 257)
            break;
        if (model.NextFree() == nextFree)
            return Bytes(random.begin(), random.begin() + length);
    }
    ADD_FAILURE() << "no input ends at " << nextFree;
    return {};
}

// Random bytes, then a long run that fills the string store: the first
// reset falls at the given next free code.
Bytes InputResettingAt(int nextFree, int level)
{
    Bytes random = RandomBytes(6000, 11);
    auto build = [&](size_t length) {
        Bytes input(random.begin(), random.begin() + length);
        input.insert(input.end(), 40000, 0xAA);
        Bytes tail = RandomBytes(500, 13);
        input.insert(input.end(), tail.begin(), tail.end());
        return input;
    };
    auto firstReset = [&](const Bytes& input) {
        for (const ModelCode& c : ModelCompress(input, level))
            if (c.code == 257)
                return c.nextFree;
        return 0;
    };
    // The first reset comes later the longer the prefix: step until it
    // passes the target, then look at every length near there.
    size_t length = 0;
    while (length + 16 <= random.size() && firstReset(build(length + 16)) < nextFree)
        length += 16;
    for (size_t near = length; near < length + 64 && near <= random.size(); ++near) {
        Bytes input = build(near);
        if (firstReset(input) == nextFree)
            return input;
    }
    ADD_FAILURE() << "no input resets at " << nextFree;
    return {};
}

} // namespace

TEST(LzwTest, WorkedExamples)
{
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Compress({'a', 'b', 'c'}, level), (Bytes{0x98, 0x30, 0x70, 0x8C, 0x00, 0x00}));
        EXPECT_EQ(Compress({}, level), (Bytes{0x00, 0x80}));
        EXPECT_EQ(Compress({0x41}, level), PackCodes({{0x41, 9, 258}, {256, 9, 258}}));
        EXPECT_EQ(Compress({0x41}, level).size(), 4u);
    }
    BOOL ok = FALSE;
    EXPECT_EQ(Expand({0x00, 0x80}, &ok), Bytes{});
    EXPECT_TRUE(ok);
    EXPECT_EQ(Expand({0x98, 0x30, 0x70, 0x8C, 0x00, 0x00}, &ok), (Bytes{'a', 'b', 'c'}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::string(kCompressedFileSignature, kCompressedFileSignature + 16),
              std::string("\x9D\x65\x5D\x3E\xAB\x0E\x28\xD3\xE7\xBC\x8A\x34\x0D\xA2\xE9\x7D", 16));
}

TEST(LzwTest, RoundTripsAtEveryLevelAndMatchesTheModel)
{
    struct Case {
        const char* name;
        Bytes input;
    };
    std::vector<Case> cases = {
        {"run of 20000", Bytes(20000, 0x33)},
        {"random", RandomBytes(60000, 1)},
        {"few symbols", RandomBytes(60000, 2, 4)},
        {"design-like", DesignLikeBytes(200000, 3)},
        {"two bytes", {1, 1}},
    };
    for (const Case& c : cases) {
        for (int level : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << " level " << level);
            Bytes packed = Compress(c.input, level);
            EXPECT_EQ(packed, PackCodes(ModelCompress(c.input, level)));
            BOOL ok = FALSE;
            EXPECT_EQ(Expand(packed, &ok), c.input);
            EXPECT_TRUE(ok);
        }
    }
    // The run resets through the full string store before code 514, and
    // level 2 reaches 12-bit codes.
    std::vector<ModelCode> run = ModelCompress(Bytes(20000, 0x33), 0);
    EXPECT_LT(LastCode(run, 257).nextFree, 514);
    std::vector<ModelCode> random = ModelCompress(RandomBytes(60000, 1), 2);
    EXPECT_EQ(std::max_element(random.begin(), random.end(), [](auto& a, auto& b) { return a.width < b.width; })->width, 12);
}

TEST(LzwTest, EndAndResetCodesAtAWidthChangeExpandBack)
{
    struct Case {
        int nextFree;
        int level;
        bool reset;
    };
    for (Case c : {Case{511, 0, false}, Case{1023, 1, false}, Case{2047, 2, false}, Case{511, 0, true},
                   Case{1023, 1, true}, Case{2047, 2, true}}) {
        SCOPED_TRACE(testing::Message() << (c.reset ? "reset at " : "end at ") << c.nextFree);
        Bytes input = c.reset ? InputResettingAt(c.nextFree, c.level) : InputEndingAt(c.nextFree, c.level);
        ASSERT_FALSE(input.empty());
        Bytes packed = Compress(input, c.level);
        EXPECT_EQ(packed, PackCodes(ModelCompress(input, c.level)));
        BOOL ok = FALSE;
        EXPECT_EQ(Expand(packed, &ok), input);
        EXPECT_TRUE(ok);

        // Older files hold these codes one bit narrower. A narrow reset at
        // 1023 or 2047 also reads as the wide code 514: that reading fails
        // soon after and the narrow one is taken instead.
        Bytes narrow = PackCodes(ModelCompress(input, c.level, true));
        EXPECT_NE(narrow, packed);
        EXPECT_EQ(Expand(narrow, &ok), input);
        EXPECT_TRUE(ok);
    }
}

TEST(LzwTest, CodeStreamFillingWholeBlocksKeepsItsLastCode)
{
    Bytes random = RandomBytes(20000, 5);
    Model model(2, false);
    std::vector<size_t> sizes;
    for (size_t length = 1; length <= random.size(); ++length) {
        model.Feed(random[length - 1]);
        size_t size = model.PackedSizeIfEnded();
        if (size % 1024 != 0 || (!sizes.empty() && sizes.back() == size))
            continue;
        sizes.push_back(size);
        SCOPED_TRACE(size);
        Bytes input(random.begin(), random.begin() + length);
        Bytes packed = Compress(input, 2);
        ASSERT_EQ(packed.size(), size);
        BOOL ok = FALSE;
        EXPECT_EQ(Expand(packed, &ok), input);
        EXPECT_TRUE(ok);
    }
    EXPECT_GE(sizes.size(), 8u); // 1024 up to 8192 and beyond
}

TEST(LzwTest, DamagedCodeStreamsExpandAsFarAsSound)
{
    Bytes input = DesignLikeBytes(30000, 9);
    Bytes packed = Compress(input, 1);
    BOOL ok = TRUE;

    Bytes cut(packed.begin(), packed.begin() + packed.size() / 2);
    Bytes partial = Expand(cut, &ok);
    EXPECT_FALSE(ok);
    ASSERT_LE(partial.size(), input.size());
    EXPECT_GT(partial.size(), input.size() / 4);
    EXPECT_TRUE(std::equal(partial.begin(), partial.end(), input.begin()));

    // A code beyond the next free one stops the expansion: 0x61 then 300.
    Bytes bad = PackCodes({{0x61, 9, 0}, {300, 9, 0}});
    EXPECT_EQ(Expand(bad, &ok), Bytes{0x61});
    EXPECT_FALSE(ok);
    // The code being defined, with nothing before it.
    EXPECT_EQ(Expand(PackCodes({{258, 9, 0}}), &ok), Bytes{});
    EXPECT_FALSE(ok);
    EXPECT_EQ(Expand({}, &ok), Bytes{});
    EXPECT_FALSE(ok);
    EXPECT_EQ(Expand({0x12}, &ok), Bytes{});
    EXPECT_FALSE(ok);

    // Noise never crashes and never expands to more than its codes can
    // hold: each code takes at least 9 bits and stands for at most 512
    // bytes.
    for (unsigned seed = 0; seed < 200; ++seed) {
        Bytes noise = RandomBytes(64 + seed * 7, 100 + seed);
        EXPECT_LE(Expand(noise, &ok).size(), noise.size() * 8 / 9 * 512) << seed;
    }
}

namespace {

// Keeps what it is given, and stops the expansion after a number of blocks.
class CollectingSink : public CExpandSink {
public:
    explicit CollectingSink(int blocks = -1) : m_blocksLeft(blocks) {}
    BOOL Take(const BYTE* data, int count) override
    {
        bytes.insert(bytes.end(), data, data + count);
        ++blocks;
        return m_blocksLeft < 0 || --m_blocksLeft > 0;
    }
    Bytes bytes;
    int blocks = 0;

private:
    int m_blocksLeft;
};

// 'a', then every code the one being defined: strings of 'a' one longer
// each time, 1 up to 500 bytes, which need a string store of about 125 KB.
Bytes GrowingRunCodes()
{
    std::vector<ModelCode> codes = {{'a', 9, 258}};
    for (int code = 258; code < 258 + 499; ++code)
        codes.push_back({code, code < 511 ? 9 : 10, code});
    codes.push_back({256, 10, 757});
    return PackCodes(codes);
}

} // namespace

TEST(LzwTest, ExpandsIntoASinkAsIntoAStreamAndStopsWhenTheSinkHasEnough)
{
    struct Case {
        const char* name;
        Bytes packed;
        size_t expandedSize;
    };
    const Bytes design = DesignLikeBytes(100000, 21);
    const Case cases[] = {
        {"design-like", Compress(design, 2), design.size()},
        {"narrow codes of older writers", PackCodes(ModelCompress(InputResettingAt(1023, 1), 1, true)),
         InputResettingAt(1023, 1).size()},
        {"strings up to 500 bytes", GrowingRunCodes(), 500 * 501 / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BOOL streamed = FALSE;
        const Bytes expected = Expand(c.packed, &streamed);
        EXPECT_TRUE(streamed);
        ASSERT_EQ(expected.size(), c.expandedSize);

        CStream* source = MemoryStreamOf(c.packed);
        CollectingSink whole;
        EXPECT_TRUE(LzwExpand(source, &whole));
        EXPECT_EQ(whole.bytes, expected);
        EXPECT_GT(whole.blocks, 1);

        RewindStream(source);
        CollectingSink first(1);
        EXPECT_FALSE(LzwExpand(source, &first));
        EXPECT_EQ(first.blocks, 1);
        ASSERT_LT(first.bytes.size(), expected.size());
        EXPECT_TRUE(std::equal(first.bytes.begin(), first.bytes.end(), expected.begin()));
        CloseStream(source);
    }
    EXPECT_EQ(Expand(GrowingRunCodes()), Bytes(500 * 501 / 2, 'a'));
}

namespace {

// Looks at a few bytes, then lets a run pass unseen, over and over (the
// runs' lengths from a seed, so that they start and end inside strings);
// keeps every byte it looks at with its place, and stops after a number of
// them when asked to.
class GlancingSink : public CSkippingSink {
public:
    explicit GlancingSink(unsigned seed, long long stopAfter = -1) : m_seed(seed), m_stopAfter(stopAfter)
    {
        Restart();
    }

    BOOL Take(const BYTE* data, int count) override
    {
        for (int i = 0; i < count; ++i) {
            if (m_lookLeft == 0) {
                // A byte it would have let pass: dropped.
                ++position;
                if (--m_skipLeft == 0)
                    StartLook();
                continue;
            }
            seen.emplace_back(position++, data[i]);
            if (--m_lookLeft == 0)
                NextRun();
            if ((long long)seen.size() == m_stopAfter)
                return FALSE;
        }
        return TRUE;
    }

    long long Skippable() override { return m_lookLeft == 0 ? m_skipLeft : 0; }

    void Skip(long long count) override
    {
        EXPECT_LE(count, Skippable());
        m_skipLeft -= count;
        position += count;
        if (m_skipLeft == 0)
            StartLook();
    }

    void Restart() override
    {
        m_random.seed(m_seed);
        seen.clear();
        position = 0;
        m_skipLeft = 0;
        StartLook();
    }

    std::vector<std::pair<long long, BYTE>> seen;
    long long position = 0;

private:
    void StartLook() { m_lookLeft = 1 + (int)(m_random() % 9); }

    void NextRun()
    {
        m_skipLeft = m_random() % 3 == 0 ? 0 : (long long)(m_random() % 2000);
        if (m_skipLeft == 0)
            StartLook();
    }

    unsigned m_seed;
    long long m_stopAfter;
    std::mt19937 m_random;
    int m_lookLeft = 0;
    long long m_skipLeft = 0;
};

} // namespace

// Skimming passes over most bytes without building them; the bytes it does
// give are those of the whole expansion at the same places. Streams that
// are not plain (narrow codes of older writers, damage, a dictionary that
// fills) are left to the whole expansion.
TEST(LzwTest, SkimmingGivesTheBytesTheSinkLooksAtWhereTheWholeExpansionHasThem)
{
    struct Case {
        const char* name;
        Bytes packed;
        bool plain;
    };
    const Bytes design = DesignLikeBytes(100000, 23);
    Bytes cut = Compress(design, 1);
    cut.resize(cut.size() / 2);
    const Case cases[] = {
        {"design-like, level 0", Compress(design, 0), true},
        {"design-like, level 1", Compress(design, 1), true},
        {"design-like, level 2", Compress(design, 2), true},
        {"random bytes", Compress(RandomBytes(30000, 5), 2), true},
        {"reset at a width change", Compress(InputResettingAt(1023, 1), 1), true},
        {"strings up to 500 bytes", GrowingRunCodes(), true},
        {"one literal", PackCodes({{0x61, 9, 0}, {256, 9, 0}}), true},
        {"narrow codes of older writers", PackCodes(ModelCompress(InputResettingAt(1023, 1), 1, true)), false},
        {"cut in half", cut, false},
        {"a code beyond the next free one", PackCodes({{0x61, 9, 0}, {300, 9, 0}}), false},
        {"the code being defined first", PackCodes({{258, 9, 0}}), false},
        {"no end code", PackCodes({{0x61, 9, 0}, {0x62, 9, 0}}), false},
        {"a string too long for the dictionary",
         [] {
             std::vector<ModelCode> codes = {{'a', 9, 258}};
             for (int code = 258; code < 258 + 520; ++code)
                 codes.push_back({code, code < 511 ? 9 : 10, code});
             return PackCodes(codes);
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStream* source = MemoryStreamOf(c.packed);
        CollectingSink whole;
        LzwExpand(source, &whole);
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(seed);
            RewindStream(source);
            GlancingSink glancing(seed);
            EXPECT_EQ(LzwSkim(source, &glancing) != FALSE, c.plain);
            if (!c.plain)
                continue;
            EXPECT_EQ(glancing.position, (long long)whole.bytes.size());
            EXPECT_GT(glancing.seen.size(), 0u);
            for (const auto& [at, byte] : glancing.seen) {
                ASSERT_LT(at, (long long)whole.bytes.size());
                ASSERT_EQ(byte, whole.bytes[(size_t)at]) << "at " << at;
            }
        }
        // A sink that has enough stops the skimming, before any trouble
        // further on is met.
        RewindStream(source);
        GlancingSink stopping(4, 3);
        if (LzwSkim(source, &stopping)) {
            EXPECT_EQ(stopping.seen.size(), std::min<size_t>(3, whole.bytes.size()));
            for (const auto& [at, byte] : stopping.seen)
                EXPECT_EQ(byte, whole.bytes.at((size_t)at));
        } else {
            EXPECT_FALSE(c.plain);
        }
        CloseStream(source);
    }
}

TEST(LzwTest, ExpansionsOneAfterAnotherOrOneInsideAnotherKeepTheirOwnDictionaries)
{
    // A long-string stream leaves a large store and a damaged one a half
    // built dictionary; what follows expands as if nothing came before.
    BOOL ok = FALSE;
    EXPECT_EQ(Expand(GrowingRunCodes(), &ok).size(), 500u * 501 / 2);
    EXPECT_EQ(Expand(PackCodes({{0x61, 9, 0}, {258, 9, 0}, {259, 9, 0}, {300, 9, 0}}), &ok),
              (Bytes{'a', 'a', 'a', 'a', 'a', 'a'}));
    EXPECT_FALSE(ok);
    EXPECT_EQ(Expand({0x98, 0x30, 0x70, 0x8C, 0x00, 0x00}, &ok), (Bytes{'a', 'b', 'c'}));
    EXPECT_TRUE(ok);

    // A sink that expands another stream while it takes its first block.
    class NestingSink : public CExpandSink {
    public:
        BOOL Take(const BYTE* data, int count) override
        {
            if (inner.empty())
                inner = Expand({0x98, 0x30, 0x70, 0x8C, 0x00, 0x00});
            bytes.insert(bytes.end(), data, data + count);
            return TRUE;
        }
        Bytes bytes, inner;
    };
    const Bytes design = DesignLikeBytes(60000, 22);
    CStream* source = MemoryStreamOf(Compress(design, 1));
    NestingSink sink;
    EXPECT_TRUE(LzwExpand(source, &sink));
    CloseStream(source);
    EXPECT_EQ(sink.inner, (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(sink.bytes, design);
}

TEST(PackBitsTest, WorkedExamples)
{
    struct Case {
        const char* name;
        Bytes input;
        Bytes packedStart;
        size_t packedSize;
    };
    Bytes distinct(200);
    for (int i = 0; i < 200; ++i)
        distinct[i] = (BYTE)i;
    std::vector<Case> cases = {
        {"130 equal", Bytes(130, 9), {0x81, 9, 0xFF, 9}, 4},
        {"200 distinct", distinct, {126, 0, 1}, 2 + 127 + 73},
        {"single", {5}, {0, 5}, 2},
        {"empty", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes packed(2 * c.input.size() + 2);
        int length = PackBitsEncode(c.input.data(), packed.data(), (int)c.input.size());
        ASSERT_EQ((size_t)length, c.packedSize);
        EXPECT_TRUE(std::equal(c.packedStart.begin(), c.packedStart.end(), packed.begin()));
        Bytes out(c.input.size());
        int produced = -1;
        EXPECT_EQ(PackBitsDecode(packed.data(), out.data(), (int)out.size(), length, &produced), length);
        EXPECT_EQ(produced, (int)c.input.size());
        EXPECT_EQ(out, c.input);
    }
    Bytes packed(400);
    PackBitsEncode(distinct.data(), packed.data(), 200);
    EXPECT_EQ(packed[128], 72);
}

TEST(PackBitsTest, MixedDataRoundTripsAndDamageStopsEarly)
{
    Bytes input = DesignLikeBytes(5000, 21);
    Bytes packed(2 * input.size());
    int length = PackBitsEncode(input.data(), packed.data(), (int)input.size());
    Bytes out(input.size());
    EXPECT_EQ(PackBitsDecode(packed.data(), out.data(), (int)out.size(), length), length);
    EXPECT_EQ(out, input);

    // A literal header promising more bytes than there are.
    Bytes damaged = {1, 'a', 'b', 4, 'c', 'd'};
    Bytes small(10, 0xEE);
    int produced = -1;
    PackBitsDecode(damaged.data(), small.data(), 10, (int)damaged.size(), &produced);
    EXPECT_EQ(produced, 2);
    EXPECT_EQ(small[2], 0xEE);
    // A run passing the requested count is cut; its packet is consumed.
    Bytes run = {0xF0, 'z'};
    EXPECT_EQ(PackBitsDecode(run.data(), small.data(), 4, 2, &produced), 2);
    EXPECT_EQ(produced, 4);
}

// The most the program's compressor packs into a byte: a run of one byte.
// Worked by hand: a dictionary takes strings of 1 to 181 bytes (their
// entries of 2 to 181 bytes fill 1 + ... + 180 = 16,290 bytes of the
// 16,384-byte store, and the next would need 181 more), so 181 codes and a
// reset, 182 codes of 9 bits (204.75 bytes), carry 181 * 182 / 2 = 16,471
// bytes: 80.44 to 1 at every level, below the 128 at which an expansion
// of a file stops. The bound passes on exactly as many bytes as it allows.
TEST(LzwTest, ARunOfOneByteIsTheCompressorsBestRatioBelowTheExpansionBound)
{
    const Bytes zeros((size_t)16 << 20, 0);
    Bytes packed;
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        packed = Compress(zeros, level);
        // With the 16-byte signature of a file.
        const double ratio = (double)zeros.size() / (double)(packed.size() + 16);
        EXPECT_NEAR(ratio, 16471 / 204.75, 0.05);
        EXPECT_LT(ratio, (double)kMostExpansionRatio);
    }
    for (long long limit : {0LL, 1000LL, 16LL << 20}) {
        SCOPED_TRACE(limit);
        CountingSink counting;
        CBoundedSink bounded(&counting, limit);
        CStream* source = MemoryStreamOf(packed);
        const BOOL ended = LzwExpand(source, &bounded);
        CloseStream(source);
        EXPECT_EQ(counting.taken, limit);
        EXPECT_EQ(ended != FALSE, limit == (16LL << 20));
        EXPECT_EQ(bounded.Reached(), limit < (16LL << 20));
    }
}
