// Streams and compression: the paths that every save, undo step and
// clipboard copy takes.
#include "foundation/compression.h"
#include "foundation/streams.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Times chunked stream writing and reading, and LZW packing and unpacking, on in-memory streams of
// about 4 MB. The LZW runs draw their input from one shared pair of buffers, one design-like and
// one random, both made from fixed seeds so that runs can be compared. Each benchmark that unpacks
// or reads prepares its stream before the timed loop and rewinds it on every pass, since a pass
// leaves it at its end. Rates are mostly given per kSize bytes of unpacked data, so packing,
// unpacking and the plain memcpy can be set side by side.
const int kSize = 4 * 1024 * 1024;

// Something like a saved design: chunk headers, runs of cell colours,
// thread names and a little noise.
std::vector<BYTE> DesignLikeBytes(size_t count)
{
    std::mt19937 random(3);
    std::vector<BYTE> bytes;
    while (bytes.size() < count) {
        switch (random() % 4) {
        case 0: {
            // Tags run from 321 to 360 and go out low byte first: 321 is 0x141, so 0x41 then 0x01.
            // The length byte, 0 to 199, is only for looks: no payload of that length follows.
            int tag = 321 + (int)(random() % 40);
            for (int v : {tag & 0xFF, tag >> 8, 0, 0, (int)(random() % 200), 0, 0, 0})
                bytes.push_back((BYTE)v);
            break;
        }
        case 1:
            // One value from 0 to 11 repeated for 4 to 240 bytes, the long runs that pack well.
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
    // The last piece can overshoot, so the excess is cut to give exactly count bytes.
    bytes.resize(count);
    return bytes;
}

std::vector<BYTE> RandomBytes(size_t count)
{
    std::mt19937 random(1);
    std::vector<BYTE> bytes(count);
    for (BYTE& b : bytes)
        b = (BYTE)random();
    return bytes;
}

const std::vector<BYTE>& Input(int kind)
{
    // Both inputs are built on the first call, whichever kind is asked for, and kept until the
    // program ends, so the returned reference stays valid.
    static const std::vector<BYTE> design = DesignLikeBytes(kSize);
    static const std::vector<BYTE> random = RandomBytes(kSize);
    return kind == 0 ? design : random;
}

// The caller owns the stream and must close it. It is handed over rewound, ready to be read from
// its first byte.
CStream* MemoryStreamOf(const std::vector<BYTE>& bytes)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, bytes.data(), (int)bytes.size());
    RewindStream(stream);
    return stream;
}

// 4 MB as a design writes it: lists of small chunks of 32-bit fields inside
// larger chunks.
void WriteChunkList(CStream* stream)
{
    int written = 0;
    int tag = 0;
    while (written < kSize) {
        CChunkWriter outer(stream, 741);
        for (int inner = 0; inner < 16; ++inner) {
            // The writer is destroyed at the end of each pass, before the next inner chunk begins;
            // outer lives on past the end mark below, which therefore belongs to it.
            CChunkWriter writer(stream, 3831 + inner);
            for (int i = 0; i < 64; ++i)
                WriteInt(stream, tag + i);
        }
        WriteEndOfChunks(stream);
        // Counts 16 * 264 + 12 = 4,236 bytes per outer chunk, so the loop ends after 991 of them,
        // at 4,197,876.
        written += 16 * (8 + 256) + 12;
        ++tag;
    }
    WriteEndOfChunks(stream);
}

void BM_WriteChunkList(benchmark::State& state)
{
    for (auto _ : state) {
        CStream* stream = OpenStream(nullptr, 65, FALSE);
        WriteChunkList(stream);
        // Opening and closing the stream are timed along with the writing.
        benchmark::DoNotOptimize(GetStreamLength(stream));
        CloseStream(stream);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)kSize);
}
BENCHMARK(BM_WriteChunkList)->Unit(benchmark::kMillisecond);

void BM_ReadChunkList(benchmark::State& state)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteChunkList(stream);
    for (auto _ : state) {
        RewindStream(stream);
        CStream* outer = nullptr;
        CStream* inner = nullptr;
        int tag = 0;
        // Starts again on each pass; the values written add up to 534,283,776, which still fits an
        // int.
        int sum = 0;
        while (ReadNextChunk(stream, &outer, &tag)) {
            while (ReadNextChunk(outer, &inner, &tag)) {
                int value = 0;
                while (ReadInt(inner, &value))
                    sum += value;
                CloseStream(inner);
            }
            CloseStream(outer);
        }
        benchmark::DoNotOptimize(sum);
    }
    // The length must be taken before the stream is closed.
    state.SetBytesProcessed(state.iterations() * (int64_t)GetStreamLength(stream));
    CloseStream(stream);
}
BENCHMARK(BM_ReadChunkList)->Unit(benchmark::kMillisecond);

// Arguments: the input (0 design-like, 1 random) and the level.
void BM_LzwCompress(benchmark::State& state)
{
    CStream* source = MemoryStreamOf(Input((int)state.range(0)));
    int packed = 0;
    for (auto _ : state) {
        CStream* destination = OpenStream(nullptr, 65, FALSE);
        LzwCompress(source, destination, (int)state.range(1));
        packed = GetStreamLength(destination);
        CloseStream(destination);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)kSize);
    // Packed size over unpacked: 1 MB left of the 4 MB gives 0.25.
    state.counters["ratio"] = (double)packed / kSize;
    CloseStream(source);
}
BENCHMARK(BM_LzwCompress)->ArgsProduct({{0, 1}, {0, 2}})->Unit(benchmark::kMillisecond);

void BM_LzwExpand(benchmark::State& state)
{
    CStream* source = MemoryStreamOf(Input((int)state.range(0)));
    CStream* packed = OpenStream(nullptr, 65, FALSE);
    LzwCompress(source, packed, (int)state.range(1));
    for (auto _ : state) {
        RewindStream(packed);
        CStream* destination = OpenStream(nullptr, 65, FALSE);
        LzwExpand(packed, destination);
        benchmark::DoNotOptimize(GetStreamLength(destination));
        CloseStream(destination);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)kSize);
    CloseStream(packed);
    CloseStream(source);
}
BENCHMARK(BM_LzwExpand)->ArgsProduct({{0, 1}, {0, 2}})->Unit(benchmark::kMillisecond);

// Expansion alone: the codes decoded into a sink that drops the bytes, with
// no stream to write. Argument: the input (0 design-like, 1 random), packed
// at level 2. The codes per byte are given, for a cost per code.
void BM_LzwExpandAlone(benchmark::State& state)
{
    class DropExpandedBytes : public CExpandSink {
    public:
        BOOL Take(const BYTE*, int count) override
        {
            taken += count;
            return TRUE;
        }
        long long taken = 0;
    };
    CStream* source = MemoryStreamOf(Input((int)state.range(0)));
    CStream* packed = OpenStream(nullptr, 65, FALSE);
    LzwCompress(source, packed, 2);
    long long codes = 0;
    for (auto _ : state) {
        RewindStream(packed);
        // A new sink on each pass, so taken counts that pass alone.
        DropExpandedBytes drop;
        LzwExpand(packed, &drop, &codes);
        benchmark::DoNotOptimize(drop.taken);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)kSize);
    state.counters["codes_per_byte"] = (double)codes / kSize;
    CloseStream(packed);
    CloseStream(source);
}
BENCHMARK(BM_LzwExpandAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference for expansion alone: its output's bytes copied once.
void BM_CopyExpandedBytes(benchmark::State& state)
{
    const std::vector<BYTE>& input = Input(0);
    std::vector<BYTE> copy(input.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), input.data(), input.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)kSize);
}
BENCHMARK(BM_CopyExpandedBytes)->Unit(benchmark::kMillisecond);

} // namespace
