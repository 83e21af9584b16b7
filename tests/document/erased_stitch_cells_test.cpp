#include "chart/chart.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "tools/auto_repeat_settings.h"
#include "view/tavel_view.h"

#include <gtest/gtest.h>

// Erasing a placed stitch repaints the cells under it but writes none: a
// crochet design would otherwise turn each cell to its top-left colour, and
// an Auto Repeat design would copy each into its mirror cells.
TEST(ErasedStitchCellsTest, ErasingAPlacedStitchWritesNoCell)
{
    CTavelDoc document;
    document.AllocateGrid(40, 40);
    document.SetDesignType(64); // crochet
    CAutoRepeatSettings& repeat = document.GetAutoRepeatSettings();
    repeat.SetReflectAcross(1);
    repeat.SetCentreX(20);
    repeat.SetCentreY(20);
    const CCell quarters(1, 2, 3, 4);
    document.SetCellAt(3, 5, quarters);
    SetActiveDocument(&document);
    CTavelView view;
    SetActiveView(&view);

    CChart shape;
    shape.AllocateGrid(1, 1);
    CLineSegment line;
    line.SetEnd(CDoublePoint(1, 1));
    line.SetColour(1);
    shape.AddLine(line);
    CStitchGeometry geometry;
    geometry.FromChart(shape);
    CStitchDefinition definition(CString("diagonal"), geometry);
    CPlacedStitch stitch(3, 5, 1, &definition);
    stitch.Draw(TRUE);

    EXPECT_EQ(*document.GetCellAt(3, 5), quarters);
    EXPECT_EQ(*document.GetCellAt(16, 5), CCell()); // the mirror cell
    SetActiveView(nullptr);
    SetActiveDocument(nullptr);
}
