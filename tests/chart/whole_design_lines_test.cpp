// The lines of a whole-design edit are taken, moved and added together:
// the pieces, their order, the overview picture and the knot look-up must
// come out as hand-worked line by line.
#include "chart/chart_test_helpers.h"

#include "chart/design.h"
#include "chart/stitch_store.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "tools/area_selection.h"
#include "tools/floating_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

class PictureDesign : public CDesign {
public:
    PictureDesign(int width, int height) { AllocateGrid(width, height); }
};

CLineSegment FixedLine(int x1, int y1, int x2, int y2, int colourWord = 1, int width = 256, int layer = 0,
                       int style = 0)
{
    CLineSegment line;
    line.SetStartFixed(CIntPoint(x1, y1));
    line.SetEndFixed(CIntPoint(x2, y2));
    line.SetColour(colourWord & 0xFF);
    line.SetBeadFlag(colourWord > 255);
    if (colourWord > 511)
        line.SetColour(colourWord - 256);
    line.SetWidth(width);
    line.SetLayer(layer);
    line.SetStyle(style);
    return line;
}

// Ends in 1/256 cell, colour word, width, layer and style.
std::vector<int> Fields(const CLineSegment& line)
{
    return {line.GetStartFixed().x, line.GetStartFixed().y, line.GetEndFixed().x, line.GetEndFixed().y,
            line.GetColourWord(), line.GetWidth(), line.GetLayer(), line.GetStyle()};
}

std::vector<std::vector<int>> AllFields(CChart& chart)
{
    std::vector<std::vector<int>> out;
    CLineSegment line;
    for (int i = 0; i < chart.GetLineCount(); i++)
        out.push_back(Fields(*chart.GetLine(&line, i)));
    return out;
}

COLORREF PicturePixel(const CDesignImage& image, int px, int py)
{
    const BYTE* p = image.GetWorkingPixels() + ((size_t)py * image.GetWorkingWidth() + px) * 3;
    return RGB(p[2], p[1], p[0]);
}

constexpr COLORREF kBackground = RGB(250, 250, 250);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The active document, of the given lines on a grid of the given size.
class WholeDesignLineEditTest : public ::testing::Test {
protected:
    void TearDown() override { SetActiveDocument(nullptr); }
    void MakeDocument(int width, int height, const std::vector<CLineSegment>& lines)
    {
        SetActiveDocument(&m_document);
        GetActiveAreaSelection().Clear();
        m_document.AllocateGrid(width, height);
        for (const CLineSegment& line : lines)
            m_document.AddLine(line);
    }

    CTavelDoc m_document;
};

} // namespace

// Step j of n paints half cell a + d * j / n on each axis, the division
// towards zero, and the pixel of that half cell (half cell / scale). Each
// line is drawn alone, once as added one by one and once as added
// together, and must paint exactly the pixels listed.
TEST(WholeDesignLinesTest, LinePixelsFollowTheStepsDividedTowardZero)
{
    const struct {
        const char* name;
        int width, height; // in cells; 601 across gives 3 half cells a pixel
        int x1, y1, x2, y2; // half cells
        std::vector<std::pair<int, int>> pixels;
    } cases[] = {
        // Steps (5,3) (4,3) (3,3) (2,2) (1,2) (0,1): -2 * j / 5 is 0, 0, 0,
        // -1, -1, -2 (rounding down would give (4,2) second).
        {"backward shallow", 3, 2, 5, 3, 0, 1, {{5, 3}, {4, 3}, {3, 3}, {2, 2}, {1, 2}, {0, 1}}},
        // Steps x 1..7, y 0 0 1 1 2 2 3: pixels x 0 0 1 1 1 2 2, y 0 0 0 0 0 0 1.
        {"forward at scale 3", 601, 2, 1, 0, 7, 3, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        // The same ends the other way: y 3 3 2 2 1 1 0 for x 7..1, so
        // half cell (6, 2) is never reached and pixel (2, 0) stays clear.
        {"backward at scale 3", 601, 2, 7, 3, 1, 0, {{2, 1}, {1, 0}, {0, 0}}},
        // Starting left of the picture: half cells -4..2 of row 1; those
        // left of 0 paint nothing.
        {"from outside at scale 1", 3, 2, -4, 1, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},
        {"from outside at scale 3", 601, 2, -4, 1, 2, 1, {{0, 0}}},
        // Steep: x 2 2 1 1 0 for y 0..4.
        {"steep backward", 3, 3, 2, 0, 0, 4, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}},
        {"knot", 3, 2, 3, 1, 3, 1, {{3, 1}}},
    };
    for (const auto& c : cases) {
        for (const bool together : {false, true}) {
            PictureDesign design(c.width, c.height);
            CStitchStore& store = design;
            design.SetSpecialColourRGB(-6, 250, 250, 250);
            SetChartRgb(design, 1, kRed);
            store.Restart(TRUE);
            const CLineSegment line(CShortPoint((short)c.x1, (short)c.y1), CShortPoint((short)c.x2, (short)c.y2), 1,
                                    FALSE);
            if (together)
                design.AddLines(&line, 1);
            else
                design.AddLine(line);
            for (int py = 0; py < store.GetWorkingHeight(); py++)
                for (int px = 0; px < store.GetWorkingWidth(); px++) {
                    const bool listed =
                        std::find(c.pixels.begin(), c.pixels.end(), std::make_pair(px, py)) != c.pixels.end();
                    EXPECT_EQ(PicturePixel(store, px, py), listed ? kRed : kBackground)
                        << c.name << (together ? " together " : " alone ") << px << "," << py;
                }
        }
    }
}

// Lines added together paint over each other in order, each in its own
// colour, as lines added one by one do.
TEST(WholeDesignLinesTest, LinesAddedTogetherPaintInOrderEachInItsColour)
{
    PictureDesign design(3, 2);
    CStitchStore& store = design;
    design.SetSpecialColourRGB(-6, 250, 250, 250);
    SetChartRgb(design, 1, kRed);
    SetChartRgb(design, 2, RGB(0, 0, 255));
    store.Restart(TRUE);
    const CLineSegment lines[] = {
        CLineSegment(CShortPoint(0, 0), CShortPoint(4, 0), 1, FALSE),
        CLineSegment(CShortPoint(2, 0), CShortPoint(2, 2), 2, FALSE),
        CLineSegment(CShortPoint(0, 2), CShortPoint(2, 2), 1, FALSE),
    };
    design.AddLines(lines, 3);
    EXPECT_EQ(PicturePixel(store, 1, 0), kRed);
    EXPECT_EQ(PicturePixel(store, 2, 0), RGB(0, 0, 255));
    EXPECT_EQ(PicturePixel(store, 3, 0), kRed);
    EXPECT_EQ(PicturePixel(store, 2, 1), RGB(0, 0, 255));
    EXPECT_EQ(PicturePixel(store, 2, 2), kRed);
    EXPECT_EQ(design.GetLineCount(), 3);
    int left, top, right, bottom;
    design.CDesignExtents::GetPending(&left, &top, &right, &bottom);
    EXPECT_EQ((std::vector<int>{left, top, right, bottom}), (std::vector<int>{0, 0, 2, 1}));
}

// Rows inserted at row 2 of a 4 x 4 design: each band of rows is copied
// with the lines cut at its edges (the far edge included), in the order
// the lines were made, then placed below the inserted row. A line whole in
// a band is rebuilt as every cut piece is: ends snapped to half cells, the
// width 0 read as the normal width, the style the default, a colour word
// of 600 (bead flag over 344) read as colour 344 with the flag.
TEST_F(WholeDesignLineEditTest, InsertedRowsCutTheLinesAndKeepEachBandsOrder)
{
    MakeDocument(4, 4,
                 {
                     FixedLine(0, 0, 512, 256, 1),                // rows 0 to 1
                     FixedLine(256, 256, 256, 768, 2),            // across row 2's top edge
                     FixedLine(512, 640, 768, 896, 600, 0, 3, 7), // rows 2 to 3
                     FixedLine(300, 100, 700, 400, 4, 512),       // between half cells
                     FixedLine(0, 512, 768, 512, 5),              // on the edge of both bands
                 });
    m_document.InsertRows(2, 1);

    const std::vector<std::vector<int>> expected = {
        // The top band in the lines' order; the line on the edge the bands
        // share goes with the bottom band only.
        {0, 0, 512, 256, 1, 256, 0, 0},
        {256, 256, 256, 512, 2, 256, 0, 0},
        {256, 0, 640, 384, 4, 512, 0, 0},
        // The bottom band one row down.
        {256, 768, 256, 1024, 2, 256, 0, 0},
        {512, 896, 768, 1152, 344, 256, 3, 0},
        {0, 768, 768, 768, 5, 256, 0, 0},
    };
    EXPECT_EQ(AllFields(m_document), expected);
}

// Rows or columns inserted where a line or a knot lies along the edge
// between two rows or columns leave it once, moved with the later band,
// whether the design's cells move at once or, with a stitch record, go
// through copies stamped back; lines touching the edge from one side, or
// along a deleted edge, are kept as they were.
TEST_F(WholeDesignLineEditTest, LinesOnTheEdgeOfInsertedRowsOrColumnsAreKeptOnce)
{
    const struct {
        const char* name;
        bool columns;
        bool insert;
        std::vector<std::vector<int>> expected;
    } cases[] = {
        // The first band's line first, then the later band's in their
        // order, one row or column on.
        {"rows",
         false,
         true,
         {{0, 256, 0, 512, 1, 256, 0, 0},
          {0, 768, 768, 768, 2, 256, 0, 0},
          {256, 768, 256, 768, 3, 256, 0, 0},
          {512, 768, 512, 1024, 4, 256, 0, 0}}},
        {"columns",
         true,
         true,
         {{256, 0, 512, 0, 1, 256, 0, 0},
          {768, 0, 768, 768, 2, 256, 0, 0},
          {768, 256, 768, 256, 3, 256, 0, 0},
          {768, 512, 1024, 512, 4, 256, 0, 0}}},
        // The last row deleted: the edge lines stay with the first band.
        {"rows deleted",
         false,
         false,
         {{0, 256, 0, 512, 1, 256, 0, 0},
          {0, 512, 768, 512, 2, 256, 0, 0},
          {256, 512, 256, 512, 3, 256, 0, 0}}},
    };
    for (const auto& c : cases)
        for (const bool record : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (record ? " with a record" : ""));
            // A line ending on the edge from the first band's side, one along
            // the edge, a knot on it and one leaving it into the second band.
            auto at = [&](int x1, int y1, int x2, int y2, int colour) {
                return c.columns ? FixedLine(y1, x1, y2, x2, colour) : FixedLine(x1, y1, x2, y2, colour);
            };
            CTavelDoc document;
            SetActiveDocument(&document);
            document.AllocateGrid(3, 3);
            for (const CLineSegment& line : {at(0, 256, 0, 512, 1), at(0, 512, 768, 512, 2), at(256, 512, 256, 512, 3),
                                             at(512, 512, 512, 768, 4)})
                document.AddLine(line);
            if (record) {
                CStitchCell half;
                half.SetPart(CStitchCell::PART_TOP, CCell(1));
                document.SetStitchCellAt(2, 2, half);
                ASSERT_TRUE(document.MayHoldStitchCells());
            }
            if (c.columns)
                document.InsertColumns(2, 1);
            else if (c.insert)
                document.InsertRows(2, 1);
            else
                document.DeleteRows(2, 1);
            EXPECT_EQ(AllFields(document), c.expected);
            SetActiveDocument(nullptr);
        }
}

// A quarter turn takes cell edge (x, y) of a 4-row design to (4 - y, x):
// lines on the design's edges and corners are kept, a knot among them,
// and come back in the order they were made.
TEST_F(WholeDesignLineEditTest, TurnedDesignPlacesLinesAtTheEdges)
{
    MakeDocument(3, 4,
                 {
                     FixedLine(0, 0, 768, 0, 1),           // along the top edge
                     FixedLine(768, 1024, 768, 1024, 2),   // a knot at the bottom-right corner
                     FixedLine(0, 1024, 256, 768, 3),      // from the bottom-left corner
                 });
    m_document.Transform(3, 1);
    ASSERT_EQ(m_document.GetWidth(), 4);
    ASSERT_EQ(m_document.GetHeight(), 3);
    const std::vector<std::vector<int>> expected = {
        {1024, 0, 1024, 768, 1, 256, 0, 0},
        {0, 768, 0, 768, 2, 256, 0, 0},
        {0, 0, 256, 256, 3, 256, 0, 0},
    };
    EXPECT_EQ(AllFields(m_document), expected);
}

// A knot look-up that has built its index before lines are added together
// still finds a knot among them.
TEST_F(WholeDesignLineEditTest, KnotLookUpFindsKnotsAddedTogether)
{
    MakeDocument(4, 4, {FixedLine(256, 256, 256, 256, 1)});
    // The first look-up walks the list, the second builds the index.
    EXPECT_EQ(m_document.FindPointObjectAt(CIntPoint(256, 256)), 0);
    EXPECT_EQ(m_document.FindPointObjectAt(CIntPoint(256, 256)), 0);
    const CLineSegment added[] = {FixedLine(0, 0, 512, 0, 2), FixedLine(768, 512, 768, 512, 3)};
    m_document.AddLines(added, 2);
    EXPECT_EQ(m_document.FindPointObjectAt(CIntPoint(768, 512)), 2);
    EXPECT_EQ(m_document.FindPointObjectAt(CIntPoint(256, 256)), 0);
    EXPECT_EQ(m_document.FindPointObjectAt(CIntPoint(0, 0)), -1);
}
