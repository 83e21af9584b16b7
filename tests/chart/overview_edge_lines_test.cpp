// Lines at or across the left and top edges of the design, drawn into the
// overview picture. In the long-stitch form each step of a line but the
// last paints the whole cell its half cells give, halved towards zero, so
// a step half a cell left of or above the design still falls on the first
// column or row; the other forms paint the step's own half cell, which
// there lies outside the picture.
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

constexpr int kLongStitchForm = 0x40000;
constexpr int kCrossForm = 1;

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the rows top..bottom and columns left..right.
Pixels Block(int left, int top, int right, int bottom)
{
    Pixels out;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            out.insert({x, y});
    return out;
}

} // namespace

TEST(OverviewEdgeLinesTest, StepsHalfACellOutsidePaintTheFirstCellsInTheLongStitchForm)
{
    struct Case {
        int form;
        CShortPoint start, end;
        Pixels painted;
    };
    // A 4 x 4 design is an 8 x 8 picture, one pixel a half cell; a cell is
    // the 2 x 2 pixels from (2x, 2y).
    const Case cases[] = {
        // Down the left edge at half x -1: steps y 0..7 give cells (0, 0..3).
        {kLongStitchForm, CShortPoint(-1, 0), CShortPoint(-1, 8), Block(0, 0, 1, 7)},
        // Along the top edge at half y -1: cells (0..3, 0).
        {kLongStitchForm, CShortPoint(0, -1), CShortPoint(8, -1), Block(0, 0, 7, 1)},
        // From (-1, 4) away up and left: step 0 is cell (0, 2); steps 1..3
        // lie at half x -2..-4, cells -1 and -2, outside.
        {kLongStitchForm, CShortPoint(-1, 4), CShortPoint(-5, 0), Block(0, 4, 1, 5)},
        // From above the top edge down into the design: half y -3..4 over
        // steps 0..7 at half x 5 (cell 2): cells (2, -1), (2, -1), (2, 0),
        // (2, 0), (2, 0), (2, 1), (2, 1), (2, 2); the end is not a step.
        {kLongStitchForm, CShortPoint(5, -3), CShortPoint(5, 5), Block(4, 0, 5, 5)},
        // Across the whole design from the left, y half 1: half x -3..4
        // give cells -1, -1, 0, 0, 0, 1, 1, 2.
        {kLongStitchForm, CShortPoint(-3, 1), CShortPoint(5, 1), Block(0, 0, 5, 1)},
        // The cross form paints half cell by half cell: nothing at half -1.
        {kCrossForm, CShortPoint(-1, 0), CShortPoint(-1, 8), {}},
        {kCrossForm, CShortPoint(-1, 4), CShortPoint(-5, 0), {}},
        {kCrossForm, CShortPoint(-3, 1), CShortPoint(5, 1), Block(0, 1, 5, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << ": " << c.start.x << "," << c.start.y << " "
                                        << c.end.x << "," << c.end.y);
        CTavelDoc document;
        document.AllocateGrid(4, 4);
        document.SetDesignType(c.form);
        document.SetSpecialColourRGB(-6, 250, 250, 250);
        CPaletteColour red;
        red.SetChartRgb(CString(), RGB(255, 0, 0));
        document.SetColour(CString(), 1, red);
        document.Rebuild();
        ASSERT_EQ(document.GetWorkingWidth(), 8);
        ASSERT_EQ(document.GetWorkingHeight(), 8);
        document.DrawLine(CLineSegment(c.start, c.end, 1, FALSE));
        Pixels painted;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const BYTE* p = document.GetWorkingPixels() + ((size_t)y * 8 + x) * 3;
                if (p[2] == 255 && p[1] == 0 && p[0] == 0)
                    painted.insert({x, y});
                else
                    EXPECT_TRUE(p[0] == 250 && p[1] == 250 && p[2] == 250) << x << "," << y;
            }
        EXPECT_EQ(painted, c.painted);
    }
}
