// Fuzz targets of the design data: a chart alone, and a whole design of
// each kind with its items, palettes, lace and beads, saved again after
// reading so that a save is held to what the design really holds.
#include "fuzz/targets/fuzz_support.h"

#include "chart/chart.h"
#include "chart/design.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"

#include <algorithm>
#include <iterator>

namespace {

// Cross stitch, knitting, torchon lace, lace, long stitch, bead: the kinds
// whose reading differs.
constexpr int kDesignTypes[] = {1, 2, 2048, 8192, 0x40000, 0x200000};

void RunChart(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CChart chart;
    chart.Load(input.stream());
    FuzzBytes saved = WrittenBytes([&](CStream* s) { chart.Save(s); });
    FuzzCheck(saved.size() <= DesignSaveBound(size, (long long)chart.GetWidth() * chart.GetHeight(), chart.GetHeight()),
              "a chart saves no more than it holds");
}

void SeedChart(std::vector<FuzzBytes>* out)
{
    CChart chart;
    chart.AllocateGrid(12, 9);
    chart.SetCellAt(2, 3, CCell(5));
    chart.SetCellAt(4, 4, CCell(1, 0, 2, 3));
    chart.AddLine(CLineSegment(CShortPoint(2, 2), CShortPoint(6, 4), 4, FALSE));
    out->push_back(WrittenBytes([&](CStream* s) { chart.Save(s); }));
}

void RunDesign(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    CTavelDoc document;
    document.SetDesignType(kDesignTypes[data[0] % std::size(kDesignTypes)]);
    FuzzInput input(data + 1, size - 1);
    document.CDesign::Load(input.stream(), FALSE);
    long long cells = (long long)document.GetWidth() * document.GetHeight();
    // The stitch store's passes read every stitch back; on grids of a
    // realistic size they run to the end.
    if (cells <= (1 << 20))
        for (int steps = 0; document.RunIdleStep() && steps < 100000; ++steps) {
        }
    FuzzBytes saved = WrittenBytes([&](CStream* s) { document.CDesign::Save(s, FALSE); });
    FuzzCheck(saved.size() <= DesignSaveBound(size, cells, document.GetHeight()), "a design saves no more than it holds");
}

void SeedDesign(std::vector<FuzzBytes>* out)
{
    for (int type : kDesignTypes) {
        CTavelDoc document;
        document.SetDesignType(type);
        document.AllocateGrid(20, 16);
        document.SetCellAt(3, 3, CCell(2));
        document.SetCellAt(7, 5, CCell(0, 4, 4, 0));
        document.AddLine(CLineSegment(CShortPoint(4, 4), CShortPoint(18, 12), 3, FALSE));
        FuzzBytes bytes = WrittenBytes([&](CStream* s) { document.CDesign::Save(s, FALSE); });
        int index = (int)(std::find(std::begin(kDesignTypes), std::end(kDesignTypes), type) - std::begin(kDesignTypes));
        bytes.insert(bytes.begin(), (uint8_t)index);
        out->push_back(bytes);
    }
}

} // namespace

void AddDesignFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"chart", RunChart, SeedChart});
    targets->push_back({"design", RunDesign, SeedDesign});
}
