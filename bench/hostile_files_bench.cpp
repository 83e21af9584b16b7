// Small hostile files that once cost seconds, read as the program reads
// them, each beside a reference of the work a real design of the declared
// size needs in the same run: a plain fill of the declared grid's cells, a
// copy of the file's bytes.
#include "document/active_document.h"
#include "document/older_design_files.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Bytes {
    std::vector<BYTE> data;
    Bytes& Int(int value)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back((BYTE)((unsigned)value >> (8 * i)));
        return *this;
    }
    Bytes& Short(int value)
    {
        data.push_back((BYTE)(value & 0xFF));
        data.push_back((BYTE)((value >> 8) & 0xFF));
        return *this;
    }
    Bytes& Double(double value)
    {
        BYTE raw[8];
        std::memcpy(raw, &value, 8);
        data.insert(data.end(), raw, raw + 8);
        return *this;
    }
    Bytes& Chunk(int tag, const Bytes& body)
    {
        Int(tag).Int((int)body.data.size());
        data.insert(data.end(), body.data.begin(), body.data.end());
        return *this;
    }
    Bytes& End() { return Int(-1); }
};

CStream* StreamOf(const std::vector<BYTE>& bytes)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytesAt(stream, 0, bytes.data(), (int)bytes.size());
    RewindStream(stream);
    return stream;
}

// A torchon design whose chart is only a size chunk of 4096 x 4096 cells,
// at the steepest angle a file may give (a pin row every quarter cell).
std::vector<BYTE> TorchonDesign()
{
    Bytes chart, pins, design;
    chart.Chunk(325, Bytes().Int(4096).Int(4096)).End();
    pins.Chunk(4368, Bytes().Double(std::atan(2.0))).End();
    design.Chunk(741, chart).Chunk(747, pins).End();
    return design.data;
}

void BM_HostileTorchonDesignLoad(benchmark::State& state)
{
    const std::vector<BYTE> bytes = TorchonDesign();
    for (auto _ : state) {
        CTavelDoc document;
        document.SetDesignType(2048);
        CStream* stream = StreamOf(bytes);
        document.CDesign::Load(stream, FALSE);
        CloseStream(stream);
        benchmark::DoNotOptimize(document.GetPinCount());
    }
}
BENCHMARK(BM_HostileTorchonDesignLoad)->Unit(benchmark::kMillisecond);

// The reference: filling the cells of a real 4096 x 4096 design once.
void BM_FillDeclaredGrid(benchmark::State& state)
{
    std::vector<uint32_t> cells((size_t)4096 * 4096);
    for (auto _ : state) {
        std::memset(cells.data(), 1, cells.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_FillDeclaredGrid)->Unit(benchmark::kMillisecond);

// A version 8 design of 2 x 2 cells whose one polyline runs 3,000 times
// between far corners of the half-cell range (12 KB).
std::vector<BYTE> FarLinesDesign()
{
    Bytes file;
    file.Short(2).Short(2);
    for (int row = 0; row < 2; ++row)
        file.data.insert(file.data.end(), {8, 0});
    file.Short(4).Short(-1).Short(1).Short(3000).Short(1);
    for (int i = 0; i < 3000; ++i)
        file.Short(i % 2 ? 32000 : -32000).Short(i % 2 ? 32000 : -32000);
    return file.data;
}

// Reads the bytes as a version 8 design into the document, made active.
void ReadOlderDesignBytes(const std::vector<BYTE>& bytes, CTavelDoc& document)
{
    CActiveDocumentScope active(&document);
    CStream* stream = StreamOf(bytes);
    benchmark::DoNotOptimize(ReadOlderDesign(stream, 8, 0));
    CloseStream(stream);
}

void BM_HostileOlderDesignFarLines(benchmark::State& state)
{
    const std::vector<BYTE> bytes = FarLinesDesign();
    for (auto _ : state) {
        CTavelDoc document;
        ReadOlderDesignBytes(bytes, document);
        CActiveDocumentScope active(&document);
        while (document.RunIdleStep()) {
        }
    }
}
BENCHMARK(BM_HostileOlderDesignFarLines)->Unit(benchmark::kMillisecond);

// The reference: copying the file's bytes.
void BM_CopyFarLinesFile(benchmark::State& state)
{
    const std::vector<BYTE> bytes = FarLinesDesign();
    std::vector<BYTE> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyFarLinesFile);

// A version 8 design of 200 x 200 cells (rows of 800 bytes packed as
// four runs of 200) holding n French knots at distinct points inside it
// (10 bytes each): each knot looks for the one it replaces.
std::vector<BYTE> KnotsDesign(int count)
{
    Bytes file;
    file.Short(200).Short(200);
    for (int run = 0; run < 200 * 4; ++run)
        file.data.insert(file.data.end(), {200, 0});
    file.Short(4).Short(-5).Int(count);
    for (int i = 0; i < count; ++i) {
        const int x = i % 400, y = i / 400;
        file.Short(1).Short(x).Short(y).Short(x).Short(y);
    }
    return file.data;
}

void BM_OlderDesignKnotsLoad(benchmark::State& state)
{
    const std::vector<BYTE> bytes = KnotsDesign((int)state.range(0));
    for (auto _ : state) {
        CTavelDoc document;
        ReadOlderDesignBytes(bytes, document);
        benchmark::DoNotOptimize(document.GetLineCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OlderDesignKnotsLoad)->Arg(10000)->Arg(40000)->Arg(120000)->Unit(benchmark::kMillisecond);

// The reference: the same knots appended straight to a design's lines,
// with no look-up for a knot to replace.
void BM_AppendKnotsReference(benchmark::State& state)
{
    const int count = (int)state.range(0);
    for (auto _ : state) {
        CTavelDoc document;
        document.AllocateGrid(200, 200);
        for (int i = 0; i < count; ++i) {
            const CShortPoint at((short)(i % 400), (short)(i / 400));
            document.CChart::AddLine(CLineSegment(at, at, 1, FALSE));
        }
        benchmark::DoNotOptimize(document.GetLineCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppendKnotsReference)->Arg(10000)->Arg(40000)->Arg(120000)->Unit(benchmark::kMillisecond);

} // namespace
