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
#include "resources/dialog_templates.h"
#include "support/dialog_driving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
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
            if (converter.IsWorkSet(x, y))
                EXPECT_EQ(y, 4) << "map pixel " << x << "," << y << " left after thinning";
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

// A square of 40 x 40 samples (10 to 49) in colour 2 on colour 1, at 4
// samples a cell. Map pixel = sample + 1, so the square is map 11..50 and
// cell c covers map 4c..4c+3: cells 3 to 11 lie wholly inside, cell 12
// (48..51) three quarters, cell 2 (8..11) a quarter. The fill starts from
// map (17,17), the first whose 13 x 13 square is whole, in cell 4; whole
// cells spread to their neighbours, so 3..11 fill and hand on to row and
// column 12 (filled, more than half inside) and 2 (cleared, not filled);
// corner (12,12) touches only partly filled cells and is never reached.
// What is left of the band is too short for a line.
std::set<std::pair<int, int>> FilledSquareCells()
{
    std::set<std::pair<int, int>> cells;
    for (int x = 3; x <= 11; x++)
        for (int y = 3; y <= 12; y++) {
            cells.insert({x, y});
            cells.insert({y, x});
        }
    return cells;
}

void LabelFilledSquare(CBackstitchConverter& converter)
{
    LabelTracedPicture(converter, 60, 60, [](int x, int y) { return x >= 10 && x <= 49 && y >= 10 && y <= 49 ? 2 : 1; });
}

TEST(BackstitchConversionTest, AWideRegionFillsWithFullStitchesCellByCell)
{
    CBackstitchConverter converter(60, 60, 4.0);
    LabelFilledSquare(converter);
    CChart chart;
    chart.AllocateGrid(15, 15);
    converter.ConvertInto(&chart, TRUE, TRUE);
    const auto expected = FilledSquareCells();
    ASSERT_EQ(expected.size(), 99u);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 15; x++)
            EXPECT_EQ(*chart.GetCellAt(x, y), CCell(expected.count({x, y}) ? 2 : 0)) << x << "," << y;
    // Into a chart cells are never outlined.
    EXPECT_EQ(chart.GetLineCount(), 0);
}

TEST(BackstitchConversionTest, IntoTheDesignTheFilledStartCellIsOutlined)
{
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
    document.AllocateGrid(15, 15);
    document.SetLastColourIndex(2);
    CBackstitchConverter converter(60, 60, 4.0);
    LabelFilledSquare(converter);
    converter.ConvertToBackstitch(TRUE, TRUE);
    const auto expected = FilledSquareCells();
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 15; x++)
            EXPECT_EQ(*document.GetCellAt(x, y), CCell(expected.count({x, y}) ? 2 : 0)) << x << "," << y;
    // The fill started in cell (4,4): its four sides.
    EXPECT_EQ(TracedLinesOf(document), (std::vector<TracedLine>{
                                           {2, 4, 4, 4, 5}, {2, 4, 4, 5, 4}, {2, 4, 5, 5, 5}, {2, 5, 4, 5, 5}}));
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
