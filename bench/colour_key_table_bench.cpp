// Building the colour key table of a large design (every cell, stitch
// record and line counted, 200 colours named in every registered chart)
// beside a plain histogram of the same grid's cells.
#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "threadusage/colour_key_table.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>

namespace {

class KeyBenchDoc : public CTavelDoc {};

// Colours 1 to last named and numbered in two charts; every tenth a blend
// when asked.
void NameColours(KeyBenchDoc& doc, int last, bool blends)
{
    for (int i = 1; i <= last; ++i) {
        CPaletteColour& colour = doc.GetColourRef(doc.GetChartName(), i);
        CString number;
        number.Format("%d", 100 + i);
        colour.SetName("Colour " + number);
        colour.SetThreadNumber("DMC", number);
        colour.SetThreadNumber("Anchor", number);
        if (blends && i % 10 == 0)
            colour.SetThreadNumber("DMC + Anchor", number + " + " + number);
    }
}

// 1000 x 1000 cells of 200 colours, a part stitch in every 50th cell,
// 10,000 lines and every tenth colour a blend.
std::unique_ptr<KeyBenchDoc> LargeDesign()
{
    auto doc = std::make_unique<KeyBenchDoc>();
    doc->CTavelDoc::AllocateGrid(1000, 1000);
    doc->SetLastColourIndex(200);
    std::mt19937 random(5);
    for (int y = 0; y < 1000; ++y) {
        int colour = 1;
        for (int x = 0; x < 1000; ++x) {
            if (random() % 8 == 0)
                colour = (int)(random() % 200) + 1;
            doc->SetCellAt(x, y, CCell(colour));
            if ((x + y * 1000) % 50 == 0) {
                CStitchCell record;
                *record.GetPart(0) = CCell(colour % 200 + 1);
                *record.GetPart(6) = CCell(0, 0, colour, colour);
                doc->SetStitchCellAt(x, y, record);
            }
        }
    }
    for (int i = 0; i < 10000; ++i) {
        const short x = (short)(random() % 1990), y = (short)(random() % 1990);
        doc->AddLine(CLineSegment(CShortPoint(x, y), CShortPoint((short)(x + 3), (short)(y + 1)),
                                  (int)(random() % 200) + 1, i % 7 == 0));
    }
    NameColours(*doc, 200, true);
    return doc;
}

void BM_ColourKeyTableBuild(benchmark::State& state)
{
    auto doc = LargeDesign();
    SetActiveDocument(doc.get(), TRUE);
    for (auto _ : state) {
        FreeColourKeyTableCache();
        CColourKeyTable table(doc.get(), 6);
        benchmark::DoNotOptimize(table.BuildThreadRows());
    }
    SetActiveDocument(nullptr, TRUE);
}
BENCHMARK(BM_ColourKeyTableBuild)->Unit(benchmark::kMillisecond);

// The reference: one pass that counts the quarters of every cell.
void BM_ColourKeyTableHistogramReference(benchmark::State& state)
{
    auto doc = LargeDesign();
    for (auto _ : state) {
        std::array<int, 256> counts{};
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1000; ++x) {
                const CCell* cell = doc->GetCellAt(x, y);
                for (int q = 0; q < 4; ++q)
                    ++counts[cell->GetQuarter(q)];
            }
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_ColourKeyTableHistogramReference)->Unit(benchmark::kMillisecond);

// A key of a design whose palette runs to its last entry (255) while three
// colours are stitched: the table is built once (kept for the next key) and
// its 252 unused rows are dropped at every key drawn.
std::unique_ptr<KeyBenchDoc> SparseDesign()
{
    auto doc = std::make_unique<KeyBenchDoc>();
    doc->CTavelDoc::AllocateGrid(30, 30);
    doc->SetLastColourIndex(255);
    NameColours(*doc, 255, false);
    for (int x = 0; x < 30; ++x)
        doc->SetCellAt(x, x, CCell(1 + x % 3 * 100));
    return doc;
}

void BM_ColourKeyTableUsedRowsOfSparsePalette(benchmark::State& state)
{
    auto doc = SparseDesign();
    SetActiveDocument(doc.get(), TRUE);
    for (auto _ : state) {
        CColourKeyTable table(doc.get(), 6);
        benchmark::DoNotOptimize(table.BuildUsedRows(FALSE));
    }
    SetActiveDocument(nullptr, TRUE);
}
BENCHMARK(BM_ColourKeyTableUsedRowsOfSparsePalette)->Unit(benchmark::kMicrosecond);

// The reference: the kept table of all 256 rows copied, as each key gets it
// before its rows are dropped.
void BM_ColourKeyTableKeptTableCopyReference(benchmark::State& state)
{
    auto doc = SparseDesign();
    SetActiveDocument(doc.get(), TRUE);
    CColourKeyTable kept(doc.get(), 6);
    kept.Build(TRUE, TRUE, FALSE);
    for (auto _ : state) {
        CColourKeyTable copy(kept);
        benchmark::DoNotOptimize(copy.GetRowCount());
    }
    SetActiveDocument(nullptr, TRUE);
}
BENCHMARK(BM_ColourKeyTableKeptTableCopyReference)->Unit(benchmark::kMicrosecond);

} // namespace
