// Backstitch from colour labels: the neighbourhood rules, centre lines of
// strokes laid along the grid, short strokes dropped (kept in the font
// variant, which draws their ends back out), the background colour left
// alone, wide regions filled with full stitches, and the Backstitch
// Conversion Scale dialog. Expected lines and cells are worked by hand.
#include "image/backstitch_conversion.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "platform/windows/message_queue.h"
#include "resources/dialog_templates.h"
#include "support/dialog_driving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// A line as (colour, x1, y1, x2, y2) in cells, its ends in order.
using TracedLine = std::tuple<int, int, int, int, int>;

std::vector<TracedLine> TracedLinesOf(CChart& chart)
{
    std::vector<TracedLine> lines;
    CLineSegment line;
    for (int i = 0; i < chart.GetLineCount(); i++) {
        chart.GetLine(&line, i);
        int x1 = (int)line.GetStart().x, y1 = (int)line.GetStart().y;
        int x2 = (int)line.GetEnd().x, y2 = (int)line.GetEnd().y;
        if (std::tie(x2, y2) < std::tie(x1, y1)) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        lines.push_back({line.GetColour(), x1, y1, x2, y2});
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A picture of width x height samples labelled by the function.
void LabelTracedPicture(CBackstitchConverter& converter, int width, int height, const std::function<int(int, int)>& label)
{
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            converter.SetLabel(x, y, label(x, y));
}

TEST(BackstitchConversionTest, NeighbourhoodRulesSortTheTwoHundredAndFiftySixRings)
{
    int results[3] = {};
    for (int ring = 0; ring < 256; ring++)
        results[CBackstitchConverter::RemovabilityOf(ring)]++;
    EXPECT_EQ(results[0], 135);
    EXPECT_EQ(results[1], 7);
    EXPECT_EQ(results[2], 114);
    // Bits: E 1, SE 2, S 4, SW 8, W 16, NW 32, N 64, NE 128.
    const struct {
        int ring, branches, removable, prune;
    } cases[] = {
        {0, 0, 2, 2},              // a lone pixel
        {1, 1, 0, 1},              // the end of a line
        {1 | 16, 2, 0, 0},         // inside a line
        {1 | 2 | 4, 2, 2, 2},      // the corner of a block
        {2, 1, 0, 1},              // a diagonal step only
        {1 | 16 | 4, 3, 2, 0},     // a T
        {32 | 64, 1, 2, 1},        // NW and N: the second rule
        {1 | 2, 1, 1, 1},          // E and SE: weak
        {1 | 4 | 16 | 64, 4, 2, 0} // inside a block's edge cross
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CBackstitchConverter::BranchCountOf(c.ring), c.branches) << c.ring;
        EXPECT_EQ(CBackstitchConverter::RemovabilityOf(c.ring), c.removable) << c.ring;
        EXPECT_EQ(CBackstitchConverter::PruneTestOf(c.ring), c.prune) << c.ring;
    }
}

TEST(BackstitchConversionTest, CornersAndTolerances)
{
    // At scale 2: p = 2 gives 1 / 2 + 0.4999, corner 0; p = 3 gives 1.4999.
    EXPECT_EQ(CBackstitchConverter::CornerOf(CIntPoint(2, 3), 2.0), CIntPoint(0, 1));
    // Exactly halfway goes to the lower corner: (4 - 1) / 2 = 1.5.
    EXPECT_EQ(CBackstitchConverter::CornerOf(CIntPoint(4, 1), 2.0), CIntPoint(1, 0));
    EXPECT_EQ(CBackstitchConverter::ToleranceFor(3.9), 1.5);
    EXPECT_EQ(CBackstitchConverter::ToleranceFor(4.0), 2.0);
}

TEST(BackstitchConversionTest, AThinStrokeBecomesOneLineAlongItsRow)
{
    // Samples 2..17 of row 3 in colour 3 on a background of colour 5.
    CBackstitchConverter converter(20, 7, 1.0);
    LabelTracedPicture(converter, 20, 7, [](int x, int y) { return y == 3 && x >= 2 && x <= 17 ? 3 : 5; });
    CChart chart;
    chart.AllocateGrid(20, 7);
    converter.ConvertInto(&chart, FALSE, FALSE);
    EXPECT_EQ(TracedLinesOf(chart), (std::vector<TracedLine>{{3, 2, 3, 17, 3}}));
}

TEST(BackstitchConversionTest, AThickStrokeThinsToOneLineThroughItsMiddleRow)
{
    // Rows 2 to 4 of samples 2..17: thinned to row 3, one line along it.
    CBackstitchConverter converter(20, 7, 1.0);
    LabelTracedPicture(converter, 20, 7, [](int x, int y) { return y >= 2 && y <= 4 && x >= 2 && x <= 17 ? 3 : 5; });
    converter.ExtractForTest(3);
    converter.ThinForTest();
    for (int y = 0; y < converter.GetMapHeight(); y++)
        for (int x = 0; x < converter.GetMapWidth(); x++)
            if (converter.IsWorkSet(x, y)) {
                EXPECT_EQ(y, 4) << "map pixel " << x << "," << y << " left after thinning";
            }
    converter.TraceForTest();
    EXPECT_EQ(converter.GetPolylines().GetCount(), 1);

    CBackstitchConverter whole(20, 7, 1.0);
    LabelTracedPicture(whole, 20, 7, [](int x, int y) { return y >= 2 && y <= 4 && x >= 2 && x <= 17 ? 3 : 5; });
    CChart chart;
    chart.AllocateGrid(20, 7);
    whole.ConvertInto(&chart, FALSE, FALSE);
    // The corners go first, then the top row from the left and the bottom
    // row; the middle row stays whole, so the line spans the stroke.
    EXPECT_EQ(TracedLinesOf(chart), (std::vector<TracedLine>{{3, 2, 3, 17, 3}}));
}

TEST(BackstitchConversionTest, AShortStrokeGoesExceptInTheFontVariantWhichDrawsItsEndsOut)
{
    // Seven samples (2..8 of row 3) at scale 4: 6 pixels long, below 8.
    auto convert = [](BOOL fontMode) {
        CBackstitchConverter converter(12, 8, 4.0);
        converter.SetFontMode(fontMode);
        LabelTracedPicture(converter, 12, 8, [](int x, int y) { return y == 3 && x >= 2 && x <= 8 ? 2 : 1; });
        CChart chart;
        chart.AllocateGrid(3, 2);
        converter.ConvertInto(&chart, FALSE, FALSE);
        return TracedLinesOf(chart);
    };
    EXPECT_TRUE(convert(FALSE).empty());
    // Pruning takes both ends (map 4..8 stay), the ends are drawn back out
    // to map 3 and 9, and 6 pixels pass the font minimum of 4: corners
    // trunc(2 / 4 + 0.4999) = 0 and trunc(8 / 4 + 0.4999) = 2, row
    // trunc(3 / 4 + 0.4999) = 1.
    EXPECT_EQ(convert(TRUE), (std::vector<TracedLine>{{2, 0, 1, 2, 1}}));
}

TEST(BackstitchConversionTest, OfTwoColoursTiedForTheMostTheLowerIsTheBackground)
{
    for (bool sevenOnTheLeft : {false, true}) {
        CBackstitchConverter converter(24, 3, 1.0);
        LabelTracedPicture(converter, 24, 3, [&](int x, int) { return (x < 12) == sevenOnTheLeft ? 7 : 3; });
        CChart chart;
        chart.AllocateGrid(24, 3);
        converter.ConvertInto(&chart, FALSE, FALSE);
        const auto lines = TracedLinesOf(chart);
        EXPECT_FALSE(lines.empty());
        for (const auto& line : lines)
            EXPECT_EQ(std::get<0>(line), 7);
    }
}

// A square of samples first..last in colour 2 on colour 1. Cell c covers
// samples trunc(c x scale) .. trunc((c + 1) x scale) - 1, the samples its
// lines are measured in too.
struct FilledSquareCase {
    int picture, first, last;
    double scale;
    int firstCell, lastCell;
};

void LabelFilledSquare(CBackstitchConverter& converter, const FilledSquareCase& c)
{
    LabelTracedPicture(converter, c.picture, c.picture, [&](int x, int y) {
        return x >= c.first && x <= c.last && y >= c.first && y <= c.last ? 2 : 1;
    });
}

const FilledSquareCase kFilledSquares[] = {
    // Ten by ten cells at four samples a cell: every cell's block lies
    // wholly inside, so all hundred fill and nothing is left for lines.
    {60, 8, 47, 4.0, 2, 11},
    // Off the grid by half a cell: cells 3 to 11 lie wholly inside; the
    // cells round them are half inside, which is not more than half.
    {60, 10, 49, 4.0, 3, 11},
    // One sample a cell: the stitches sit where the picture has them.
    {10, 2, 7, 1.0, 2, 7},
};

TEST(BackstitchConversionTest, AWideRegionFillsWithFullStitchesCellByCell)
{
    for (const FilledSquareCase& c : kFilledSquares) {
        CBackstitchConverter converter(c.picture, c.picture, c.scale);
        LabelFilledSquare(converter, c);
        const int cells = (int)(c.picture / c.scale);
        CChart chart;
        chart.AllocateGrid(cells, cells);
        converter.ConvertInto(&chart, TRUE, TRUE);
        for (int y = 0; y < cells; y++)
            for (int x = 0; x < cells; x++) {
                const bool inside = x >= c.firstCell && x <= c.lastCell && y >= c.firstCell && y <= c.lastCell;
                EXPECT_EQ(*chart.GetCellAt(x, y), CCell(inside ? 2 : 0)) << "square from " << c.first << ": " << x << "," << y;
            }
        // Into a chart cells are never outlined.
        EXPECT_EQ(chart.GetLineCount(), 0) << "square from " << c.first;
    }
}

TEST(BackstitchConversionTest, IntoTheDesignEveryFilledCellIsOutlinedOnce)
{
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
    document.AllocateGrid(15, 15);
    document.SetLastColourIndex(2);
    CBackstitchConverter converter(60, 60, 4.0);
    LabelFilledSquare(converter, kFilledSquares[0]);
    converter.ConvertToBackstitch(TRUE, TRUE);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 15; x++)
            EXPECT_EQ(*document.GetCellAt(x, y), CCell(x >= 2 && x <= 11 && y >= 2 && y <= 11 ? 2 : 0)) << x << "," << y;
    // The grid of the filled cells 2..11: 11 rows of 10 sides across and
    // 11 columns of 10 down, each side stitched once.
    std::vector<TracedLine> expected;
    for (int a = 2; a <= 12; a++)
        for (int b = 2; b <= 11; b++) {
            expected.push_back({2, b, a, b + 1, a});
            expected.push_back({2, a, b, a, b + 1});
        }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TracedLinesOf(document), expected);
}

TEST(BackstitchConversionTest, OneColourOnlyAndAnEmptyPictureMakeNothing)
{
    for (int label : {0, 4}) {
        CBackstitchConverter converter(9, 9, 1.0);
        LabelTracedPicture(converter, 9, 9, [&](int, int) { return label; });
        CChart chart;
        chart.AllocateGrid(9, 9);
        converter.ConvertInto(&chart, TRUE, FALSE);
        EXPECT_EQ(chart.GetLineCount(), 0);
        EXPECT_EQ(*chart.GetCellAt(4, 4), CCell(0));
    }
    // Labels outside the picture are not taken.
    CBackstitchConverter converter(2, 2, 1.0);
    converter.SetLabel(2, 0, 9);
    converter.SetLabel(-1, 1, 9);
    converter.SetLabel(1, 1, 9);
    EXPECT_EQ(converter.GetLabel(1, 1), 9);
    EXPECT_EQ(converter.GetLabel(2, 0), 0);
}

TEST(BackstitchConversionTest, TheScaleDialogLimitsTheFactorAndShowsTheMemory)
{
    RegisterProgramDialogTemplates();
    int factor = 1;
    ScopedModalHook hook(DriveDialog(IDD_BACKSTITCH_CONVERSION_SCALE, [](HWND dialog) {
        // 1200 x 1200 pixels at six bytes: 8640000 bytes, 8.2MB.
        EXPECT_EQ(DialogItemText(dialog, 1474), "Memory now being used: 8.2MB");
        EXPECT_NE(DialogItemText(dialog, 1471).find("will use 8.2MB of temporary memory"), std::string::npos);
        auto step = [&](int delta) {
            NMUPDOWN change{};
            change.hdr.hwndFrom = GetDlgItem(dialog, 1473);
            change.hdr.idFrom = 1473;
            change.hdr.code = UDN_DELTAPOS;
            change.iDelta = delta;
            SendMessage(dialog, WM_NOTIFY, 1473, (LPARAM)&change);
        };
        step(1);
        EXPECT_EQ(DialogItemText(dialog, 1472), "2");
        // 8640000 / (2 x 1048576 x 2) = 2.06.
        EXPECT_EQ(DialogItemText(dialog, 1474), "Memory now being used: 2.1MB");
        step(1);
        step(1);
        EXPECT_EQ(DialogItemText(dialog, 1472), "3");
        SetDlgItemText(dialog, 1472, "0");
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1472, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, 1472));
        EXPECT_EQ(DialogItemText(dialog, 1472), "1");
        SetDlgItemText(dialog, 1472, "2");
    }));
    CBackstitchConversionScaleDlg dialog(8640000.0, &factor, 3, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(factor, 2);
}

} // namespace
