#include "foundation/streams.h"

#include "document/rle.h"
#include "foundation/replacing_stream.h"
#include "foundation/compression.h"
#include "foundation/points.h"
#include "platform/base/cstring.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "stream_test_support.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/resource.h>

// ---------------------------------------------------------------------------

namespace {

struct StreamCloser {
    void operator()(CStream* stream) const { CloseStream(stream); }
};
using StreamPtr = std::unique_ptr<CStream, StreamCloser>;

StreamPtr NewMemoryStream()
{
    return StreamPtr(OpenStream(nullptr, 65, FALSE));
}

} // namespace

TEST(ChunkTest, OneChunkListIsStoredAsItsBytes)
{
    StreamPtr stream = NewMemoryStream();
    {
        CChunkWriter writer(stream.get(), 384);
        WriteInt(stream.get(), 5);
    }
    WriteEndOfChunks(stream.get());
    EXPECT_EQ(ContentOf(stream.get()),
              (Bytes{0x80, 0x01, 0, 0, 0x04, 0, 0, 0, 0x05, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    RewindStream(stream.get());
    CStream* chunk = nullptr;
    int tag = 0;
    ASSERT_TRUE(ReadNextChunk(stream.get(), &chunk, &tag));
    EXPECT_EQ(tag, 384);
    int value = 0;
    EXPECT_TRUE(ReadInt(chunk, &value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(ReadInt(chunk, &value)); // the chunk ends with its body
    CloseStream(chunk);
    EXPECT_FALSE(ReadNextChunk(stream.get(), &chunk, &tag));
    EXPECT_EQ(TellStream(stream.get()), 16);
}

TEST(ChunkTest, NestedChunksPatchBothLengths)
{
    StreamPtr stream = NewMemoryStream();
    {
        CChunkWriter outer(stream.get(), 741);
        WriteByte(stream.get(), 0xAB);
        {
            CChunkWriter inner(stream.get(), 330);
            WriteShort(stream.get(), 7);
        }
        WriteEndOfChunks(stream.get());
    }
    WriteEndOfChunks(stream.get());
    // The outer body: 1 byte, the inner chunk (8 + 2) and its end marker.
    Bytes expected = {0xE5, 0x02, 0, 0, 15, 0, 0, 0, 0xAB,      //
                      0x4A, 0x01, 0, 0, 2, 0, 0, 0, 7, 0,       //
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ContentOf(stream.get()), expected);

    RewindStream(stream.get());
    CStream* outerChunk = nullptr;
    int tag = 0;
    ASSERT_TRUE(ReadNextChunk(stream.get(), &outerChunk, &tag));
    BYTE b = 0;
    ReadByte(outerChunk, &b);
    CStream* innerChunk = nullptr;
    ASSERT_TRUE(ReadNextChunk(outerChunk, &innerChunk, &tag));
    EXPECT_EQ(tag, 330);
    short s = 0;
    EXPECT_TRUE(ReadShort(innerChunk, &s));
    EXPECT_EQ(s, 7);
    CloseStream(innerChunk);
    EXPECT_FALSE(ReadNextChunk(outerChunk, &innerChunk, &tag));
    CloseStream(outerChunk);
}

TEST(ChunkTest, ListsEndAtTheMarkerTheEndOrADamagedLength)
{
    struct Case {
        const char* name;
        Bytes bytes;
        int positionAfter;
    };
    std::vector<Case> cases = {
        {"only the end marker", {0xFF, 0xFF, 0xFF, 0xFF}, 4},
        {"empty", {}, 0},
        {"tag cut short", {0x01, 0x02}, 2},
        {"length past the end", {0x10, 0, 0, 0, 0x09, 0, 0, 0, 1, 2, 3}, 8},
        {"negative length", {0x10, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 2}, 8},
        {"huge length", {0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamPtr stream(MemoryStreamOf(c.bytes));
        CStream* chunk = nullptr;
        int tag = 0;
        EXPECT_FALSE(ReadNextChunk(stream.get(), &chunk, &tag));
        EXPECT_EQ(chunk, nullptr);
        EXPECT_EQ(TellStream(stream.get()), c.positionAfter);
    }
}

TEST(ChunkTest, EmptySmallAndLargeChunks)
{
    StreamPtr stream = NewMemoryStream();
    Bytes body(1025, 0x5A);
    { CChunkWriter writer(stream.get(), 1); }
    {
        CChunkWriter writer(stream.get(), 2);
        WriteBytes(stream.get(), body.data(), 1024);
    }
    {
        CChunkWriter writer(stream.get(), 3);
        WriteBytes(stream.get(), body.data(), 1025);
    }
    WriteEndOfChunks(stream.get());
    RewindStream(stream.get());

    CStream* chunk = nullptr;
    int tag = 0;
    ASSERT_TRUE(ReadNextChunk(stream.get(), &chunk, &tag));
    BYTE byte = 0;
    EXPECT_EQ(GetStreamLength(chunk), 0);
    EXPECT_EQ(ReadBytes(chunk, &byte, 1), 0);
    EXPECT_EQ(WriteBytes(chunk, &byte, 1), 0);
    CloseStream(chunk);

    ASSERT_TRUE(ReadNextChunk(stream.get(), &chunk, &tag));
    EXPECT_EQ(ContentOf(chunk), Bytes(1024, 0x5A));
    CloseStream(chunk);

    ASSERT_TRUE(ReadNextChunk(stream.get(), &chunk, &tag));
    EXPECT_EQ(ContentOf(chunk), body);
    EXPECT_EQ(GetStreamMemory(chunk), nullptr);
    CloseStream(chunk);
    EXPECT_FALSE(ReadNextChunk(stream.get(), &chunk, &tag));
}

TEST(ChunkTest, TheChunkWalksVisitInOrderAndTheStoppingOneEndsAfterItsChunk)
{
    // Three chunks of one body byte each, then the end marker: 9 bytes a
    // chunk (tag, length, body), so the second ends at byte 18 and the list
    // at 31.
    const Bytes list = {1, 0, 0, 0, 1, 0, 0, 0, 0xA1, //
                        2, 0, 0, 0, 1, 0, 0, 0, 0xA2, //
                        3, 0, 0, 0, 1, 0, 0, 0, 0xA3, //
                        0xFF, 0xFF, 0xFF, 0xFF};
    std::vector<std::pair<int, int>> visited;
    auto record = [&](int tag, CStream* chunk) {
        BYTE b = 0;
        ReadByte(chunk, &b);
        visited.emplace_back(tag, b);
    };

    StreamPtr stream(MemoryStreamOf(list));
    ForEachChunk(stream.get(), record);
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 0xA1}, {2, 0xA2}, {3, 0xA3}}));
    EXPECT_EQ(TellStream(stream.get()), 31);

    visited.clear();
    stream.reset(MemoryStreamOf(list));
    ForEachChunkWhile(stream.get(), [&](int tag, CStream* chunk) {
        record(tag, chunk);
        return tag != 2;
    });
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 0xA1}, {2, 0xA2}}));
    EXPECT_EQ(TellStream(stream.get()), 18); // the third chunk is not read
}

namespace {

// Three chunks, each inside the one before, with bytes after each inner
// chunk that belong to the chunk around it, and bytes after the outer one.
const Bytes kThreeDeepChunks = {
    0x01, 0, 0, 0, 22, 0, 0, 0,          // outer: tag 1, 22 bytes
    0xA1,                                //   outer's own byte
    0x02, 0, 0, 0, 11, 0, 0, 0,          //   middle: tag 2, 11 bytes
    0xB1, 0xB2,                          //     middle's own bytes
    0x03, 0, 0, 0, 1, 0, 0, 0, 0xC1,     //     inner: tag 3, 1 byte
    0xA2, 0xA3,                          //   outer's bytes after the middle
    0xEE, 0xEF,                          // after the outer chunk
};

} // namespace

// Whatever a chunk stream is made from, reading stops at the end of its own
// body, however deep it lies; the bytes after it stay the parent's.
TEST(ChunkTest, ReadsOfNestedChunksStopAtTheirOwnEnds)
{
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        StreamPtr stream;
        std::string path;
        if (fromFile) {
            path = (std::filesystem::temp_directory_path() / ("tavel_chunks_" + std::to_string(getpid()))).string();
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(kThreeDeepChunks.data()), (std::streamsize)kThreeDeepChunks.size());
            stream.reset(OpenStream(path.c_str(), 0x21, FALSE)); // a file stream, not a copy in memory
        } else {
            stream.reset(MemoryStreamOf(kThreeDeepChunks));
        }
        ASSERT_NE(stream, nullptr);
        CStream* outer = nullptr;
        CStream* middle = nullptr;
        CStream* inner = nullptr;
        int tag = 0;
        ASSERT_TRUE(ReadNextChunk(stream.get(), &outer, &tag));
        BYTE byte = 0;
        ASSERT_TRUE(ReadByte(outer, &byte));
        EXPECT_EQ(byte, 0xA1);
        ASSERT_TRUE(ReadNextChunk(outer, &middle, &tag));
        EXPECT_EQ(tag, 2);
        BYTE pair[2] = {};
        ASSERT_EQ(ReadBytes(middle, pair, 2), 2);
        EXPECT_EQ(pair[1], 0xB2);
        ASSERT_TRUE(ReadNextChunk(middle, &inner, &tag));
        EXPECT_EQ(tag, 3);

        BYTE buffer[16] = {};
        EXPECT_EQ(GetStreamLength(inner), 1);
        EXPECT_EQ(ReadBytes(inner, buffer, 16), 1);
        EXPECT_EQ(buffer[0], 0xC1);
        EXPECT_EQ(ReadBytes(inner, buffer, 16), 0);
        // A seek past the end reads nothing either.
        EXPECT_EQ(ReadBytesAt(inner, 5, buffer, 1), 0);
        EXPECT_EQ(ReadBytes(middle, buffer, 16), 0); // the inner chunk was all that was left
        EXPECT_EQ(ReadBytes(outer, buffer, 16), 2);
        EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{0xA2, 0xA3}));
        EXPECT_EQ(ReadBytes(stream.get(), buffer, 16), 2);
        EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{0xEE, 0xEF}));

        // A chunk longer than what is left of its parent is refused.
        SeekStream(middle, 0);
        EXPECT_EQ(OpenSubStream(middle, 12), nullptr);
        EXPECT_EQ(TellStream(middle), 0);
        CloseStream(inner);
        CloseStream(middle);
        CloseStream(outer);
        if (fromFile) {
            stream.reset();
            std::remove(path.c_str());
        }
    }
}

// A chunk goes on reading the bytes it was opened with when the stream it
// came from is written over, grows or is closed, and when the chunk around
// it is closed first.
TEST(ChunkTest, ChunksOutliveChangesToWhatTheyCameFrom)
{
    CStream* stream = MemoryStreamOf(kThreeDeepChunks);
    CStream* outer = nullptr;
    CStream* middle = nullptr;
    CStream* inner = nullptr;
    int tag = 0;
    ASSERT_TRUE(ReadNextChunk(stream, &outer, &tag));
    SeekStream(outer, 1);
    ASSERT_TRUE(ReadNextChunk(outer, &middle, &tag));
    SeekStream(middle, 2);
    ASSERT_TRUE(ReadNextChunk(middle, &inner, &tag));

    // Written over where the chunks lie, then grown far enough to move.
    Bytes zeros(kThreeDeepChunks.size(), 0);
    SeekStream(stream, 0);
    WriteBytes(stream, zeros.data(), (int)zeros.size());
    Bytes more(1 << 20, 0x77);
    WriteBytes(stream, more.data(), (int)more.size());
    EXPECT_EQ(ContentOf(inner), (Bytes{0xC1}));
    EXPECT_EQ(ContentOf(middle), (Bytes{0xB1, 0xB2, 0x03, 0, 0, 0, 1, 0, 0, 0, 0xC1}));

    // A chunk of a chunk that now holds its own copy, then the holders
    // closed before what was opened from them.
    CStream* again = nullptr;
    SeekStream(middle, 2);
    ASSERT_TRUE(ReadNextChunk(middle, &again, &tag));
    CloseStream(stream);
    CloseStream(middle);
    CloseStream(outer);
    EXPECT_EQ(ContentOf(inner), (Bytes{0xC1}));
    EXPECT_EQ(ContentOf(again), (Bytes{0xC1}));
    CloseStream(again);
    CloseStream(inner);

    // The caller of GetStreamMemory may change the bytes too.
    stream = MemoryStreamOf(kThreeDeepChunks);
    ASSERT_TRUE(ReadNextChunk(stream, &outer, &tag));
    GetStreamMemory(stream)->GetData()[8] = 0x00;
    BYTE byte = 0;
    EXPECT_TRUE(ReadByte(outer, &byte));
    EXPECT_EQ(byte, 0xA1);
    CloseStream(outer);
    CloseStream(stream);
}

TEST(StreamTest, TypedValuesRoundTripLittleEndian)
{
    StreamPtr stream = NewMemoryStream();
    FILETIME time{0x11223344, 0x55667788};
    EXPECT_TRUE(WriteByte(stream.get(), 0x01));
    EXPECT_TRUE(WriteShort(stream.get(), -2));
    EXPECT_TRUE(WriteWord(stream.get(), 0xBEEF));
    EXPECT_TRUE(WriteInt(stream.get(), -3));
    EXPECT_TRUE(WriteLong(stream.get(), 0x01020304));
    EXPECT_TRUE(WriteUInt(stream.get(), 0xFFFFFFF0u));
    EXPECT_TRUE(WriteDWord(stream.get(), 7));
    EXPECT_TRUE(WriteDouble(stream.get(), 1.5));
    EXPECT_TRUE(WriteFileTime(stream.get(), time));
    EXPECT_TRUE(WriteDoublePoint(stream.get(), CDoublePoint(-0.25, 3.0)));
    Bytes bytes = ContentOf(stream.get());
    ASSERT_EQ(bytes.size(), 1u + 2 + 2 + 4 + 4 + 4 + 4 + 8 + 8 + 16);
    EXPECT_EQ(Bytes(bytes.begin() + 9, bytes.begin() + 13), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(Bytes(bytes.begin() + 21, bytes.begin() + 29), (Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    EXPECT_EQ(Bytes(bytes.begin() + 29, bytes.begin() + 37), (Bytes{0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55}));
    EXPECT_EQ(Bytes(bytes.begin() + 37, bytes.begin() + 45), (Bytes{0, 0, 0, 0, 0, 0, 0xD0, 0xBF}));

    RewindStream(stream.get());
    BYTE b;
    short s;
    WORD w;
    int i;
    LONG l;
    UINT u;
    DWORD d;
    double x;
    FILETIME t;
    CDoublePoint p;
    EXPECT_TRUE(ReadByte(stream.get(), &b) && ReadShort(stream.get(), &s) && ReadWord(stream.get(), &w) &&
                ReadInt(stream.get(), &i) && ReadLong(stream.get(), &l) && ReadUInt(stream.get(), &u) &&
                ReadDWord(stream.get(), &d) && ReadDouble(stream.get(), &x) && ReadFileTime(stream.get(), &t) &&
                ReadDoublePoint(stream.get(), &p));
    EXPECT_EQ(p.x, -0.25);
    EXPECT_EQ(p.y, 3.0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(l, 0x01020304);
    EXPECT_EQ(u, 0xFFFFFFF0u);
    EXPECT_EQ(d, 7u);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(t.dwHighDateTime, 0x55667788u);
    EXPECT_FALSE(ReadByte(stream.get(), &b));

    // A short read leaves the bytes that did arrive.
    StreamPtr shortStream(MemoryStreamOf({0x34, 0x12}));
    int partial = 0;
    EXPECT_FALSE(ReadInt(shortStream.get(), &partial));
    EXPECT_EQ(partial, 0x1234);
}

TEST(StreamTest, Strings)
{
    StreamPtr stream = NewMemoryStream();
    EXPECT_TRUE(WriteString(stream.get(), CString("")));
    EXPECT_EQ(ContentOf(stream.get()), (Bytes{0, 0}));
    EXPECT_TRUE(WriteString(stream.get(), CString("DMC")));
    RewindStream(stream.get());
    CString text("old");
    EXPECT_TRUE(ReadString(stream.get(), text));
    EXPECT_EQ(text.str(), "");
    EXPECT_TRUE(ReadString(stream.get(), text));
    EXPECT_EQ(text.str(), "DMC");

    struct Case {
        const char* name;
        Bytes bytes;
        BOOL result;
        std::string text;
    };
    std::vector<Case> cases = {
        {"stops at NUL", {4, 0, 'a', 0, 'b', 'c'}, TRUE, "a"},
        {"characters cut short", {5, 0, 'a', 'b'}, FALSE, "ab"},
        {"length cut short", {5}, FALSE, ""},
        {"nothing", {}, FALSE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamPtr s(MemoryStreamOf(c.bytes));
        CString out("x");
        EXPECT_EQ(ReadString(s.get(), out), c.result);
        EXPECT_EQ(out.str(), c.text);
    }
}

TEST(StreamTest, SeekingAndWritingBeyondTheEnd)
{
    StreamPtr stream(MemoryStreamOf({1, 2, 3, 4}));
    EXPECT_EQ(SeekStream(stream.get(), 2), 2);
    EXPECT_EQ(SeekStream(stream.get(), -1), -1);
    EXPECT_EQ(TellStream(stream.get()), 2);

    // Overwrite inside, then across the end.
    BYTE data[4] = {9, 9, 9, 9};
    EXPECT_EQ(WriteBytes(stream.get(), data, 1), 1);
    EXPECT_EQ(WriteBytes(stream.get(), data, 3), 3);
    EXPECT_EQ(ContentOf(stream.get()), (Bytes{1, 2, 9, 9, 9, 9}));

    // A write after a seek past the end appends, and the position moves on
    // from the sought offset.
    EXPECT_EQ(SeekStream(stream.get(), 16), 16);
    BYTE tail[4] = {5, 6, 7, 8};
    EXPECT_EQ(WriteBytes(stream.get(), tail, 4), 4);
    EXPECT_EQ(ContentOf(stream.get()), (Bytes{1, 2, 9, 9, 9, 9, 5, 6, 7, 8}));
    EXPECT_EQ(TellStream(stream.get()), 20);
    BYTE byte;
    EXPECT_EQ(ReadBytes(stream.get(), &byte, 1), 0);

    EXPECT_EQ(SeekStreamEnd(stream.get()), 10);
    EXPECT_EQ(RewindStream(stream.get()), 0);
    BYTE read[3];
    EXPECT_EQ(ReadBytesAt(stream.get(), 8, read, 3), 2);
    EXPECT_EQ(WriteBytesAt(stream.get(), 0, tail, 2), 2);
    EXPECT_EQ(ContentOf(stream.get())[1], 6);
    EXPECT_EQ(GetStreamMemory(stream.get())->GetCount(), 10);
}

TEST(StreamTest, AppendCompareAndFormat)
{
    StreamPtr a(MemoryStreamOf({1, 2, 3}));
    StreamPtr empty = NewMemoryStream();
    SeekStream(a.get(), 1);
    AppendStream(a.get(), empty.get());
    EXPECT_EQ(TellStream(a.get()), 1);
    EXPECT_EQ(GetStreamLength(a.get()), 3);

    StreamPtr b(MemoryStreamOf({4, 5}));
    AppendStream(a.get(), b.get());
    EXPECT_EQ(ContentOf(a.get()), (Bytes{1, 2, 3, 4, 5}));

    Bytes big(3000, 1);
    StreamPtr x(MemoryStreamOf(big));
    big[2500] = 2;
    StreamPtr y(MemoryStreamOf(big));
    EXPECT_FALSE(CompareStreams(x.get(), y.get()));
    big[2500] = 1;
    StreamPtr z(MemoryStreamOf(big));
    EXPECT_TRUE(CompareStreams(x.get(), z.get()));
    EXPECT_FALSE(CompareStreams(x.get(), a.get()));

    StreamPtr text = NewMemoryStream();
    EXPECT_EQ(WriteFormatted(text.get(), "%d %s", 42, "moveto"), 9);
    EXPECT_EQ(WriteFormatted(text.get(), "%.1f", 0.5), 3);
    std::string longText(400, 'x');
    EXPECT_EQ(WriteFormatted(text.get(), "%s", longText.c_str()), 255);
    EXPECT_EQ(GetStreamLength(text.get()), 267);
    Bytes written = ContentOf(text.get());
    EXPECT_EQ(std::string(written.begin(), written.begin() + 12), "42 moveto0.5");
}

TEST(StreamTest, PackedBlocks)
{
    StreamPtr stream = NewMemoryStream();
    Bytes run(300, 0x42);
    EXPECT_TRUE(WriteRlePacked(stream.get(), run.data(), 300));
    EXPECT_EQ(ContentOf(stream.get()), (Bytes{254, 0x42, 46, 0x42}));
    Bytes mixed = {1, 1, 1, 2, 3, 3, 3, 3, 3, 4, 5, 6};
    EXPECT_TRUE(WritePackBits(stream.get(), mixed.data(), (int)mixed.size()));
    RewindStream(stream.get());
    Bytes out(300);
    EXPECT_TRUE(ReadRlePacked(stream.get(), out.data(), 300));
    EXPECT_EQ(out, run);
    Bytes back(mixed.size());
    EXPECT_TRUE(ReadPackBits(stream.get(), back.data(), (int)back.size()));
    EXPECT_EQ(back, mixed);
    EXPECT_EQ(TellStream(stream.get()), GetStreamLength(stream.get()));

    // Pairs that stop short, a zero count, a run cut at the length.
    StreamPtr pairs(MemoryStreamOf({0, 7, 3, 8, 2}));
    BYTE two[2];
    EXPECT_TRUE(RleDecode(pairs.get(), two, 2));
    EXPECT_EQ(two[1], 8);
    EXPECT_FALSE(RleDecode(pairs.get(), two, 1));

    // A packed length beyond the stream, a negative one, a block that
    // unpacks to less than asked.
    struct Case {
        const char* name;
        Bytes bytes;
    };
    for (const Case& c : {Case{"past the end", {50, 0, 0, 0, 0, 1}}, Case{"negative", {0xFF, 0xFF, 0xFF, 0xFF}},
                          Case{"too short", {2, 0, 0, 0, 0, 9}}}) {
        SCOPED_TRACE(c.name);
        StreamPtr s(MemoryStreamOf(c.bytes));
        Bytes target(4, 0xEE);
        EXPECT_FALSE(ReadPackBits(s.get(), target.data(), 4));
    }
}

// ---------------------------------------------------------------------------
// File streams

namespace {

// A fresh folder for one test, in Windows and native form.
class FileStreamTest : public testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        m_native = TestRootFolder() + "/streams" + std::to_string(++counter);
        std::filesystem::create_directories(m_native);
        TakeShownErrors();
        SetCompressionLevelForTest(0);
    }

    std::string Path(const char* name) const { return WindowsPathFromNative(m_native + "/" + name); }
    std::string Native(const char* name) const { return m_native + "/" + name; }

    Bytes FileBytes(const char* name) const
    {
        std::ifstream in(Native(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    void PutFile(const char* name, const Bytes& bytes) const
    {
        std::ofstream out(Native(name), std::ios::binary);
        out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }

    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_native))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Saves bytes through a compress-on-close stream; CloseStream's result.
    int SaveCompressed(const char* name, const Bytes& bytes)
    {
        CStream* stream = OpenStream(Path(name).c_str(), 17, TRUE);
        EXPECT_NE(stream, nullptr);
        EXPECT_NE(GetStreamMemory(stream), nullptr);
        WriteBytes(stream, bytes.data(), (int)bytes.size());
        return CloseStream(stream);
    }

    Bytes ReadBack(const char* name)
    {
        StreamPtr stream(OpenStream(Path(name).c_str(), 35, FALSE));
        if (!stream)
            return {0xDE, 0xAD};
        EXPECT_NE(GetStreamMemory(stream.get()), nullptr);
        EXPECT_EQ(stream->path[0], '\0');
        EXPECT_EQ(TellStream(stream.get()), 0);
        return ContentOf(stream.get());
    }

    std::string m_native;
};

Bytes Sample(size_t count)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = (BYTE)((i * 7) % 13 + (i / 100) % 5);
    return bytes;
}

} // namespace

TEST_F(FileStreamTest, CompressOnCloseAndReadBack)
{
    Bytes content = Sample(50000);
    EXPECT_EQ(SaveCompressed("design.wxs", content), 0);
    Bytes file = FileBytes("design.wxs");
    ASSERT_GT(file.size(), 16u);
    EXPECT_LT(file.size(), content.size() / 2);
    EXPECT_TRUE(std::equal(kCompressedFileSignature, kCompressedFileSignature + 16, file.begin()));
    EXPECT_EQ(ReadBack("design.wxs"), content);

    // Saving again replaces the file and leaves nothing else behind.
    SetCompressionLevelForTest(2);
    EXPECT_EQ(SaveCompressed("design.wxs", {'a', 'b', 'c'}), 0);
    EXPECT_EQ(FileBytes("design.wxs").size(), 16u + 6);
    EXPECT_EQ(ReadBack("design.wxs"), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"design.wxs"});
    EXPECT_TRUE(TakeShownErrors().empty());
}

TEST_F(FileStreamTest, UncompressedAndShortFilesReadBackUnchanged)
{
    Bytes plain = Sample(20000);
    plain[0] = 0x9D; // starts like the signature, but only the first byte
    PutFile("plain.bin", plain);
    EXPECT_EQ(ReadBack("plain.bin"), plain);
    PutFile("short.bin", {0x9D, 0x65, 0x5D});
    EXPECT_EQ(ReadBack("short.bin"), (Bytes{0x9D, 0x65, 0x5D}));
    PutFile("empty.bin", {});
    EXPECT_EQ(ReadBack("empty.bin"), Bytes{});

    // A damaged compressed file gives what expanded before the damage.
    Bytes content = Sample(30000);
    ASSERT_EQ(SaveCompressed("cut.wxs", content), 0);
    Bytes file = FileBytes("cut.wxs");
    file.resize(16 + (file.size() - 16) / 2);
    PutFile("cut.wxs", file);
    Bytes partial = ReadBack("cut.wxs");
    EXPECT_GT(partial.size(), 1000u);
    EXPECT_LT(partial.size(), content.size());
    EXPECT_TRUE(std::equal(partial.begin(), partial.end(), content.begin()));

    EXPECT_EQ(OpenStream(Path("missing.bin").c_str(), 35, FALSE), nullptr);
    EXPECT_EQ(OpenStream(Path("missing.bin").c_str(), 33, FALSE), nullptr);
    EXPECT_TRUE(TakeShownErrors().empty());
}

TEST_F(FileStreamTest, PlainAndTemporaryFileStreams)
{
    StreamPtr stream(OpenStream(Path("data.bin").c_str(), 17, FALSE));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(GetStreamMemory(stream.get()), nullptr);
    {
        CChunkWriter writer(stream.get(), 384);
        WriteInt(stream.get(), 5);
    }
    WriteEndOfChunks(stream.get());
    EXPECT_EQ(GetStreamLength(stream.get()), 16);
    EXPECT_EQ(TellStream(stream.get()), 16);
    SetStreamSize(stream.get(), 20);
    EXPECT_EQ(GetStreamLength(stream.get()), 20);
    EXPECT_EQ(SeekStream(stream.get(), -1), -1);
    stream.reset();
    EXPECT_EQ(FileBytes("data.bin"),
              (Bytes{0x80, 0x01, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));

    stream.reset(OpenStream(Path("data.bin").c_str(), 33, FALSE));
    ASSERT_NE(stream, nullptr);
    CStream* chunk = nullptr;
    int tag = 0;
    ASSERT_TRUE(ReadNextChunk(stream.get(), &chunk, &tag));
    EXPECT_EQ(ContentOf(chunk), (Bytes{5, 0, 0, 0}));
    CloseStream(chunk);
    EXPECT_FALSE(ReadNextChunk(stream.get(), &chunk, &tag));
    stream.reset();

    // A temporary file exists while its stream is open.
    CStream* temporary = OpenStream(nullptr, 0x31, FALSE);
    ASSERT_NE(temporary, nullptr);
    std::string name = temporary->path;
    EXPECT_EQ(WriteBytes(temporary, "abc", 3), 3);
    EXPECT_EQ(crt_access(name.c_str(), 0), 0);
    EXPECT_EQ(CloseStream(temporary), 0);
    EXPECT_NE(crt_access(name.c_str(), 0), 0);
}

TEST_F(FileStreamTest, FailedSavesKeepTheOldFileAndAreReported)
{
    Bytes old = Sample(1000);
    PutFile("keep.wxs", old);

    // No folder to write into.
    std::string missing = WindowsPathFromNative(m_native + "/no/such/design.wxs");
    CStream* stream = OpenStream(missing.c_str(), 17, TRUE);
    ASSERT_NE(stream, nullptr);
    WriteBytes(stream, "x", 1);
    EXPECT_EQ(CloseStream(stream), -1);
    EXPECT_EQ(TakeShownErrors(), std::vector<std::string>{"Failed to save data to file " + missing});

    // The disk fills up while writing: the file size limit stands in for it.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    Bytes noise(100000);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = (BYTE)((i * 2654435761u) >> 13);
    int result = SaveCompressed("keep.wxs", noise);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(TakeShownErrors(),
              std::vector<std::string>{"Failed to save file to disk.\nPlease check that there is sufficient space available"});
    EXPECT_EQ(FileBytes("keep.wxs"), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"keep.wxs"});
}

// A replacing stream reads, writes and seeks as a file stream does, and
// its bytes take the old file's place only when the stream closes whole.
TEST_F(FileStreamTest, AReplacingStreamTakesTheOldFilesPlaceOnlyWhenWhole)
{
    const Bytes old = Sample(1000);
    PutFile("out.dat", old);
    auto write = [&](const char* text) {
        CStream* stream = OpenReplacingStream(Path("out.dat").c_str());
        EXPECT_NE(stream, nullptr);
        WriteBytes(stream, text, (int)std::strlen(text));
        return stream;
    };

    // While open, and when abandoned, the old file stands.
    CStream* refused = write("refused");
    EXPECT_EQ(FileBytes("out.dat"), old);
    AbandonStream(refused);
    EXPECT_EQ(FileBytes("out.dat"), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.dat"});

    // The disk fills after 4,096 bytes of the 6,000 written.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    CStream* full = write("");
    const Bytes noise(6000, 0x5A);
    WriteBytes(full, noise.data(), (int)noise.size());
    const int closed = CloseStream(full);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(closed, -1);
    EXPECT_EQ(FileBytes("out.dat"), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.dat"});

    // Whole: a header written again over its placeholder, read back before
    // the close, and the file replaced by exactly what was written.
    CStream* whole = write("....BODY");
    EXPECT_EQ(WriteBytesAt(whole, 0, "HEAD", 4), 4);
    char back[8] = {};
    EXPECT_EQ(ReadBytesAt(whole, 0, back, 8), 8);
    EXPECT_EQ(std::string(back, 8), "HEADBODY");
    EXPECT_EQ(CloseStream(whole), 0);
    EXPECT_EQ(FileBytes("out.dat"), (Bytes{'H', 'E', 'A', 'D', 'B', 'O', 'D', 'Y'}));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.dat"});

    // A new file is made; a missing folder is refused.
    CStream* fresh = OpenReplacingStream(Path("new.dat").c_str());
    ASSERT_NE(fresh, nullptr);
    WriteBytes(fresh, "n", 1);
    EXPECT_EQ(CloseStream(fresh), 0);
    EXPECT_EQ(FileBytes("new.dat"), Bytes{'n'});
    EXPECT_EQ(OpenReplacingStream(WindowsPathFromNative(m_native + "/no/such.dat").c_str()), nullptr);
}

// A compressed save goes through the replacing file as every other save
// does: over a symbolic link it writes the file the link leads to and
// keeps the link, and the file keeps its permissions (0640 here). It used
// to put a file of its own making in the link's place, with that new
// file's permissions.
TEST_F(FileStreamTest, ACompressedSaveWritesThroughALinkAndKeepsThePermissions)
{
    std::filesystem::create_directories(Native("real"));
    PutFile("real/design.wxs", Sample(100));
    namespace fs = std::filesystem;
    fs::permissions(Native("real/design.wxs"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(Native("real/design.wxs"), Native("link.wxs"));
    EXPECT_EQ(SaveCompressed("link.wxs", {'a', 'b', 'c'}), 0);
    EXPECT_TRUE(fs::is_symlink(Native("link.wxs")));
    EXPECT_EQ(ReadBack("real/design.wxs"), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(fs::status(Native("real/design.wxs")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"link.wxs", "real"}));
    EXPECT_TRUE(TakeShownErrors().empty());
}

TEST_F(FileStreamTest, AFileThatMayNotBeWrittenStaysAsItIs)
{
    Bytes old = Sample(1000);
    PutFile("keep.wxs", old);
    std::filesystem::permissions(Native("keep.wxs"), std::filesystem::perms::owner_read);
    if (crt_access(Path("keep.wxs").c_str(), 2) == 0) {
        std::filesystem::permissions(Native("keep.wxs"), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "a read-only file is still writable here (run as root)";
    }
    EXPECT_EQ(SaveCompressed("keep.wxs", {1, 2, 3}), -1);
    EXPECT_EQ(TakeShownErrors().size(), 1u);
    EXPECT_EQ(FileBytes("keep.wxs"), old);
    std::filesystem::permissions(Native("keep.wxs"), std::filesystem::perms::owner_all);
}

// A file another program writes to while it is read (here the reader's own
// first block appends a megabyte) gives back exactly the bytes it had when
// it was opened: the 20,000 the test wrote, plain or expanded from its
// compressed form, and a file stream opened only to read reports and reads
// that many.
TEST_F(FileStreamTest, AFileGrownWhileItIsReadGivesBackItsFirstSize)
{
    class GrowingSink : public CExpandSink {
    public:
        explicit GrowingSink(std::string path) : m_path(std::move(path)) {}
        BOOL Take(const BYTE* data, int count) override
        {
            if (taken.empty()) {
                std::ofstream grow(m_path, std::ios::binary | std::ios::app);
                grow << std::string(1 << 20, 'x');
            }
            taken.insert(taken.end(), data, data + count);
            return TRUE;
        }
        Bytes taken;

    private:
        std::string m_path;
    };
    const Bytes content = Sample(20000);
    PutFile("plain.bin", content);
    ASSERT_EQ(SaveCompressed("packed.wxs", content), 0);
    for (const char* name : {"plain.bin", "packed.wxs"}) {
        SCOPED_TRACE(name);
        const std::string native = m_native + "/" + name;
        const size_t first = std::filesystem::file_size(native);
        GrowingSink sink(native);
        ASSERT_TRUE(ReadFileContent(Path(name).c_str(), &sink));
        EXPECT_EQ(sink.taken, content);
        EXPECT_EQ(std::filesystem::file_size(native), first + (1 << 20));
    }
    // Mode 0x22: a file stream that only reads.
    PutFile("plain.bin", content);
    StreamPtr stream(OpenStream(Path("plain.bin").c_str(), 0x22, FALSE));
    ASSERT_NE(stream, nullptr);
    {
        std::ofstream grow(m_native + "/plain.bin", std::ios::binary | std::ios::app);
        grow << std::string(1 << 20, 'x');
    }
    EXPECT_EQ(GetStreamLength(stream.get()), 20000);
    Bytes read(30000);
    EXPECT_EQ(ReadBytes(stream.get(), read.data(), (int)read.size()), 20000);
}
