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
    for (int i = 1; i <= 200; ++i) {
        CPaletteColour& colour = doc->GetColourRef(doc->GetChartName(), i);
        CString number;
        number.Format("%d", 100 + i);
        colour.SetName("Colour " + number);
        colour.SetThreadNumber("DMC", number);
        colour.SetThreadNumber("Anchor", number);
        if (i % 10 == 0)
            colour.SetThreadNumber("DMC + Anchor", number + " + " + number);
    }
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

} // namespace
