// A smoothed TrueType text resized is drawn again with its smoothing: cell
// for cell it is the text built at the size the resize lands on with
// smoothing on, and not the plain drawing the size search made.
#include "chart/cell.h"
#include "chart/design.h"
#include "text/true_type_text.h"
#include "text/true_type_text_chart.h"
#include "tools/frame_tool_fixture.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// "Wy" in DejaVu Sans at 10 points, smoothed or not.
CTrueTypeTextSettings SmoothableWy(BOOL smooth)
{
    CTrueTypeTextSettings settings;
    LOGFONT face{};
    face.lfHeight = -20;
    face.lfWeight = 400;
    std::strcpy(face.lfFaceName, "DejaVu Sans");
    settings.SetFont(face);
    settings.SetPointSize(10);
    settings.SetText("Wy");
    settings.SetSmoothStitches(smooth);
    return settings;
}

// The cells of a design, row by row, compared whole.
std::string CellsOf(CChart& design)
{
    std::string cells = std::to_string(design.GetWidth()) + "x" + std::to_string(design.GetHeight()) + ":";
    for (int y = 0; y < design.GetHeight(); y++)
        for (int x = 0; x < design.GetWidth(); x++) {
            const CCell* cell = design.GetCellAt(x, y);
            for (int q = 0; q < 4; q++)
                cells += (char)('0' + (cell ? cell->GetQuarter(q) % 10 : 0));
            cells += design.GetStitchCellAt(x, y) ? '*' : '.';
        }
    return cells;
}

} // namespace

using TrueTypeSmoothResizeTest = FrameToolTest;

TEST_F(TrueTypeSmoothResizeTest, ASmoothedTextKeepsItsSmoothingWhenResized)
{
    GetCurrentTrueTypeText() = SmoothableWy(TRUE);
    std::unique_ptr<CDesign> drawn(GetCurrentTrueTypeText().BuildDesign(nullptr, FALSE, FALSE));
    CTrueTypeTextChart object(*drawn);
    object.ScaleTo(3 * drawn->GetWidth(), 3 * drawn->GetHeight());
    const int tenths = object.GetSettings().GetPointSizeTenths();
    ASSERT_GT(tenths, 100);
    EXPECT_TRUE(object.GetSettings().GetSmoothStitches());

    CTrueTypeTextSettings smooth = SmoothableWy(TRUE), plain = SmoothableWy(FALSE);
    smooth.SetPointSizeTenths(tenths);
    plain.SetPointSizeTenths(tenths);
    std::unique_ptr<CDesign> expected(smooth.BuildDesign(nullptr, FALSE, FALSE));
    std::unique_ptr<CDesign> unsmoothed(plain.BuildDesign(nullptr, FALSE, FALSE));
    // Smoothing changes the drawing at this size, or the test shows nothing.
    ASSERT_NE(CellsOf(*expected), CellsOf(*unsmoothed));
    EXPECT_EQ(CellsOf(object), CellsOf(*expected));
}
