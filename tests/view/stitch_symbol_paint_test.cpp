// Specialty stitches in a colour-symbol display when the design has run
// out of cross-stitch symbols: each paint asks again, so a symbol freed
// between two paints shows at the next one.
#include "view_frame_fixture.h"

#include "chart/chart.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"

#include <memory>

namespace {

// A one-cell stitch with a level line through its middle, symbol per
// colour, as the stitch bar makes them.
std::unique_ptr<CStitchDefinition> MakeBarStitchForSymbolPaint()
{
    CChart unit;
    unit.AllocateGrid(1, 1);
    CLineSegment line;
    line.SetStart(CDoublePoint(0, 0.5));
    line.SetEnd(CDoublePoint(1, 0.5));
    line.SetColour(1);
    line.SetWidth(GetNormalLineWidth());
    unit.AddLine(line);
    CStitchGeometry geometry;
    geometry.FromChart(unit);
    auto definition = std::make_unique<CStitchDefinition>(CString("bar"), geometry);
    definition->SetSymbolPerColour(TRUE);
    return definition;
}

// Red pixels along the stitch's line at cell (column, row), 10 pixels a
// cell: the line runs along pixel row 10 * row + 5.
int RedAlongBarLine(const WindowImage& image, int column, int row)
{
    int red = 0;
    for (int x = 10 * column + 1; x < 10 * column + 10; ++x)
        red += image.At(x, 10 * row + 5) == kRed;
    return red;
}

} // namespace

using StitchSymbolPaintTest = ViewFrameTest;

TEST_F(StitchSymbolPaintTest, SymbolFreedBetweenPaintsShowsAtTheNextPaint)
{
    // Every cross-stitch symbol of the set taken by a colour: colours 1 to
    // n count, n + 1 being the last index.
    const int n = symbols->GetCrossStitchCount();
    ASSERT_GT(n, 2);
    doc->SetLastColourIndex(n + 1);
    for (int k = 1; k <= n; ++k)
        GetActivePaletteColour(k)->SetCrossStitchSymbolId(symbols->GetCrossStitchId(k - 1));
    SetPaletteColourRgb(1, 200, 0, 0);
    SetPaletteColourRgb(2, 200, 0, 0);
    const std::unique_ptr<CStitchDefinition> bar = MakeBarStitchForSymbolPaint();
    doc->AppendSpecialtyStitch(CPlacedStitch(2, 2, 1, bar.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(6, 2, 2, bar.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(10, 2, 1, bar.get()), FALSE);
    view->SetBackstitchDisplayType(2);
    view->SetDisplayType(2);
    Show(10, 0, 0);

    // No symbol to be had: all three show their lines.
    WindowImage before = Paint();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc->GetSpecialtyStitchRef(i)->GetDefinition()->GetSymbol(), -1) << i;
    EXPECT_EQ(RedAlongBarLine(before, 2, 2), 9);
    EXPECT_EQ(RedAlongBarLine(before, 6, 2), 9);
    EXPECT_EQ(RedAlongBarLine(before, 10, 2), 9);

    // Colour n no longer counts, which frees the set's last symbol. The
    // first stitch of colour 1 takes it and the other of colour 1 shares
    // it; colour 2 finds none left and keeps its lines.
    doc->SetLastColourIndex(n);
    const int freed = symbols->GetCrossStitchId(n - 1);
    WindowImage after = Paint();
    EXPECT_EQ(doc->GetSpecialtyStitchRef(0)->GetDefinition()->GetSymbol(), freed);
    EXPECT_EQ(doc->GetSpecialtyStitchRef(1)->GetDefinition()->GetSymbol(), -1);
    EXPECT_EQ(doc->GetSpecialtyStitchRef(2)->GetDefinition()->GetSymbol(), freed);
    EXPECT_LT(RedAlongBarLine(after, 2, 2), 9);
    EXPECT_EQ(RedAlongBarLine(after, 6, 2), 9);
    EXPECT_LT(RedAlongBarLine(after, 10, 2), 9);
}
