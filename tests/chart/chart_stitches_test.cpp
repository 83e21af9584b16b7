#include "chart/chart_test_helpers.h"
#include "chart/chart.h"
#include "chart/chart_item_transform.h"

#include "foundation/streams.h"
#include "lines/line_list.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"

#include <memory>
#include <pthread.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A definition of the given grid with segments between fractional points.
std::unique_ptr<CStitchDefinition> Definition(const char* name, int width, int height,
                                              std::vector<std::vector<double>> segments)
{
    CChart chart;
    chart.AllocateGrid(width, height);
    for (const auto& s : segments) {
        CLineSegment line;
        line.SetStart(CDoublePoint(s[0], s[1]));
        line.SetEnd(CDoublePoint(s[2], s[3]));
        line.SetColour(1);
        chart.AddLine(line);
    }
    CStitchGeometry geometry;
    geometry.FromChart(chart);
    return std::make_unique<CStitchDefinition>(CString(name), geometry);
}

} // namespace

TEST(ChartStitchesTest, PlacedStitchNormalisesToItsFirstCell)
{
    auto inside = Definition("a", 2, 2, {{0.5, 0.5, 1.5, 1.5}});
    CPlacedStitch a(10, 10, 3, inside.get());
    EXPECT_EQ(a.GetX(), 10);
    EXPECT_EQ(a.GetY(), 10);
    EXPECT_EQ(a.GetWidth(), 2);
    EXPECT_EQ(a.GetHeight(), 2);

    auto shifted = Definition("b", 3, 1, {{1.2, 0, 2.7, 1}});
    CPlacedStitch b(10, 10, 3, shifted.get());
    EXPECT_EQ(b.GetX(), 11);
    EXPECT_EQ(b.GetY(), 10);
    EXPECT_EQ(b.GetWidth(), 2);
    EXPECT_EQ(b.GetHeight(), 1);
    CLineSegment segment;
    b.GetDefinition()->GetSegment(&segment, 0);
    EXPECT_NEAR(segment.GetStart().x, 0.2, 1.0 / 256);
    EXPECT_NEAR(segment.GetEnd().x, 1.7, 1.0 / 256);
    // The library's definition is not changed.
    EXPECT_NEAR(shifted->GetMinX(), 1.2, 1.0 / 256);

    CPlacedStitch scaled(4, 5, 8, 7, 2, inside.get());
    EXPECT_EQ(scaled.GetWidth(), 4);
    EXPECT_EQ(scaled.GetHeight(), 2);
}

TEST(ChartStitchesTest, StretchedBetweenTwoPoints)
{
    // Start (0, 0.5) and end (1, 0.5): one cell apart, doubled to reach
    // from (3.5, 2) to (5.5, 2).
    auto link = Definition("link", 1, 1, {{0, 0.5, 1, 0.5}, {0.5, 0, 0.5, 1}});
    ASSERT_EQ(link->GetStartPoint(), CDoublePoint(0, 0.5));
    ASSERT_EQ(link->GetEndPoint(), CDoublePoint(1, 0.5));
    CChart chart;
    chart.AddSpecialtyStitch(link.get(), CDoublePoint(3.5, 2), CDoublePoint(5.5, 2), 4, FALSE);
    ASSERT_EQ(chart.GetSpecialtyStitchCount(), 1);
    const CPlacedStitch* stitch = chart.GetSpecialtyStitch(0);
    EXPECT_EQ(stitch->GetX(), 3);
    EXPECT_EQ(stitch->GetY(), 1);
    EXPECT_EQ(stitch->GetWidth(), 3);
    EXPECT_EQ(stitch->GetHeight(), 2);
    CLineSegment across, down;
    stitch->GetDefinition()->GetSegment(&across, 0);
    stitch->GetDefinition()->GetSegment(&down, 1);
    EXPECT_NEAR(across.GetStart().x + 3, 3.5, 1.0 / 256);
    EXPECT_NEAR(across.GetEnd().x + 3, 5.5, 1.0 / 256);
    EXPECT_NEAR(down.GetStart().y + 1, 1, 1.0 / 256);
    EXPECT_NEAR(down.GetEnd().y + 1, 3, 1.0 / 256);
}

TEST(ChartStitchesTest, Reorient)
{
    auto bar = Definition("bar", 3, 1, {{0, 0, 3, 1}});
    CPlacedStitch stitch(5, 5, 1, bar.get());
    stitch.Reorient(0, 1);
    EXPECT_EQ(stitch.GetX(), 5);
    EXPECT_EQ(stitch.GetWidth(), 3);
    stitch.Reorient(2, 1);
    // Turned half round onto the origin cell, a negated coordinate moving
    // to the far side of its cell: the segment (5, 5)-(8, 6) becomes
    // (1 - 5, 1 - 5)-(1 - 8, 1 - 6) = (-4, -4)-(-7, -5), so the stitch
    // covers columns -7..-5 and row -5.
    EXPECT_EQ(stitch.GetX(), -7);
    EXPECT_EQ(stitch.GetY(), -5);
    EXPECT_EQ(stitch.GetWidth(), 3);
    EXPECT_EQ(stitch.GetHeight(), 1);
    CPlacedStitch turned(0, 0, 1, bar.get());
    turned.Reorient(7, 2);
    EXPECT_EQ(turned.GetWidth(), 2);
    EXPECT_EQ(turned.GetHeight(), 6);
}

// A one-cell stitch placed turned at a cell lands on that cell in every
// orientation: its corners 0 and 1 map onto 0 and 1 again, each negated
// coordinate moving one cell over.
TEST(ChartStitchesTest, ATurnedOneCellStitchLandsOnItsCell)
{
    auto small = Definition("small", 1, 1, {{0, 0, 1, 1}});
    for (int orientation = 0; orientation < 8; orientation++) {
        CChart chart;
        chart.AllocateGrid(10, 10);
        chart.PlaceTurnedSpecialtyStitchAt(small.get(), 5, 5, 3, orientation, 1, FALSE);
        ASSERT_EQ(chart.GetSpecialtyStitchCount(), 1);
        EXPECT_EQ(chart.GetSpecialtyStitch(0)->GetX(), 5) << orientation;
        EXPECT_EQ(chart.GetSpecialtyStitch(0)->GetY(), 5) << orientation;
        EXPECT_EQ(chart.GetSpecialtyStitch(0)->GetWidth(), 1) << orientation;
    }
}

// A chart item turned or mirrored in each of the eight orientations: a
// one-cell stitch placed on the stitched cell (1, 0) of a 10 x 7 chart ends
// on the cell that stitched cell ends on. The cell's place is read from the
// turned grid, not from the stitch's own arithmetic; the unequal sides and
// the cell off the corner tell across from down and each axis's shift.
TEST(ChartStitchesTest, ATurnedItemKeepsEachStitchOnItsCell)
{
    auto small = Definition("small", 1, 1, {{0, 0, 1, 1}});
    for (int orientation = 0; orientation < 8; orientation++) {
        CChart source;
        source.AllocateGrid(10, 7);
        source.SetCellAt(1, 0, CCell(3));
        source.PlaceSpecialtyStitchAt(small.get(), 1, 0, 4, FALSE);
        CChart target;
        TransformChartInto(&source, &target, orientation, 1);
        int cellX = -1, cellY = -1;
        for (int y = 0; y < target.GetHeight(); y++)
            for (int x = 0; x < target.GetWidth(); x++)
                if (target.GetCellAt(x, y)->IsNotAll(0)) {
                    cellX = x;
                    cellY = y;
                }
        ASSERT_GE(cellX, 0) << orientation;
        ASSERT_EQ(target.GetSpecialtyStitchCount(), 1) << orientation;
        EXPECT_EQ(target.GetSpecialtyStitch(0)->GetX(), cellX) << orientation;
        EXPECT_EQ(target.GetSpecialtyStitch(0)->GetY(), cellY) << orientation;
    }
}

TEST(ChartStitchesTest, ChartListOperations)
{
    auto small = Definition("small", 1, 1, {{0, 0, 1, 1}});
    auto wide = Definition("wide", 2, 1, {{0, 0, 2, 1}});
    CChart chart;
    chart.AllocateGrid(10, 10);
    chart.PlaceSpecialtyStitchAt(small.get(), 2, 2, 4, FALSE);
    chart.PlaceSpecialtyStitchAt(wide.get(), 2, 2, 5, FALSE);
    chart.PlaceSpecialtyStitchAt(small.get(), 2, 2, 6, FALSE);
    ASSERT_EQ(chart.GetSpecialtyStitchCount(), 2);
    EXPECT_EQ(chart.GetSpecialtyStitch(0)->GetColour(), 5);
    EXPECT_EQ(chart.GetSpecialtyStitch(1)->GetColour(), 6);
    EXPECT_EQ(chart.FindSpecialtyStitch(CString("wide"), 5), chart.GetSpecialtyStitch(0));
    EXPECT_EQ(chart.FindSpecialtyStitch(CString("wide"), 6), nullptr);
    EXPECT_TRUE(chart.HasSpecialtyStitchNamed(CString("small")));

    chart.SetSpecialtyStitch(2, CPlacedStitch(0, 0, 9, small.get()));
    EXPECT_EQ(chart.GetSpecialtyStitchCount(), 2);

    int used[256] = {};
    chart.CountColourUse(used);
    EXPECT_EQ(used[5], 5);
    int l, t, r, b;
    chart.GetStitchedBounds(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{2, 2, 4, 3}));
    EXPECT_FALSE(chart.AnySpecialtyStitchOutside(0, 0, 4, 3));
    EXPECT_TRUE(chart.AnySpecialtyStitchOutside(0, 0, 3, 3));

    CChart none;
    EXPECT_EQ(chart.TransformSpecialtyStitchesTo(nullptr, 1, 1, 0, 0), 2);
    chart.TransformSpecialtyStitchesTo(&none, 0, 1, 3, 0);
    ASSERT_EQ(none.GetSpecialtyStitchCount(), 2);
    EXPECT_EQ(none.GetSpecialtyStitch(1)->GetX(), 5);

    // The rectangle also loses its cells but keeps lines and line objects.
    chart.SetCellAt(3, 3, CCell(1));
    CLineSegment line;
    line.SetEndCell(CShortPoint(9, 9));
    chart.AddLine(line);
    chart.AddLineObject(CLineObject(3, 3, 1, 0));
    chart.DeleteSpecialtyStitchesInRect(2, 2, 2, 2);
    EXPECT_EQ(chart.GetSpecialtyStitchCount(), 0);
    EXPECT_TRUE(chart.GetCellAt(3, 3)->IsAll(0));
    EXPECT_EQ(chart.GetLineCount(), 1);
    EXPECT_EQ(chart.GetLineObjectCount(), 1);
}

TEST(ChartStitchesTest, RemovingDuplicates)
{
    auto small = Definition("small", 1, 1, {{0, 0, 1, 1}});
    auto other = Definition("small", 1, 1, {{0, 0.5, 1, 1}});
    CChart chart;
    chart.AppendSpecialtyStitch(CPlacedStitch(1, 1, 2, small.get()), FALSE);
    chart.AppendSpecialtyStitch(CPlacedStitch(1, 1, 3, small.get()), FALSE);
    EXPECT_EQ(chart.RemoveDuplicateSpecialtyStitches(), 1);
    ASSERT_EQ(chart.GetSpecialtyStitchCount(), 1);
    EXPECT_EQ(chart.GetSpecialtyStitch(0)->GetColour(), 3);
    chart.AppendSpecialtyStitch(CPlacedStitch(1, 1, 4, other.get()), FALSE);
    EXPECT_EQ(chart.RemoveDuplicateSpecialtyStitches(), 0);
}

TEST(ChartStitchesTest, SavedStitchesRoundTripAndEmptyOnesAreDropped)
{
    auto cross = Definition("cross", 2, 2, {{0, 0, 2, 2}, {2, 0, 0, 2}});
    CChart chart;
    chart.AllocateGrid(6, 6);
    chart.AppendSpecialtyStitch(CPlacedStitch(1, 2, 7, cross.get()), FALSE);
    CPlacedStitch empty;
    chart.AppendSpecialtyStitch(empty, FALSE);
    std::vector<BYTE> first = SavedChartBytes(chart);

    CChart loaded;
    LoadChartBytes(loaded, first);
    ASSERT_EQ(loaded.GetSpecialtyStitchCount(), 1);
    const CPlacedStitch* stitch = loaded.GetSpecialtyStitch(0);
    EXPECT_EQ(stitch->GetX(), 1);
    EXPECT_EQ(stitch->GetY(), 2);
    EXPECT_EQ(stitch->GetColour(), 7);
    EXPECT_EQ(stitch->GetDefinition()->GetSegmentCount(), 2);
    EXPECT_TRUE(stitch->GetName() == "cross");
    std::vector<BYTE> second = SavedChartBytes(loaded);
    CChart again;
    LoadChartBytes(again, second);
    EXPECT_EQ(SavedChartBytes(again), second);
}

TEST(ChartStitchesTest, OlderStitchChunks)
{
    // An older placed stitch: position and size in chunk 1428, the
    // definition as name, properties, points and geometry chunks.
    CStream* s = OpenStream(nullptr, 65, FALSE);
    {
        CChunkWriter c(s, PLACED_STITCH_TAG_OLD_RECT);
        for (int v : {3, 4, 2, 2, 9})
            WriteInt(s, v);
    }
    {
        CChunkWriter c(s, PLACED_STITCH_TAG_DEFINITION);
        {
            CChunkWriter n(s, STITCH_DEFINITION_TAG_NAME);
            WriteString(s, CString("old"));
        }
        {
            CChunkWriter p(s, STITCH_DEFINITION_TAG_OLD_PROPERTIES);
            WriteDWord(s, 0x002);
            WriteInt(s, 12);
        }
        {
            CChunkWriter g(s, STITCH_DEFINITION_TAG_OLD_GEOMETRY);
            WriteInt(s, 1);
            WriteInt(s, 1);
            CLineList list;
            CLineSegment line;
            line.SetEnd(CDoublePoint(1, 1));
            list.Add(line);
            list.SaveRaw(s);
        }
        WriteEndOfChunks(s);
    }
    WriteEndOfChunks(s);
    RewindStream(s);
    CPlacedStitch stitch;
    stitch.Load(s);
    CloseStream(s);
    EXPECT_EQ(stitch.GetX(), 3);
    EXPECT_EQ(stitch.GetY(), 4);
    EXPECT_EQ(stitch.GetColour(), 9);
    EXPECT_EQ(stitch.GetWidth(), 2);
    EXPECT_EQ(stitch.GetHeight(), 2);
    ASSERT_NE(stitch.GetDefinition(), nullptr);
    EXPECT_EQ(stitch.GetDefinition()->GetProperties(), 0x202u);
    EXPECT_EQ(stitch.GetDefinition()->GetSymbol(), 12);
    // The end point is found before the old size scales the segments.
    EXPECT_EQ(stitch.GetDefinition()->GetEndPoint(), CDoublePoint(1, 1));
}

namespace {

void AppendInt(std::vector<BYTE>& out, int value)
{
    for (int i = 0; i < 4; i++)
        out.push_back((BYTE)((unsigned)value >> (8 * i)));
}

// chart -> specialty stitch -> definition -> chart ... `levels` charts deep,
// written in one pass from the outside in. Every chart holds a 1 x 1 grid
// with one line, so each definition whose chart is read has a segment.
std::vector<BYTE> NestedDefinitionCharts(int levels)
{
    if (levels < 1)
        return {};
    CChart lined;
    lined.AllocateGrid(1, 1);
    CLineSegment line;
    line.SetEnd(CDoublePoint(1, 1));
    line.SetColour(1);
    lined.AddLine(line);
    std::vector<BYTE> prefix = SavedChartBytes(lined);
    prefix.erase(prefix.end() - 4, prefix.end()); // without its end marker
    const int p = (int)prefix.size();

    // Sizes from the innermost chart out: a chart holding a stitch whose
    // definition holds a chart of c bytes takes p + c + 40 bytes.
    std::vector<int> size((size_t)levels);
    size[levels - 1] = p + 4;
    for (int i = levels - 2; i >= 0; i--)
        size[i] = p + size[i + 1] + 40;

    std::vector<BYTE> out;
    out.reserve((size_t)size[0]);
    for (int i = 0; i + 1 < levels; i++) {
        const int inner = size[i + 1];
        out.insert(out.end(), prefix.begin(), prefix.end());
        AppendInt(out, CHART_TAG_SPECIALTY);
        AppendInt(out, 4 + inner + 24);
        AppendInt(out, 1);
        AppendInt(out, PLACED_STITCH_TAG_DEFINITION);
        AppendInt(out, inner + 12);
        AppendInt(out, STITCH_DEFINITION_TAG_CHART);
        AppendInt(out, inner);
    }
    out.insert(out.end(), prefix.begin(), prefix.end());
    // The innermost chart's end, then per level the definition's, the
    // stitch's and the chart's end markers.
    AppendInt(out, -1);
    for (int i = 1; i < levels; i++)
        for (int marker = 0; marker < 3; marker++)
            AppendInt(out, -1);
    return out;
}

struct NestedLoad {
    const std::vector<BYTE>* bytes;
    int stitches = -1;
    int segments = -1;
};

void* LoadNested(void* argument)
{
    auto* load = (NestedLoad*)argument;
    CChart chart;
    LoadChartBytes(chart, *load->bytes);
    load->stitches = chart.GetSpecialtyStitchCount();
    if (load->stitches == 1)
        load->segments = chart.GetSpecialtyStitch(0)->GetDefinition()->GetSegmentCount();
    return nullptr;
}

// Loads the bytes on a thread with a stack of the given size.
NestedLoad LoadOnSmallStack(const std::vector<BYTE>& bytes, size_t stackSize)
{
    NestedLoad load{&bytes};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, LoadNested, &load) == 0)
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return load;
}

} // namespace

TEST(ChartStitchesTest, NestedDefinitionChartsWithinTheLimitKeepTheirLines)
{
    std::vector<BYTE> bytes = NestedDefinitionCharts(5);
    CChart chart;
    LoadChartBytes(chart, bytes);
    ASSERT_EQ(chart.GetSpecialtyStitchCount(), 1);
    EXPECT_EQ(chart.GetSpecialtyStitch(0)->GetDefinition()->GetSegmentCount(), 1);
}

// A damaged file can nest definition charts without end; reading stops a
// few levels down, so the stack a load takes is bounded. Without the stop
// these 3000 levels overflow the thread's 512 KB stack.
TEST(ChartStitchesTest, DeeplyNestedDefinitionChartsStop)
{
    std::vector<BYTE> bytes = NestedDefinitionCharts(3000);
    NestedLoad load = LoadOnSmallStack(bytes, 512 * 1024);
    EXPECT_EQ(load.stitches, 1);
    EXPECT_EQ(load.segments, 1);
}
