// Whole-design edits and stamps write the grid a row at a time: each cell,
// the records under them, the overview picture and the extents must come
// out as hand-worked cell by cell.
#include "chart/chart_test_helpers.h"

#include "chart/cell_orientation.h"
#include "chart/chart_item.h"
#include "chart/design.h"
#include "chart/stitch_store.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/line_segment.h"
#include "tools/area_selection.h"
#include "tools/floating_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

class BulkEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetActiveDocument(&m_document);
        SetCopyCrossStitch(1);
        SetCopyBackStitch(1);
        GetActiveAreaSelection().Clear();
    }
    void TearDown() override
    {
        SetActiveDocument(nullptr);
        ReplaceFloatingCopy(nullptr);
    }

    // 3 x 2: a whole cell, a three-quarter cell (bottom-right empty) and a
    // square with only a half stitch along its top; below, a placed motif
    // of one cell, a whole cell and a lone top-left quarter. A line runs
    // down the left edge.
    void MakeBulkFixture()
    {
        m_document.AllocateGrid(3, 2);
        m_document.SetCellAt(0, 0, CCell(1));
        m_document.SetCellAt(1, 0, CCell(2, 2, 2, 0));
        CStitchCell half;
        half.SetPart(CStitchCell::PART_TOP, CCell(3));
        m_document.SetStitchCellAt(2, 0, half);
        m_document.SetCellAt(1, 1, CCell(4));
        m_document.SetCellAt(2, 1, CCell(5, 0, 0, 0));
        CChart motif;
        motif.AllocateGrid(1, 1);
        motif.SetCellAt(0, 0, CCell(7));
        m_document.AddObject(0, 1, new CObjectChart(motif), 0, 1);
        CLineSegment line;
        line.SetStartCell(CShortPoint(0, 0));
        line.SetEndCell(CShortPoint(0, 2));
        line.SetColour(6);
        m_document.AddLine(line);
    }

    CTavelDoc m_document;
};

COLORREF BulkPixel(CDesignImage& image, int px, int py)
{
    const BYTE* p = image.GetWorkingPixels() + ((size_t)py * image.GetWorkingWidth() + px) * 3;
    return RGB(p[2], p[1], p[0]);
}

// Two empty designs of one size, colours 1 to colours in the same
// distinct shades (step apart), their pictures rebuilt: one registers or
// draws a way under test, the other cell by cell.
void MakeTwinDesigns(CDesign& a, CDesign& b, int width, int height, int colours, int step)
{
    for (CDesign* design : {&a, &b}) {
        design->AllocateGrid(width, height);
        for (int c = 1; c <= colours; c++)
            SetChartRgb(*design, c, RGB(c * step, 255 - c * step, c * 20));
        static_cast<CStitchStore&>(*design).Restart(TRUE);
    }
}

void ExpectSamePictures(CStitchStore& a, CStitchStore& b)
{
    ASSERT_EQ(a.GetWorkingWidth(), b.GetWorkingWidth());
    ASSERT_EQ(a.GetWorkingHeight(), b.GetWorkingHeight());
    const size_t bytes = (size_t)a.GetWorkingWidth() * a.GetWorkingHeight() * 3;
    EXPECT_EQ(std::vector<BYTE>(a.GetWorkingPixels(), a.GetWorkingPixels() + bytes),
              std::vector<BYTE>(b.GetWorkingPixels(), b.GetWorkingPixels() + bytes));
}

// The same extents and the same colours used, a's extents returned as
// left, top, right, bottom.
std::vector<int> ExpectSameExtentsAndColours(CStitchStore& a, CStitchStore& b)
{
    int la, ta, ra, ba, lb, tb, rb, bb;
    a.GetPending(&la, &ta, &ra, &ba);
    b.GetPending(&lb, &tb, &rb, &bb);
    EXPECT_EQ(std::vector<int>({la, ta, ra, ba}), std::vector<int>({lb, tb, rb, bb}));
    a.CommitRecount();
    b.CommitRecount();
    for (int c = 0; c < 256; c++)
        EXPECT_EQ(a.IsUsed(c), b.IsUsed(c)) << c;
    return {la, ta, ra, ba};
}

} // namespace

// A quarter turn clockwise takes (x, y) to (1 - y, x) and turns each
// cell's quarters with it: the motif is fixed into the grid first, the
// half stitch along the top runs down the right side.
TEST_F(BulkEditTest, QuarterTurnMovesWholeQuarterAndPartStitches)
{
    MakeBulkFixture();
    m_document.Transform(3, 1);
    ASSERT_EQ(m_document.GetWidth(), 2);
    ASSERT_EQ(m_document.GetHeight(), 3);
    EXPECT_EQ(m_document.GetObjectCount(), 0);
    const CCell expected[3][2] = {
        {CCell(7), CCell(1)},
        {CCell(4), CCell(2, 2, 0, 2)},
        {CCell(0, 5, 0, 0), CCell()},
    };
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 2; x++)
            EXPECT_EQ(*m_document.GetCellAt(x, y), expected[y][x]) << x << "," << y;
    const CStitchCell* record = m_document.GetStitchCellAt(1, 2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record->GetPart(CStitchCell::PART_RIGHT), CCell(3));
    EXPECT_TRUE(record->GetPart(CStitchCell::PART_TOP)->IsAll(0));
    ASSERT_EQ(m_document.GetLineCount(), 1);
    CLineSegment line;
    m_document.GetLine(&line, 0);
    line.Normalize();
    // The left edge, turned, is the top edge.
    EXPECT_EQ(line.GetStartCell(), CShortPoint(0, 0));
    EXPECT_EQ(line.GetEndCell(), CShortPoint(2, 0));
}

// Rows inserted between the two rows of the fixture: the lower row, its
// motif cell fixed in, moves down past them; the record stays.
TEST_F(BulkEditTest, InsertedRowsMoveTheCellsBelowThem)
{
    MakeBulkFixture();
    m_document.InsertRows(1, 2);
    ASSERT_EQ(m_document.GetHeight(), 4);
    const CCell expected[4][3] = {
        {CCell(1), CCell(2, 2, 2, 0), CCell()},
        {CCell(), CCell(), CCell()},
        {CCell(), CCell(), CCell()},
        {CCell(7), CCell(4), CCell(5, 0, 0, 0)},
    };
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(*m_document.GetCellAt(x, y), expected[y][x]) << x << "," << y;
    ASSERT_NE(m_document.GetStitchCellAt(2, 0), nullptr);
    EXPECT_EQ(*m_document.GetStitchCellAt(2, 0)->GetPart(CStitchCell::PART_TOP), CCell(3));
}

// Doubled, a three-quarter cell's block is cut along the diagonal from
// its top-right to its bottom-left corner: half cells above the diagonal
// and on it keep the colour, those below it are empty. A lone quarter is
// cut the same way.
TEST_F(BulkEditTest, ScaledThreeQuarterCellIsCutAlongItsDiagonal)
{
    MakeBulkFixture();
    m_document.FixAllObjects();
    m_document.Scale(6, 4, FALSE);
    ASSERT_EQ(m_document.GetWidth(), 6);
    const CCell expected[4][6] = {
        {CCell(1), CCell(1), CCell(2), CCell(2, 2, 2, 0), CCell(), CCell()},
        {CCell(1), CCell(1), CCell(2, 2, 2, 0), CCell(), CCell(), CCell()},
        {CCell(7), CCell(7), CCell(4), CCell(4), CCell(5), CCell(5, 0, 0, 0)},
        {CCell(7), CCell(7), CCell(4), CCell(4), CCell(5, 0, 0, 0), CCell()},
    };
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(*m_document.GetCellAt(x, y), expected[y][x]) << x << "," << y;
    // The half stitch along the top of its square covers the top row of
    // the four squares it became.
    EXPECT_NE(m_document.GetStitchCellAt(4, 0), nullptr);
    EXPECT_NE(m_document.GetStitchCellAt(5, 0), nullptr);
    EXPECT_EQ(m_document.GetStitchCellAt(4, 1), nullptr);
}

// Stamped in every orientation at a corner, a copy of two cells (1 then
// 2 across) puts its first cell on the corner and its second where the
// orientation turns it; a cell that falls off the grid is left out.
TEST_F(BulkEditTest, StampsInEveryOrientationAreClippedToTheGrid)
{
    struct StampCase {
        int orientation, x, y;
        int secondX, secondY; // where cell 2 lands; off the 3 x 3 grid is left out
    };
    const StampCase cases[] = {
        {0, 0, 0, 1, 0}, {1, 0, 0, 0, -1}, {2, 0, 0, -1, 0}, {3, 0, 0, 0, 1},
        {4, 0, 0, -1, 0}, {5, 0, 0, 0, -1}, {6, 0, 0, 1, 0}, {7, 0, 0, 0, 1},
        {0, 2, 2, 3, 2}, {1, 2, 2, 2, 1}, {2, 2, 2, 1, 2}, {3, 2, 2, 2, 3},
        {4, 2, 2, 1, 2}, {5, 2, 2, 2, 1}, {6, 2, 2, 3, 2}, {7, 2, 2, 2, 3},
        {0, -1, 1, 0, 1}, {2, 3, 1, 2, 1},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " at " << c.x << "," << c.y);
        auto* floating = new CDesign;
        floating->AllocateGrid(2, 1);
        floating->SetCellAt(0, 0, CCell(1));
        floating->SetCellAt(1, 0, CCell(2));
        ReplaceFloatingCopy(floating);
        m_document.AllocateGrid(3, 3);
        m_document.StampFloatingCopy(c.x, c.y, c.orientation, 1);
        int stitched = 0;
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 3; x++)
                stitched += m_document.GetCellAt(x, y)->IsNotAll(0) ? 1 : 0;
        const bool firstOn = c.x >= 0 && c.x < 3 && c.y >= 0 && c.y < 3;
        const bool secondOn = c.secondX >= 0 && c.secondX < 3 && c.secondY >= 0 && c.secondY < 3;
        EXPECT_EQ(stitched, (firstOn ? 1 : 0) + (secondOn ? 1 : 0));
        if (firstOn) {
            EXPECT_EQ(*m_document.GetCellAt(c.x, c.y), CCell(1));
        }
        if (secondOn) {
            EXPECT_EQ(*m_document.GetCellAt(c.secondX, c.secondY), CCell(2));
        }
    }
    // Halved, a copy of one cell has none to stamp, in any orientation.
    for (int orientation = 0; orientation < 8; orientation++) {
        auto* single = new CDesign;
        single->AllocateGrid(1, 1);
        single->SetCellAt(0, 0, CCell(1));
        ReplaceFloatingCopy(single);
        m_document.AllocateGrid(3, 3);
        m_document.StampFloatingCopy(1, 1, orientation, -2);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 3; x++)
                EXPECT_TRUE(m_document.GetCellAt(x, y)->IsAll(0)) << orientation;
    }
}

// A stamp over squares with records: a whole cell replaces its square's
// record, a quarter takes only that quarter of it. The cells written show
// in the overview picture and widen the extents as cells drawn one by
// one do.
TEST_F(BulkEditTest, StampOverRecordsKeepsTheUncoveredPartsAndRegistersItsCells)
{
    m_document.AllocateGrid(4, 1);
    m_document.SetSpecialColourRGB(-6, 250, 250, 250);
    SetChartRgb(m_document, 1, RGB(255, 0, 0));
    SetChartRgb(m_document, 2, RGB(0, 0, 255));
    SetChartRgb(m_document, 3, RGB(0, 255, 0));
    CStitchCell quarters;
    quarters.SetPart(CStitchCell::PART_TL, CCell(3));
    quarters.SetPart(CStitchCell::PART_BR, CCell(3));
    m_document.SetStitchCellAt(1, 0, quarters);
    m_document.SetStitchCellAt(2, 0, quarters);
    CStitchStore& store = m_document;
    store.Restart(TRUE);
    ASSERT_EQ(store.GetScale(), 1);

    auto* floating = new CDesign;
    floating->AllocateGrid(2, 1);
    floating->SetCellAt(0, 0, CCell(1));
    floating->SetCellAt(1, 0, CCell(2, 0, 0, 0));
    // The copy's colours are the design's, so none is renumbered.
    floating->CopyColoursFrom(m_document);
    ReplaceFloatingCopy(floating);
    m_document.StampFloatingCopy(1, 0, 0, 1);

    EXPECT_EQ(*m_document.GetCellAt(1, 0), CCell(1));
    EXPECT_EQ(*m_document.GetCellAt(2, 0), CCell(2, 0, 0, 0));
    EXPECT_EQ(m_document.GetStitchCellAt(1, 0), nullptr);
    const CStitchCell* kept = m_document.GetStitchCellAt(2, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->GetPart(CStitchCell::PART_TL)->IsAll(0));
    EXPECT_EQ(*kept->GetPart(CStitchCell::PART_BR), CCell(3));

    // Half cells 2, 3 of both rows red; half cell (4, 0) blue; the rest of
    // the stamped area and the cells around it the background.
    const struct {
        int px, py;
        COLORREF rgb;
    } expected[] = {
        {1, 0, RGB(250, 250, 250)}, {2, 0, RGB(255, 0, 0)}, {3, 1, RGB(255, 0, 0)},
        {4, 0, RGB(0, 0, 255)}, {5, 0, RGB(250, 250, 250)}, {4, 1, RGB(250, 250, 250)},
        {6, 0, RGB(250, 250, 250)},
    };
    for (const auto& e : expected)
        EXPECT_EQ(BulkPixel(store, e.px, e.py), e.rgb) << e.px << "," << e.py;
    int left, top, right, bottom;
    m_document.CDesignExtents::GetPending(&left, &top, &right, &bottom);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(right, 3);
    EXPECT_EQ(bottom, 1);
}

// A copy of an area under two overlapping items shows the top item's
// cells, the lower item's where the top one is empty, and the grid where
// neither has a cell; a record of an item comes with it. Grid (4 x 2):
// row 0 all 1, row 1 colour 2 but for an empty last square. Item A at
// (1, 0), 2 x 2, has 5 on its diagonal; item B at (2, 1), 2 x 1, on top,
// has 6 and then an empty cell with a half stitch along its top.
TEST_F(BulkEditTest, CopiedAreaShowsTheItemsOverTheGridAndTheirRecords)
{
    m_document.AllocateGrid(4, 2);
    for (int x = 0; x < 4; x++)
        m_document.SetCellAt(x, 0, CCell(1));
    for (int x = 0; x < 3; x++)
        m_document.SetCellAt(x, 1, CCell(2));
    CChart lower;
    lower.AllocateGrid(2, 2);
    lower.SetCellAt(0, 0, CCell(5));
    lower.SetCellAt(1, 1, CCell(5));
    m_document.AddObject(1, 0, new CObjectChart(lower), 0, 1);
    CChart upper;
    upper.AllocateGrid(2, 1);
    upper.SetCellAt(0, 0, CCell(6));
    CStitchCell half;
    half.SetPart(CStitchCell::PART_TOP, CCell(8));
    upper.SetStitchCellAt(1, 0, half);
    m_document.AddObject(2, 1, new CObjectChart(upper), 0, 1);
    ASSERT_EQ(m_document.GetObjectCount(), 2);
    ASSERT_FALSE(m_document.CChart::MayHoldStitchCells());
    // One grid point outside the stitchable area goes with the copy.
    m_document.CCellMask::Set(2, 1, FALSE);

    struct AreaCase {
        int x, width;
    };
    const CCell whole[2][4] = {
        {CCell(1), CCell(5), CCell(1), CCell(1)},
        {CCell(2), CCell(2), CCell(6), CCell()},
    };
    for (const AreaCase& c : {AreaCase{0, 4}, AreaCase{1, 3}, AreaCase{3, 1}}) {
        SCOPED_TRACE(testing::Message() << "from column " << c.x);
        std::unique_ptr<CDesign> copy(m_document.CopyArea(c.x, 0, c.width, 2));
        ASSERT_EQ(copy->GetWidth(), c.width);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < c.width; x++)
                EXPECT_EQ(*copy->GetCellAt(x, y), whole[y][c.x + x]) << x << "," << y;
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < c.width; x++) {
                const CStitchCell* record = copy->GetStitchCellAt(x, y);
                if (c.x + x == 3 && y == 1) {
                    ASSERT_NE(record, nullptr);
                    EXPECT_EQ(*record->GetPart(CStitchCell::PART_TOP), CCell(8));
                } else {
                    EXPECT_EQ(record, nullptr) << x << "," << y;
                }
            }
        for (int y = 0; y <= 2; y++)
            for (int x = 0; x <= c.width; x++)
                EXPECT_EQ(copy->IsNormal(x, y), !(c.x + x == 2 && y == 1)) << "point " << x << "," << y;
    }
}

// A grid made by an edit has no record slots until a record is written;
// one written then is kept and copied like any other, and a copy from a
// chart without records takes away the records of a chart of the same
// size that had some.
TEST_F(BulkEditTest, RecordsWrittenAfterAWholeDesignEditAreKeptAndCopied)
{
    struct EditCase {
        const char* name;
        void (*edit)(CTavelDoc&);
        int width, height;
    };
    const EditCase cases[] = {
        {"quarter turn", [](CTavelDoc& d) { d.Transform(3, 1); }, 2, 3},
        {"doubled", [](CTavelDoc& d) { d.Scale(6, 4, FALSE); }, 6, 4},
        {"rows inserted", [](CTavelDoc& d) { d.InsertRows(1, 1); }, 3, 3},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_document.AllocateGrid(3, 2);
        m_document.SetCellAt(0, 0, CCell(1));
        m_document.SetCellAt(2, 1, CCell(4));
        c.edit(m_document);
        ASSERT_EQ(m_document.GetWidth(), c.width);
        ASSERT_EQ(m_document.GetHeight(), c.height);
        EXPECT_FALSE(m_document.MayHoldStitchCells());
        EXPECT_EQ(m_document.GetStitchCellAt(1, 1), nullptr);

        CStitchCell half;
        half.SetPart(CStitchCell::PART_LEFT, CCell(9));
        m_document.SetStitchCellAt(1, 1, half);
        ASSERT_NE(m_document.GetStitchCellAt(1, 1), nullptr);
        EXPECT_EQ(*m_document.GetStitchCellAt(1, 1)->GetPart(CStitchCell::PART_LEFT), CCell(9));
        EXPECT_EQ(m_document.GetStitchCellAt(0, 1), nullptr);

        CChart copy;
        m_document.CChart::CopyTo(&copy);
        ASSERT_NE(copy.GetStitchCellAt(1, 1), nullptr);
        EXPECT_EQ(*copy.GetStitchCellAt(1, 1)->GetPart(CStitchCell::PART_LEFT), CCell(9));
        // Copied over by a chart of its size without records, it has none.
        CChart plain;
        plain.AllocateGrid(c.width, c.height);
        plain.CopyTo(&copy);
        EXPECT_EQ(copy.GetStitchCellAt(1, 1), nullptr);
        EXPECT_FALSE(copy.MayHoldStitchCells());
    }
}

// A design 500 cells wide has a picture of one pixel per three half cells
// across and down. A row drawn at once paints each pixel as the quarters
// drawn one by one would have left it: left to right, and in a cell
// top-left, top-right, bottom-left, bottom-right. Row 1 (half rows 2 and
// 3, on pixel rows 0 and 1): a whole cell 1, then a cell with 2 top-left
// and 4 bottom-right. Pixel 0 (half columns 0 to 2) shows the 2 on its
// upper row and the whole cell's 1 on its lower; pixel 1 (half columns 3
// to 5) has only the 4 on its lower row.
TEST_F(BulkEditTest, ARowDrawnAtOnceLeavesEachPixelWithItsLastQuarter)
{
    m_document.AllocateGrid(500, 4);
    m_document.SetSpecialColourRGB(-6, 250, 250, 250);
    SetChartRgb(m_document, 1, RGB(255, 0, 0));
    SetChartRgb(m_document, 2, RGB(0, 0, 255));
    SetChartRgb(m_document, 4, RGB(0, 255, 0));
    CStitchStore& store = m_document;
    store.Restart(TRUE);
    ASSERT_EQ(store.GetScale(), 3);
    const CCell cells[3] = {CCell(1), CCell(2, 0, 0, 4), CCell()};
    store.DrawCellRow(0, 1, cells, 3);
    EXPECT_EQ(BulkPixel(store, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(BulkPixel(store, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(BulkPixel(store, 1, 0), RGB(250, 250, 250));
    EXPECT_EQ(BulkPixel(store, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(BulkPixel(store, 2, 1), RGB(250, 250, 250));
    // Cells left of the grid paint nothing; those on it paint as before.
    const CCell shifted[3] = {CCell(4), CCell(4), CCell(1)};
    store.DrawCellRow(-2, 0, shifted, 3);
    EXPECT_EQ(BulkPixel(store, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(BulkPixel(store, 1, 0), RGB(250, 250, 250));
}

// Rows of whole, part and empty cells drawn at once leave the picture as
// drawing their cells one by one does, at one, three and five half cells
// a pixel, from inside and from left of the grid; so do rows of one whole
// cell throughout (rows 6 and 7, the second from left of the grid) and
// such a row ending in a part cell (row 8).
TEST_F(BulkEditTest, RowsDrawnAtOnceMatchCellsDrawnOneByOne)
{
    std::mt19937 random(7);
    const std::pair<int, int> sizes[] = {{150, 1}, {500, 3}, {1000, 5}};
    for (const auto& [width, scale] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " cells across");
        CDesign byRow, byCell;
        MakeTwinDesigns(byRow, byCell, width, 9, 5, 40);
        std::vector<CCell> row((size_t)width);
        for (int y = 0; y < 9; y++) {
            for (CCell& cell : row) {
                const int kind = (int)(random() % 4);
                const int colour = (int)(random() % 5) + 1;
                cell = kind == 0 ? CCell()
                       : kind == 1 ? CCell(colour)
                                   : CCell((int)(random() % 6), (int)(random() % 6), (int)(random() % 6),
                                           (int)(random() % 6));
            }
            if (y >= 6)
                std::fill(row.begin(), row.end(), CCell(y - 4));
            if (y == 8)
                row.back() = CCell(4, 0, 4, 1);
            const int x = y == 3 || y == 7 ? -7 : 0;
            static_cast<CStitchStore&>(byRow).DrawCellRow(x, y, row.data(), width);
            for (int i = 0; i < width; i++)
                if (x + i >= 0)
                    static_cast<CStitchStore&>(byCell).DrawCell(x + i, y, row[(size_t)i]);
        }
        ASSERT_EQ(static_cast<CStitchStore&>(byRow).GetScale(), scale);
        ExpectSamePictures(byRow, byCell);
    }
}

// Doubled, a copy of a whole cell and a three-quarter cell (bottom-right
// empty) makes 2 x 2 blocks, the three-quarter one cut along its diagonal;
// turned half round at (3, 1), each block lands mirrored both ways with
// its cells turned. A design holding an item (last: an empty one at (3, 1),
// which shows the grid under it) gets the same blocks.
TEST_F(BulkEditTest, DoubledStampsMakeBlocksUnturnedAndTurnedHalfRound)
{
    const CCell q(2, 2, 2, 0), turned(0, 2, 2, 2);
    struct DoubleCase {
        int orientation, x, y;
        CCell expected[2][4];
        bool item = false;
    };
    const DoubleCase cases[] = {
        {0, 0, 0, {{CCell(1), CCell(1), CCell(2), q}, {CCell(1), CCell(1), q, CCell()}}},
        {2, 3, 1, {{CCell(), turned, CCell(1), CCell(1)}, {turned, CCell(2), CCell(1), CCell(1)}}},
        {0, 0, 0, {{CCell(1), CCell(1), CCell(2), q}, {CCell(1), CCell(1), q, CCell()}}, true},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (c.item ? " with an item" : ""));
        auto* floating = new CDesign;
        floating->AllocateGrid(2, 1);
        floating->SetCellAt(0, 0, CCell(1));
        floating->SetCellAt(1, 0, q);
        ReplaceFloatingCopy(floating);
        m_document.AllocateGrid(4, 2);
        if (c.item) {
            CChart empty;
            empty.AllocateGrid(1, 1);
            m_document.AddObject(3, 1, new CObjectChart(empty), 0, 1);
        }
        m_document.StampFloatingCopy(c.x, c.y, c.orientation, 2);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4; x++)
                EXPECT_EQ(*m_document.GetCellAt(x, y), c.expected[y][x]) << x << "," << y;
    }
}

// A tall copy is enlarged in bands of rows as it is stamped: every row,
// at the bands' edges too, is the row of the whole enlargement, unturned
// and mirrored down.
TEST_F(BulkEditTest, EnlargedStampsInBandsMatchTheWholeEnlargement)
{
    std::mt19937 random(11);
    const int width = 1000, height = 150;
    auto* floating = new CDesign;
    floating->AllocateGrid(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const int kind = (int)(random() % 4);
            const int colour = (int)(random() % 5) + 1;
            floating->SetCellAt(x, y, kind == 0   ? CCell()
                                      : kind == 1 ? CCell(colour)
                                      : kind == 2 ? CCell(colour, colour, colour, 0)
                                                  : CCell(colour, 0, 0, 0));
        }
    floating->CopyColoursFrom(m_document);
    ReplaceFloatingCopy(floating);
    std::unique_ptr<CChart> whole(EnlargeCopyCells(floating, 2 * width, 2 * height));
    ASSERT_NE(whole, nullptr);
    for (int orientation : {0, 6}) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        m_document.AllocateGrid(2 * width, 2 * height);
        const int originY = orientation == 0 ? 0 : 2 * height - 1;
        m_document.StampFloatingCopy(0, originY, orientation, 2);
        int differing = 0;
        for (int y = 0; y < 2 * height; y++)
            for (int x = 0; x < 2 * width; x++) {
                const CCell& source = *whole->GetCellAt(x, y);
                const CCell expected = orientation == 0 ? source : OrientCell(source, orientation);
                const int designY = orientation == 0 ? y : 2 * height - 1 - y;
                differing += *m_document.GetCellAt(x, designY) == expected ? 0 : 1;
            }
        EXPECT_EQ(differing, 0);
    }
}

// Trebled, a cell of four colours splits at the middle half cell of its
// 3 x 3 block; a bottom half cell fills the lower half of its block. A
// half stitch along the top of the square under that half cell reaches
// the first two rows of the block: its row 1 keeps it beside the
// bottom-half cells, and row 2, all cells, has no record. The mask's old
// points stay where they were.
TEST_F(BulkEditTest, TrebledCellsSplitAtTheMiddleAndKeepUncoveredRecordParts)
{
    m_document.AllocateGrid(2, 1);
    m_document.SetCellAt(0, 0, CCell(1, 2, 3, 4));
    m_document.SetStitchCellAt(1, 0, RecordWithPart(CStitchCell::PART_TOP, 5));
    m_document.SetCellAt(1, 0, CCell(0, 0, 6, 6));
    m_document.CCellMask::Set(1, 1, FALSE);
    m_document.Scale(6, 3, FALSE);
    ASSERT_EQ(m_document.GetWidth(), 6);
    ASSERT_EQ(m_document.GetHeight(), 3);
    const CCell lower(0, 0, 6, 6);
    const CCell expected[3][6] = {
        {CCell(1), CCell(1, 2, 1, 2), CCell(2), CCell(), CCell(), CCell()},
        {CCell(1, 1, 3, 3), CCell(1, 2, 3, 4), CCell(2, 2, 4, 4), lower, lower, lower},
        {CCell(3), CCell(3, 4, 3, 4), CCell(4), CCell(6), CCell(6), CCell(6)},
    };
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(*m_document.GetCellAt(x, y), expected[y][x]) << x << "," << y;
    for (int x = 3; x < 6; x++) {
        const CStitchCell* top = m_document.GetStitchCellAt(x, 0);
        ASSERT_NE(top, nullptr) << x;
        EXPECT_EQ(*top->GetPart(CStitchCell::PART_TOP), CCell(5)) << x;
        EXPECT_EQ(*top->GetPart(CStitchCell::PART_BOTTOM), CCell(5)) << x;
        const CStitchCell* middle = m_document.GetStitchCellAt(x, 1);
        ASSERT_NE(middle, nullptr) << x;
        EXPECT_EQ(*middle->GetPart(CStitchCell::PART_TOP), CCell(5)) << x;
        EXPECT_TRUE(middle->GetPart(CStitchCell::PART_BL)->IsAll(0)) << x;
        EXPECT_EQ(m_document.GetStitchCellAt(x, 2), nullptr) << x;
    }
    for (int y = 0; y <= 3; y++)
        for (int x = 0; x <= 6; x++)
            EXPECT_EQ(m_document.IsNormal(x, y), !(x == 1 && y == 1)) << "point " << x << "," << y;
}

// Rows registered as one row repeated leave the picture, the extents and
// the colours used as the same rows registered cell by cell do, at one,
// three and five half cells a pixel, where the repeats fall on the row
// above's pixels and where they do not (a row of cells with parts too).
TEST_F(BulkEditTest, RepeatedRowsRegisterAsTheirCellsOneByOne)
{
    std::mt19937 random(5);
    const std::pair<int, int> sizes[] = {{150, 1}, {500, 3}, {1000, 5}};
    for (const auto& [width, scale] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " cells across");
        CDesign repeated, byCell;
        MakeTwinDesigns(repeated, byCell, width, 12, 7, 30);
        std::vector<CCell> row((size_t)width);
        // Rows 1 to 3, 4 to 5 and 7 to 11 are each one row repeated.
        const std::pair<int, int> groups[] = {{1, 3}, {4, 2}, {7, 5}};
        for (const auto& [y, rows] : groups) {
            for (CCell& cell : row) {
                const int colour = (int)(random() % 7) + 1;
                cell = random() % 3 == 0 ? CCell() : random() % 4 == 0 ? CCell(colour, 0, 0, colour) : CCell(colour);
            }
            row.front() = row.back() = CCell();
            row[1] = CCell(1);
            static_cast<CStitchStore&>(repeated).RegisterCellRows(0, y, row.data(), width, rows);
            for (int r = 0; r < rows; r++)
                for (int x = 0; x < width; x++)
                    static_cast<CStitchStore&>(byCell).RegisterCell(x, y + r, row[(size_t)x]);
        }
        ASSERT_EQ(static_cast<CStitchStore&>(repeated).GetScale(), scale);
        ExpectSamePictures(repeated, byCell);
        const std::vector<int> extents = ExpectSameExtentsAndColours(repeated, byCell);
        EXPECT_EQ(std::vector<int>({extents[0], extents[1], extents[3]}), std::vector<int>({1, 1, 12}));
    }
}

// Rows drawn together paint each pixel with the last row that shows
// there. A design 500 cells wide has one pixel per three half cells:
// pixel row 0 takes cell row 0 and the top half of row 1, pixel row 1
// the bottom half of row 1 and row 2; pixel column 0 takes cell 0 and the
// left half of cell 1, column 1 the right half of cell 1 and cell 2, and
// so on. Row 0 paints 1, 5, 1 along pixel row 0; row 1's top-left 2
// covers the first, nothing of row 1 reaches the second (the 5 stays),
// and row 1's last cell's top-left 6 covers the third, while its empty
// top-right leaves the fourth as it was. On pixel row 1, row 1's bottom-
// right 3 paints the fourth pixel and row 2's 7 the second.
TEST_F(BulkEditTest, RowsDrawnTogetherLeaveEachPixelWithTheLastRowShowingThere)
{
    m_document.AllocateGrid(500, 4);
    m_document.SetSpecialColourRGB(-6, 250, 250, 250);
    const COLORREF rgb[8] = {0,
                             RGB(255, 0, 0),
                             RGB(0, 0, 255),
                             RGB(0, 255, 0),
                             0,
                             RGB(10, 20, 30),
                             RGB(40, 50, 60),
                             RGB(70, 80, 90)};
    for (int c : {1, 2, 3, 5, 6, 7})
        SetChartRgb(m_document, c, rgb[c]);
    const COLORREF none = RGB(250, 250, 250);
    CStitchStore& store = m_document;
    store.Restart(TRUE);
    ASSERT_EQ(store.GetScale(), 3);
    const CCell cells[3][5] = {
        {CCell(1), CCell(1), CCell(5), CCell(1), CCell()},
        {CCell(2, 0, 0, 0), CCell(), CCell(), CCell(), CCell(6, 0, 0, 3)},
        {CCell(), CCell(), CCell(7), CCell(), CCell()},
    };
    store.DrawCellBlock(0, 0, cells[0], 5, 5, 3);
    const COLORREF expected[2][4] = {{rgb[2], rgb[5], rgb[6], none}, {none, rgb[7], none, rgb[3]}};
    for (int py = 0; py < 2; py++)
        for (int px = 0; px < 4; px++)
            EXPECT_EQ(BulkPixel(store, px, py), expected[py][px]) << px << "," << py;
    // From a row above the picture, the rows on it draw the same.
    store.Restart(TRUE);
    const CCell above[4][5] = {
        {CCell(3), CCell(3), CCell(3), CCell(3), CCell(3)},
        {CCell(1), CCell(1), CCell(5), CCell(1), CCell()},
        {CCell(2, 0, 0, 0), CCell(), CCell(), CCell(), CCell(6, 0, 0, 3)},
        {CCell(), CCell(), CCell(7), CCell(), CCell()},
    };
    store.DrawCellBlock(0, -1, above[0], 5, 5, 4);
    for (int py = 0; py < 2; py++)
        for (int px = 0; px < 4; px++)
            EXPECT_EQ(BulkPixel(store, px, py), expected[py][px]) << "from above " << px << "," << py;
}

// Blocks of rows, each row its own, registered at once leave the picture,
// the extents and the colours used as their cells registered one by one
// do, at one, three and five half cells a pixel, in blocks of one to
// seven rows and from left of the grid. The first block's outer rows are
// empty and its rows reach from column r to column width - 1 - 2r, so
// that its extents are rows 2 to 8 and columns 2 to width - 5.
TEST_F(BulkEditTest, RowBlocksRegisterAsTheirCellsOneByOne)
{
    std::mt19937 random(9);
    const std::pair<int, int> sizes[] = {{150, 1}, {500, 3}, {1000, 5}};
    for (const auto& [width, scale] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " cells across");
        CDesign blocks, byCell;
        MakeTwinDesigns(blocks, byCell, width, 24, 7, 30);
        auto randomCell = [&]() {
            const int colour = (int)(random() % 7) + 1;
            const int kind = (int)(random() % 4);
            return kind == 0   ? CCell()
                   : kind == 1 ? CCell(colour)
                               : CCell((int)(random() % 8), (int)(random() % 8), (int)(random() % 8),
                                       (int)(random() % 8));
        };
        // x, first row, rows.
        const int groups[][3] = {{0, 1, 9}, {0, 10, 1}, {-7, 11, 2}, {0, 13, 3}, {0, 16, 7}, {-3, 23, 1}};
        for (const auto& group : groups) {
            const int x = group[0], y = group[1], rows = group[2];
            std::vector<CCell> cells((size_t)width * (size_t)rows);
            for (CCell& cell : cells)
                cell = randomCell();
            if (y == 1) {
                for (int r = 0; r < rows; r++) {
                    CCell* row = cells.data() + (size_t)r * (size_t)width;
                    for (int i = 0; i < width; i++)
                        if (r == 0 || r == rows - 1 || i < r + 1 || i > width - 1 - 2 * (r + 1))
                            row[i] = CCell();
                    if (r > 0 && r < rows - 1) {
                        row[r + 1] = CCell(1);
                        row[width - 1 - 2 * (r + 1)] = CCell(2);
                    }
                }
            }
            static_cast<CStitchStore&>(blocks).RegisterCellBlock(x, y, cells.data(), (size_t)width, width, rows);
            for (int r = 0; r < rows; r++)
                for (int i = 0; i < width; i++)
                    static_cast<CStitchStore&>(byCell).RegisterCell(x + i, y + r,
                                                                     cells[(size_t)r * (size_t)width + (size_t)i]);
            if (y == 1) {
                int left, top, right, bottom;
                static_cast<CStitchStore&>(blocks).GetPending(&left, &top, &right, &bottom);
                EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({2, 2, width - 4, 9}));
            }
        }
        ASSERT_EQ(static_cast<CStitchStore&>(blocks).GetScale(), scale);
        ExpectSamePictures(blocks, byCell);
        ExpectSameExtentsAndColours(blocks, byCell);
    }
}

// Doubled, rows of whole cells register the colours they hold (and only
// those) and the extents of the blocks they became.
TEST_F(BulkEditTest, DoubledRowsOfWholeCellsRegisterTheirColours)
{
    m_document.AllocateGrid(3, 2);
    m_document.SetCellAt(1, 0, CCell(2));
    m_document.SetCellAt(2, 1, CCell(9));
    CStitchStore& store = m_document;
    store.Restart(TRUE);
    m_document.Scale(6, 4, FALSE);
    int left, top, right, bottom;
    store.GetPending(&left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({2, 0, 6, 4}));
    store.CommitRecount();
    for (int c = 1; c < 256; c++)
        EXPECT_EQ(store.IsUsed(c), c == 2 || c == 9) << c;
}

// The whole design stamped at twice its size makes the blocks a doubling
// makes, the squares of empty cells empty too (the new grid is written
// whole), and the half stitch's record on each of its four squares.
TEST_F(BulkEditTest, WholeDesignStampedDoubleMakesTheDoubledBlocks)
{
    MakeBulkFixture();
    m_document.Transform(0, 2);
    ASSERT_EQ(m_document.GetWidth(), 6);
    ASSERT_EQ(m_document.GetHeight(), 4);
    const CCell q(2, 2, 2, 0), quarter(5, 0, 0, 0);
    const CCell expected[4][6] = {
        {CCell(1), CCell(1), CCell(2), q, CCell(), CCell()},
        {CCell(1), CCell(1), q, CCell(), CCell(), CCell()},
        {CCell(7), CCell(7), CCell(4), CCell(4), CCell(5), quarter},
        {CCell(7), CCell(7), CCell(4), CCell(4), quarter, CCell()},
    };
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++) {
            EXPECT_EQ(*m_document.GetCellAt(x, y), expected[y][x]) << x << "," << y;
            const CStitchCell* record = m_document.GetStitchCellAt(x, y);
            if (x >= 4 && y <= 1) {
                ASSERT_NE(record, nullptr) << x << "," << y;
                EXPECT_EQ(*record->GetPart(CStitchCell::PART_TOP), CCell(3)) << x << "," << y;
            } else {
                EXPECT_EQ(record, nullptr) << x << "," << y;
            }
        }
}

namespace {

// The grid's row writing, open to the tests.
class RowWritingDesign : public CDesign {
public:
    using CChart::SetCellBlock;
    using CChart::SetCellsInRows;
};

} // namespace

// A row of 19 cells written from column -1 of a row of 20 whole cells of 9
// loses its first cell to the edge; its empty cells (on columns 10 and 17:
// one in the second eight cells written, one in the last two) leave the
// cells under them, and the last two columns are not reached. A record
// under a whole cell goes (column 5), one under a part cell loses the
// quarters that cell covers (column 3: top-left goes, bottom-right stays),
// one under an empty cell stays as it is (column 10).
TEST_F(BulkEditTest, RowWrittenOverTheGridKeepsTheCellsUnderItsEmptyOnes)
{
    RowWritingDesign design;
    design.AllocateGrid(20, 1);
    for (int x = 0; x < 20; x++)
        design.SetCellAt(x, 0, CCell(9));
    CStitchCell corners;
    corners.SetPart(CStitchCell::PART_TL, CCell(6));
    corners.SetPart(CStitchCell::PART_BR, CCell(6));
    design.SetStitchCellAt(3, 0, corners);
    design.SetStitchCellAt(5, 0, RecordWithPart(CStitchCell::PART_TOP, 6));
    const CStitchCell left = RecordWithPart(CStitchCell::PART_LEFT, 6);
    design.SetStitchCellAt(10, 0, left);
    const CCell under10 = *design.GetCellAt(10, 0);

    std::vector<CCell> row(19);
    for (int i = 0; i < 19; i++)
        row[(size_t)i] = CCell(i % 7 + 1);
    row[4] = CCell(1, 2, 3, 0); // column 3
    row[11] = CCell();          // column 10
    row[18] = CCell();          // column 17
    design.SetCellsInRows(-1, 0, row.data(), 19, 1, nullptr);

    for (int x = 0; x < 20; x++) {
        const CCell expected = x == 10   ? under10
                               : x >= 17 ? CCell(9)
                               : x == 3  ? CCell(1, 2, 3, 0)
                                         : CCell((x + 1) % 7 + 1);
        EXPECT_EQ(*design.GetCellAt(x, 0), expected) << x;
    }
    EXPECT_EQ(design.GetStitchCellAt(5, 0), nullptr);
    const CStitchCell* trimmed = design.GetStitchCellAt(3, 0);
    ASSERT_NE(trimmed, nullptr);
    EXPECT_TRUE(trimmed->GetPart(CStitchCell::PART_TL)->IsAll(0));
    EXPECT_EQ(*trimmed->GetPart(CStitchCell::PART_BR), CCell(6));
    const CStitchCell* kept = design.GetStitchCellAt(10, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, left);
}

// A block of three rows of three cells written from row -1 of a 3 x 2
// grid of 9s: its first row falls above the grid, its second and third
// land on rows 0 and 1, each from its own cells; an empty cell leaves the
// 9 under it.
TEST_F(BulkEditTest, RowBlockWrittenFromAboveTheGridPutsEachRowInItsPlace)
{
    RowWritingDesign design;
    design.AllocateGrid(3, 2);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            design.SetCellAt(x, y, CCell(9));
    const CCell block[3][3] = {
        {CCell(1), CCell(1), CCell(1)},
        {CCell(2), CCell(), CCell(3)},
        {CCell(4), CCell(5, 0, 0, 6), CCell()},
    };
    design.SetCellBlock(0, -1, block[0], 3, 3, 3, nullptr);
    const CCell expected[2][3] = {{CCell(2), CCell(9), CCell(3)}, {CCell(4), CCell(5, 0, 0, 6), CCell(9)}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(*design.GetCellAt(x, y), expected[y][x]) << x << "," << y;
}

// Rows or columns inserted or deleted register every cell of both kept
// bands at its new place: the colours of their far cells and the extents
// that reach them.
TEST_F(BulkEditTest, MovedBandsRegisterEveryCellOfTheirRows)
{
    const struct {
        const char* name;
        void (CDesign::*op)(int, int);
        std::vector<int> extents; // left, top, right, bottom
    } cases[] = {
        {"rows inserted", &CDesign::InsertRows, {0, 0, 6, 5}},
        {"columns inserted", &CDesign::InsertColumns, {0, 0, 7, 4}},
        // The last row's cell moved up: the extents no longer reach the
        // deleted row.
        {"rows deleted", &CDesign::DeleteRows, {0, 0, 6, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 6 x 4: colour 5 only at the first band's far corner, 6 only at
        // the second's, 2 at the top-left.
        CTavelDoc document;
        SetActiveDocument(&document);
        document.AllocateGrid(6, 4);
        document.SetCellAt(0, 0, CCell(2));
        document.SetCellAt(5, 1, CCell(5));
        document.SetCellAt(5, 3, CCell(6));
        CStitchStore& store = document;
        store.Restart(TRUE);
        (document.*c.op)(c.op == &CDesign::InsertColumns ? 3 : 2, 1);
        int left, top, right, bottom;
        store.GetPending(&left, &top, &right, &bottom);
        EXPECT_EQ(std::vector<int>({left, top, right, bottom}), c.extents);
        store.CommitRecount();
        for (int colour = 1; colour < 256; colour++)
            EXPECT_EQ(store.IsUsed(colour), colour == 2 || colour == 5 || colour == 6) << colour;
        SetActiveDocument(nullptr);
    }
}

// A row registers every colour of its cells, each quarter of a cell of
// four colours included, and no other.
TEST_F(BulkEditTest, RegisteredRowFlagsEveryQuarterOfItsCells)
{
    m_document.AllocateGrid(6, 1);
    CStitchStore& store = m_document;
    store.Restart(TRUE);
    const CCell row[6] = {CCell(), CCell(3, 4, 5, 6), CCell(7), CCell(7), CCell(0, 0, 0, 8), CCell()};
    store.RegisterCellRows(0, 0, row, 6, 1);
    store.CommitRecount();
    for (int c = 1; c < 256; c++)
        EXPECT_EQ(store.IsUsed(c), c >= 3 && c <= 8) << c;
}

// Rows written at once land where SetCellAt puts each of their non-empty
// cells. On a 4 x 2 grid of 9s, the row 1, empty, 2, 3 written from
// column 1 on both rows: columns 1 and 3 take 1 and 2, column 2 keeps its
// 9 and the 3 falls off the grid. Without items the grid takes them, and
// the overview picture, extents and colours used are those of the same
// cells set one by one; over a placed item they go onto a drawing sheet
// above it, and the item still shows where the row left its cell empty.
TEST_F(BulkEditTest, RowsWrittenAtOnceLandWhereSetCellAtPutsEachCell)
{
    const CCell row[4] = {CCell(1), CCell(), CCell(2), CCell(3)};
    for (bool withItem : {false, true}) {
        SCOPED_TRACE(withItem ? "over an item" : "on the grid");
        CDesign rows, byCell;
        MakeTwinDesigns(rows, byCell, 4, 2, 9, 25);
        for (CDesign* design : {&rows, &byCell}) {
            for (int y = 0; y < 2; y++)
                for (int x = 0; x < 4; x++)
                    design->SetCellAt(x, y, CCell(9));
            if (withItem) {
                CChart motif;
                motif.AllocateGrid(2, 1);
                motif.SetCellAt(0, 0, CCell(7));
                motif.SetCellAt(1, 0, CCell(7));
                design->AddObject(1, 1, new CObjectChart(motif), 0, 1);
            }
        }
        rows.WriteCellRows(1, 0, row, 0, 4, 2);
        for (int y = 0; y < 2; y++)
            for (int i = 0; i < 4; i++)
                if (row[i].IsNotAll(0))
                    byCell.SetCellAt(1 + i, y, row[i]);
        const CCell expected[2][4] = {
            {CCell(9), CCell(1), CCell(9), CCell(2)},
            {CCell(9), CCell(1), withItem ? CCell(7) : CCell(9), CCell(2)},
        };
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4; x++)
                EXPECT_EQ(*rows.GetCellAt(x, y), expected[y][x]) << x << "," << y;
        EXPECT_EQ(rows.GetObjectCount(), withItem ? 2 : 0);
        if (!withItem) {
            ExpectSamePictures(rows, byCell);
            ExpectSameExtentsAndColours(rows, byCell);
        }
    }
}

// Records written as a run land where SetStitchCellAt puts each of them.
// On a 4 x 2 grid of 9s, the run off-grid TL 5, empty, TR 6, BL and BR 7,
// TL 8 written from column -1 of row 1: the first falls off the grid,
// column 0 keeps its plain 9 and no record, and each other square takes
// its record with the quarters it shows emptied in its cell (hand-worked:
// a TR record leaves 9, 0, 9, 9 in reading order TL, TR, BL, BR). The
// overview picture, extents and colours used are those of the records
// set one by one. Records of the run then go one at a time (replaced by
// another record, cleared by a whole stitch, the rest with the design):
// the run is freed once, with its last record, as the sanitizers check.
TEST_F(BulkEditTest, RecordsWrittenAsARunLandWhereSetStitchCellAtPutsEach)
{
    auto record = [](std::initializer_list<std::pair<int, int>> parts) {
        CStitchCell made;
        for (const auto& [part, colour] : parts)
            made.SetPart(part, CCell(colour));
        return made;
    };
    const CStitchCell run[5] = {record({{CStitchCell::PART_TL, 5}}), CStitchCell(),
                                record({{CStitchCell::PART_TR, 6}}),
                                record({{CStitchCell::PART_BL, 7}, {CStitchCell::PART_BR, 7}}),
                                record({{CStitchCell::PART_TL, 8}})};
    CDesign rows, byCell;
    MakeTwinDesigns(rows, byCell, 4, 2, 9, 25);
    for (CDesign* design : {&rows, &byCell})
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4; x++)
                design->SetCellAt(x, y, CCell(9));
    rows.SetStitchCellRun(-1, 1, run, 5);
    for (int i = 0; i < 5; i++)
        if (!run[i].IsEmpty())
            byCell.SetStitchCellAt(i - 1, 1, run[i]);
    const CCell expected[4] = {CCell(9), CCell(9, 0, 9, 9), CCell(9, 9, 0, 0), CCell(0, 9, 9, 9)};
    for (int x = 0; x < 4; x++) {
        EXPECT_EQ(*rows.GetCellAt(x, 0), CCell(9)) << x;
        EXPECT_EQ(rows.GetStitchCellAt(x, 0), nullptr) << x;
        EXPECT_EQ(*rows.GetCellAt(x, 1), expected[x]) << x;
        const CStitchCell* held = rows.GetStitchCellAt(x, 1);
        if (x == 0) {
            EXPECT_EQ(held, nullptr);
        } else {
            ASSERT_NE(held, nullptr) << x;
            EXPECT_EQ(*held, run[x + 1]) << x;
        }
    }
    ExpectSamePictures(rows, byCell);
    ExpectSameExtentsAndColours(rows, byCell);

    const CStitchCell four = record({{CStitchCell::PART_TL, 4}});
    rows.SetStitchCellAt(1, 1, four);
    rows.SetCellAt(2, 1, CCell(3));
    ASSERT_NE(rows.GetStitchCellAt(1, 1), nullptr);
    EXPECT_EQ(*rows.GetStitchCellAt(1, 1), four);
    EXPECT_EQ(rows.GetStitchCellAt(2, 1), nullptr);
    EXPECT_EQ(*rows.GetCellAt(2, 1), CCell(3));
    ASSERT_NE(rows.GetStitchCellAt(3, 1), nullptr);
    EXPECT_EQ(*rows.GetStitchCellAt(3, 1), run[4]);
}
