// Which lines the painters join into one run, seen through the pixels: a
// run takes the layer colour of its first line, so a line drawn in that
// colour belongs to the first line's run. Also the printed width of
// blackwork lines on a printed fabric and the cut of long blackwork lines.
#include "view/view_fixture.h"

#include "chart/layer_state.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "lines/line_list.h"
#include "printing/output_device.h"
#include "printsettings/print_options.h"

#include <cmath>

namespace {

constexpr COLORREF kJoinWhite = RGB(255, 255, 255);
constexpr COLORREF kJoinGreen = RGB(0, 160, 0);
constexpr double kDegree = 3.1415926535 / 180;

CLineSegment LayerLine(const CDoublePoint& a, const CDoublePoint& b, int layer)
{
    CLineSegment line;
    line.SetStart(a);
    line.SetEnd(b);
    line.SetColour(1);
    line.SetWidth(GetNormalLineWidth());
    line.SetLayer(layer);
    return line;
}

// Half-cell lines end to start, the k-th running in the direction
// (directions[k] degrees from the positive x axis); the first lies in
// layer 1, whose own colour is green, the others in layer 0.
CLineList Chain(CDoublePoint at, std::initializer_list<double> directions)
{
    CLineList list;
    int layer = 1;
    for (double degrees : directions) {
        CDoublePoint next(at.x + 0.5 * std::cos(degrees * kDegree), at.y + 0.5 * std::sin(degrees * kDegree));
        list.Add(LayerLine(at, next, layer));
        layer = 0;
        at = next;
    }
    return list;
}

// The pixel in the middle of line i of the list on the view.
POINT Middle(const CLineList& list, int i, const CTavelView& view)
{
    CLineSegment line;
    list.GetAt(line, i);
    CShortPoint pixel;
    view.DesignPointToPixel(&pixel, (line.GetStart() + line.GetEnd()) * 0.5);
    return {pixel.x, pixel.y};
}

class LineRunJoiningTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        SetUseOldStitchLines(1);
        // Long stitch joins runs on the view and never cuts lines.
        doc->SetDesignType(0x40000);
        view->SetBackstitchDisplayType(0);
        Place(20, 0, 0);
        doc->GetLayerState().SetLayerMarked(1, FALSE);
        doc->GetLayerState().SetLayerColour(1, (int)kJoinGreen);
    }

    // The colour at the middle of each line after drawing the list.
    std::vector<COLORREF> Draw(CLineList& list)
    {
        Canvas canvas(200, 200);
        Section section(canvas);
        list.Draw(FALSE);
        std::vector<COLORREF> colours;
        for (int i = 0; i < list.GetCount(); ++i) {
            POINT p = Middle(list, i, *view);
            colours.push_back(canvas.At(p.x, p.y));
        }
        return colours;
    }
};

} // namespace

TEST_F(LineRunJoiningTest, RightToLeftLinesTurningGentlyFormOneRun)
{
    // Direction 180 degrees runs right to left: its angle from the end to
    // the start is 0, so the first line continues the starting direction.
    struct Case {
        std::initializer_list<double> directions;
        std::vector<COLORREF> expected;
    } cases[] = {
        // Each turning 30 degrees from the one before: one run.
        {{180, 210, 240}, {kJoinGreen, kJoinGreen, kJoinGreen}},
        // A turn of 45 degrees: the second line is drawn by itself and the
        // third starts a new run.
        {{180, 225, 255}, {kJoinGreen, kRed, kRed}},
        // A first line running left to right is 180 degrees from the
        // starting direction: a run of its own.
        {{0, 0, 0}, {kJoinGreen, kRed, kRed}},
    };
    for (const Case& c : cases) {
        CLineList list = Chain(CDoublePoint(8, 5), c.directions);
        EXPECT_EQ(Draw(list), c.expected) << *c.directions.begin() << " " << *(c.directions.begin() + 1);
    }
}

TEST_F(LineRunJoiningTest, ALineAfterALongOneTurnsFromTheLongOnesDirection)
{
    // A line of a whole cell is drawn by itself, but the next half-cell
    // line is still tested for a sharp turn against its direction. The
    // long line (layer 0, red) ends at (7, 5); the green line (layer 1)
    // goes on to the left, the last (layer 0) turns 30 degrees from it.
    // After a long line running left as well the green one starts a run
    // the last joins; after one running down it turns 90 degrees (over
    // the 40 of a sharp turn), is drawn by itself, and the last starts a
    // run of its own.
    struct Case {
        CDoublePoint longStart;
        std::vector<COLORREF> expected;
    } cases[] = {
        {CDoublePoint(8, 5), {kRed, kJoinGreen, kJoinGreen}},
        {CDoublePoint(7, 4), {kRed, kJoinGreen, kRed}},
    };
    for (const Case& c : cases) {
        CLineList list;
        list.Add(LayerLine(c.longStart, CDoublePoint(7, 5), 0));
        list.Add(LayerLine(CDoublePoint(7, 5), CDoublePoint(6.5, 5), 1));
        list.Add(LayerLine(CDoublePoint(6.5, 5),
                           CDoublePoint(6.5 + 0.5 * std::cos(210 * kDegree), 5 + 0.5 * std::sin(210 * kDegree)), 0));
        EXPECT_EQ(Draw(list), c.expected) << c.longStart.x;
    }
}

TEST_F(LineRunJoiningTest, PrintedBlackworkLinesTakeTheirWidthOnThePrintedFabric)
{
    doc->SetDesignType(4);
    SetBstitchLinesPercent(100);
    doc->GetPrintOptions().SetFabricCountAcross(10);
    // Thread width factor 0.8 / 50 (no chart): without a printed fabric
    // w = trunc(10 x 20 x 0.016 + 0.5) = 3, on one 0.016 x 7 / 2 gives
    // w = trunc(11.7) = 11. The outline's sides lie w / 2 (integer) above
    // and below the line, so 2 and 10 rows are inked.
    struct Case {
        int fabric;
        int rows;
    } cases[] = {{0, 2}, {2, 10}};
    for (const Case& c : cases) {
        doc->GetPrintOptions().SetPrintFabricType(c.fabric);
        Canvas canvas(200, 100);
        COutputDevice device(&canvas.dc);
        CLineList list;
        list.Add(LayerLine(CDoublePoint(2, 2), CDoublePoint(2.5, 2), 0));
        list.DrawOnOutput(&device, 0, 0, 20, 20);
        int inked = 0;
        for (int y = 20; y < 60; ++y)
            inked += canvas.At(45, y) != kJoinWhite;
        EXPECT_EQ(inked, c.rows) << c.fabric;
    }
    doc->GetPrintOptions().SetPrintFabricType(0);
}

TEST_F(LineRunJoiningTest, LongBlackworkLinesArePrintedAsTheirStitches)
{
    doc->SetDesignType(4);
    SetBstitchLinesPercent(100);
    doc->GetPrintOptions().SetFabricCountAcross(10);
    // A line of 2 cells: with MaxBSLength 1 two pieces, each pulled in at
    // both ends, leave a gap where they meet; uncut it runs through.
    for (int maxLength : {1, 0}) {
        SetMaxBSLength(maxLength);
        Canvas canvas(200, 100);
        COutputDevice device(&canvas.dc);
        CLineList list;
        list.Add(LayerLine(CDoublePoint(1, 2), CDoublePoint(3, 2), 0));
        list.DrawOnOutput(&device, 0, 0, 20, 20);
        EXPECT_NE(canvas.At(30, 40), kJoinWhite) << maxLength;
        EXPECT_NE(canvas.At(50, 40), kJoinWhite) << maxLength;
        EXPECT_EQ(canvas.At(40, 40) == kJoinWhite, maxLength == 1) << maxLength;
    }
    SetMaxBSLength(1);
}
