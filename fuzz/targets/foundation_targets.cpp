// Fuzz targets of the stream layer and the packers: chunk lists, LZW,
// PackBits and run-length packing, with round trips of what they accept.
#include "fuzz/targets/fuzz_support.h"

#include "document/rle.h"
#include "foundation/compression.h"

#include <algorithm>
#include <cstring>

namespace {

// Walks nested chunk lists as far as they go.
void WalkChunks(CStream* stream, int depth)
{
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &chunk, &tag)) {
        if (depth < 8)
            WalkChunks(chunk, depth + 1);
        CloseStream(chunk);
    }
}

void RunChunks(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    WalkChunks(input.stream(), 0);
}

void SeedChunks(std::vector<FuzzBytes>* out)
{
    out->push_back(WrittenBytes([](CStream* s) {
        {
            CChunkWriter outer(s, 741);
            {
                CChunkWriter inner(s, 325);
                WriteInt(s, 10);
                WriteInt(s, 7);
            }
            WriteEndOfChunks(s);
        }
        WriteEndOfChunks(s);
    }));
}

FuzzBytes Expanded(CStream* packed)
{
    CStream* out = OpenStream(nullptr, 65, FALSE);
    RewindStream(packed);
    BOOL ok = LzwExpand(packed, out);
    FuzzBytes bytes;
    if (ok) {
        bytes.resize((size_t)GetStreamLength(out));
        if (!bytes.empty())
            ReadBytesAt(out, 0, bytes.data(), (int)bytes.size());
    }
    CloseStream(out);
    return bytes;
}

// Every byte the expansion gives, whether or not the end code came.
class KeepAll : public CExpandSink {
public:
    BOOL Take(const BYTE* data, int count) override
    {
        bytes.insert(bytes.end(), data, data + count);
        return TRUE;
    }
    FuzzBytes bytes;
};

// Looks at 3 bytes of every 40 and lets the rest pass; notes any byte it
// looks at that differs from the whole expansion's.
class EveryFortieth : public CSkippingSink {
public:
    explicit EveryFortieth(const FuzzBytes& whole) : m_whole(whole) {}
    BOOL Take(const BYTE* data, int count) override
    {
        for (int i = 0; i < count; ++i, ++position)
            if (position % 40 < 3 && (position >= m_whole.size() || m_whole[position] != data[i]))
                differs = true;
        return TRUE;
    }
    long long Skippable() override { return position % 40 < 3 ? 0 : 40 - (long long)(position % 40); }
    void Skip(long long count) override { position += (size_t)count; }
    void Restart() override { position = 0; }
    size_t position = 0;
    bool differs = false;

private:
    const FuzzBytes& m_whole;
};

void RunLzw(const uint8_t* data, size_t size)
{
    // As a compressed stream; skimmed, it gives the same bytes where it
    // looks, and as many, or leaves the stream to the whole expansion.
    {
        FuzzInput input(data, size);
        Expanded(input.stream());
        RewindStream(input.stream());
        KeepAll whole;
        const BOOL ended = LzwExpand(input.stream(), &whole);
        RewindStream(input.stream());
        EveryFortieth skim(whole.bytes);
        if (LzwSkim(input.stream(), &skim)) {
            FuzzCheck(!skim.differs, "skimming gives the bytes of the whole expansion");
            FuzzCheck(ended && skim.position == whole.bytes.size(), "skimming ends where the expansion ends");
        }
    }
    // As plain bytes: both levels give back exactly what went in.
    for (int level : {0, 2}) {
        FuzzInput input(data, size);
        CStream* packed = OpenStream(nullptr, 65, FALSE);
        FuzzCheck(LzwCompress(input.stream(), packed, level), "LZW compresses any input");
        FuzzBytes back = Expanded(packed);
        CloseStream(packed);
        FuzzCheck(back.size() == size && (size == 0 || std::memcmp(back.data(), data, size) == 0),
                  "LZW round trip gives back the input");
    }
}

void SeedLzw(std::vector<FuzzBytes>* out)
{
    FuzzBytes plain;
    for (int i = 0; i < 3000; ++i)
        plain.push_back((uint8_t)(i % 7 == 0 ? i : 3));
    out->push_back(plain);
    out->push_back(WrittenBytes([&](CStream* s) {
        CStream* in = OpenStream(nullptr, 65, FALSE);
        WriteBytes(in, plain.data(), (int)plain.size());
        RewindStream(in);
        LzwCompress(in, s, 2);
        CloseStream(in);
    }));
}

// The first two bytes give the size of the unpacked buffer.
size_t LeadingSize(const uint8_t*& data, size_t& size)
{
    if (size < 2)
        return 0;
    size_t n = (size_t)data[0] | (size_t)data[1] << 8;
    data += 2;
    size -= 2;
    return n;
}

void RunPackBits(const uint8_t* data, size_t size)
{
    const uint8_t* rest = data;
    size_t restSize = size;
    size_t n = LeadingSize(rest, restSize);
    FuzzBytes out(n + 1);
    int produced = 0;
    PackBitsDecode(rest, out.data(), (int)n, (int)restSize, &produced);
    FuzzCheck(produced >= 0 && (size_t)produced <= n, "PackBits stays in its buffer");
    // Round trip.
    FuzzBytes packed(2 * size + 2);
    int packedSize = PackBitsEncode(data, packed.data(), (int)size);
    FuzzCheck(packedSize >= 0 && (size_t)packedSize <= packed.size(), "PackBits packs within its bound");
    FuzzBytes back(size + 1);
    int unpacked = 0;
    PackBitsDecode(packed.data(), back.data(), (int)size, packedSize, &unpacked);
    FuzzCheck((size_t)unpacked == size && (size == 0 || std::memcmp(back.data(), data, size) == 0),
              "PackBits round trip gives back the input");
}

void SeedPackBits(std::vector<FuzzBytes>* out)
{
    FuzzBytes plain = {0x10, 0x00, 1, 1, 1, 1, 2, 3, 4, 4, 5, 5, 5, 6, 7, 8, 9, 9, 9};
    out->push_back(plain);
}

void RunRle(const uint8_t* data, size_t size)
{
    const uint8_t* rest = data;
    size_t restSize = size;
    size_t n = LeadingSize(rest, restSize);
    {
        FuzzInput input(rest, restSize);
        FuzzBytes out(n + 1);
        RleDecode(input.stream(), out.data(), (unsigned)n);
    }
    // Round trip: each pair holds at least one byte.
    FuzzBytes packed(2 * size + 2);
    int packedSize = RleEncode(data, packed.data(), (unsigned)size);
    FuzzCheck(packedSize >= 0 && (size_t)packedSize <= packed.size(), "RLE packs within its bound");
    FuzzInput again(packed.data(), (size_t)packedSize);
    FuzzBytes back(size + 1);
    BOOL ok = RleDecode(again.stream(), back.data(), (unsigned)size);
    FuzzCheck(ok && (size == 0 || std::memcmp(back.data(), data, size) == 0), "RLE round trip gives back the input");
}

void SeedRle(std::vector<FuzzBytes>* out)
{
    FuzzBytes plain(300, 7);
    plain[0] = 0x2C;
    plain[1] = 0x01;
    out->push_back(plain);
}

} // namespace

void AddFoundationFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"chunks", RunChunks, SeedChunks});
    targets->push_back({"lzw", RunLzw, SeedLzw});
    targets->push_back({"packbits", RunPackBits, SeedPackBits});
    targets->push_back({"rle", RunRle, SeedRle});
}
