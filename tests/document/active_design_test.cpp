/*
 * Checks the functions that read and write whichever design is active: single cells, stitch
 * records, brush and pixel painting, the used area, the template warning and redraw suspension.
 * The fixture makes its own document the active one, a test calls the free functions, and the
 * result is then read back from that document. The active document, view, area selection and
 * several tool settings are shared globals, so they have to be set before a call and released
 * afterwards. Many tests first set up auto repeat, which turns one write into several turned or
 * mirrored ones, and compare positions and quarters with hand-worked values.
 */
#include "document/active_design.h"

#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_design_stitch_cell.h"
#include "document/active_document.h"
#include "document/active_painting.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_codes.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"
#include "view/tavel_view.h"
#include "support/modal_expectations.h"
#include "support/sample_stitches.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// TL, TR, BL, BR all different, so every turn and mirror shows.
const CCell kSource(1, 2, 3, 4);
// Passed to the write functions to erase, since writing a cell with no colour in it is how a
// stitch is removed.
const CCell kEmpty;

// One stitched cell and its position, used both for what a test expects and for what StitchedCells
// finds.
struct Written {
    int x;
    int y;
    CCell cell;
};

// Walks the grid row by row, so the first entry is the topmost, then leftmost, stitched cell;
// tests rely on that order when they look at front, back or an index. Cells are copied, so the
// list stays valid after later writes. Only positions inside the grid are visited, so outside
// items have to be checked through GetObjectCount.
std::vector<Written> StitchedCells(CDesign& design)
{
    std::vector<Written> out;
    for (int y = 0; y < design.GetHeight(); y++)
        for (int x = 0; x < design.GetWidth(); x++)
            if (design.GetCellAt(x, y)->IsNotAll(0))
                out.push_back({x, y, *design.GetCellAt(x, y)});
    return out;
}

class ActiveDesignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The grid is 40 x 40 but the default repeat centre lies near column 10, which leaves room
        // for copies on both sides.
        m_document.AllocateGrid(40, 40);
        SetActiveDocument(&m_document);
        // Cleared after the document is made active, because activating a document brings in the
        // selection stored with it.
        GetActiveAreaSelection().Clear();
        GetActiveAreaSelection().SetOffset(0, 0);
    }
    void TearDown() override
    {
        // The document is a member of the fixture and is destroyed after this, so the globals must
        // let go of it here.
        GetActiveAreaSelection().Clear();
        SetActiveView(nullptr);
        SetActiveDocument(nullptr);
    }
    // Centres are given in half cells, so a mirror sends x to centreX - 1 - x. With the default
    // 20, column 3 goes to 16 and row 5 to 14. All five settings are written on each call, so
    // nothing carries over from an earlier one.
    void Repeat(int rotate, int across, int down, int centreX = 20, int centreY = 20)
    {
        CAutoRepeatSettings& settings = m_document.GetAutoRepeatSettings();
        settings.SetRotate(rotate);
        settings.SetReflectAcross(across);
        settings.SetReflectDown(down);
        settings.SetCentreX(centreX);
        settings.SetCentreY(centreY);
    }
    // The view made active with 10 x 10 pixel cells from the first cell.
    static void ShowAtTenPixelCells(CTavelView& view)
    {
        // Pixel functions look up the cell through the active view. With these sizes pixel p falls
        // in cell p / 10, and a remainder of 5 or more means the right or lower half: 37 is cell
        // 3, right half.
        SetActiveView(&view);
        view.SetCellWidth(10);
        view.SetCellHeight(10);
        view.SetFirstColumn(0);
        view.SetFirstRow(0);
    }
    CTavelDoc m_document;
};

} // namespace

TEST_F(ActiveDesignTest, AutoRepeatCopiesLandTurnedAndMirrored)
{
    struct Case {
        const char* name;
        int rotate, across, down;
        int x, y;
        std::vector<Written> expected;
    };
    // One turn sends (x, y) to (y, 19 - x), which is anticlockwise: (12, 9) goes to (9, 7), then
    // (7, 10), then (10, 12). The quarters turn with it, so the old top-right 2 becomes the
    // top-left and (1, 2, 3, 4) reads (2, 4, 1, 3).
    const std::vector<Case> cases = {
        {"none", 0, 0, 0, 3, 5, {{3, 5, kSource}}},
        // Centre x 20 is the line between columns 9 and 10 doubled: X = 19.
        {"across", 0, 1, 0, 3, 5, {{3, 5, kSource}, {16, 5, CCell(2, 1, 4, 3)}}},
        {"down", 0, 0, 1, 3, 5, {{3, 5, kSource}, {3, 14, CCell(3, 4, 1, 2)}}},
        {"rotate",
         1,
         0,
         0,
         12,
         9,
         {{12, 9, kSource}, {9, 7, CCell(2, 4, 1, 3)}, {7, 10, CCell(4, 3, 2, 1)}, {10, 12, CCell(3, 1, 4, 2)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh grid per case, or the copies of the case before would be counted too.
        m_document.AllocateGrid(40, 40);
        Repeat(c.rotate, c.across, c.down);
        EXPECT_NE(SetActiveDesignCell(c.x, c.y, &kSource, TRUE, TRUE), 0);
        std::vector<Written> cells = StitchedCells(m_document);
        // The count must match before the cells are compared: together the two checks show that
        // every expected copy is there and that no stray one is.
        ASSERT_EQ(cells.size(), c.expected.size());
        for (const Written& w : c.expected) {
            SCOPED_TRACE(testing::Message() << "copy at " << w.x << ", " << w.y);
            EXPECT_EQ(*m_document.GetCellAt(w.x, w.y), w.cell);
        }
    }
}

// Four turns times two mirrors each way would be sixteen, but mirroring both ways equals a half
// turn, so only eight places differ. Cell (12, 9) lies 2.5 columns and 0.5 rows from the centre;
// because those distances differ, no two of the eight fall on the same cell.
TEST_F(ActiveDesignTest, AllThreeFlagsMakeEightCopiesNotSixteen)
{
    Repeat(1, 1, 1);
    SetActiveDesignCell(12, 9, &kSource, TRUE, TRUE);
    EXPECT_EQ(StitchedCells(m_document).size(), 8u);
}

// The fourth argument is the redraw flag and the fifth the symmetry flag. Copies need both, so
// each pair here switches one off while turning and mirroring are set. The result is nonzero only
// when the cell really changes, which is why the same write made again gives 0.
TEST_F(ActiveDesignTest, WithoutRedrawOrSymmetryOnlyTheCellIsWritten)
{
    Repeat(1, 1, 0);
    for (auto flags : {std::pair{FALSE, TRUE}, std::pair{TRUE, FALSE}}) {
        m_document.AllocateGrid(40, 40);
        EXPECT_NE(SetActiveDesignCell(12, 9, &kSource, flags.first, flags.second), 0);
        ASSERT_EQ(StitchedCells(m_document).size(), 1u);
        EXPECT_EQ(*m_document.GetCellAt(12, 9), kSource);
        EXPECT_EQ(SetActiveDesignCell(12, 9, &kSource, flags.first, flags.second), 0) << "unchanged";
    }
}

TEST_F(ActiveDesignTest, AreaSelectionBlocksTheCellAndEachCopy)
{
    Repeat(0, 1, 0);
    // The rectangle includes its last column and row, so columns 0 to 9 are open. The source at
    // column 3 is written, while its mirror at 19 - 3 = 16 is refused on its own without stopping
    // the source.
    GetActiveAreaSelection().SetRectangle(0, 0, 9, 39, FALSE);
    EXPECT_NE(SetActiveDesignCell(3, 5, &kSource, TRUE, TRUE), 0);
    EXPECT_EQ(*m_document.GetCellAt(3, 5), kSource);
    EXPECT_TRUE(m_document.GetCellAt(16, 5)->IsAll(0)) << "the mirror lies outside the selection";
    EXPECT_EQ(SetActiveDesignCell(30, 5, &kSource, TRUE, TRUE), 0);
    EXPECT_TRUE(m_document.GetCellAt(30, 5)->IsAll(0));
    EXPECT_TRUE(m_document.GetCellAt(9, 5)->IsAll(0)) << "nor its mirror inside the selection";
}

TEST_F(ActiveDesignTest, CopiesOutsideTheGridBecomeOutsideItemsAndEraseWithoutPilingUp)
{
    // With ten columns the mirror at column 16 has no grid cell, so it is held as an object.
    // GetCellAt still finds it there, which lets the test read it like an ordinary cell.
    m_document.AllocateGrid(10, 10);
    Repeat(0, 1, 0);
    SetActiveDesignCell(3, 5, &kSource, TRUE, TRUE);
    ASSERT_EQ(m_document.GetObjectCount(), 1);
    EXPECT_EQ(*m_document.GetCellAt(16, 5), CCell(2, 1, 4, 3));
    const CCell empty;
    // Erasing goes through the same mirroring, so one call empties both places. The object count
    // must stay at 1, because adding an empty object per erase would make the list grow with every
    // stroke.
    SetActiveDesignCell(3, 5, &empty, TRUE, TRUE);
    EXPECT_TRUE(m_document.GetCellAt(3, 5)->IsAll(0));
    EXPECT_TRUE(m_document.GetCellAt(16, 5)->IsAll(0));
    EXPECT_EQ(m_document.GetObjectCount(), 1) << "no empty item for the erased mirror";
}

TEST_F(ActiveDesignTest, CutWithAutoRepeatClearsTheMirrorImages)
{
    m_document.AllocateGrid(20, 4);
    // Each column gets its own colour, x + 1, so a cell that survives or is copied shows which
    // column it came from.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 20; x++)
            m_document.SetCellAt(x, y, CCell(1 + x));
    CStitchCell record;
    record.SetPart(CStitchCell::PART_TL, CCell(7));
    m_document.SetStitchCellAt(1, 1, record);
    CStitchCell mirrored = record;
    // The arguments are quarter turns, mirror across, mirror down. The record at column 18 is
    // therefore the true mirror image of the one at column 1, as auto repeat would have drawn it.
    mirrored.Transform(0, TRUE, FALSE);
    m_document.SetStitchCellAt(18, 1, mirrored);
    // The mirror line is the middle of the design.
    Repeat(0, 1, 0, 20, 4);
    CDesign copy;
    // The first TRUE makes this a cut: the rectangle (0, 0) to (1, 1) is copied into the new
    // design and removed from the source. Its mirror images in columns 18 and 19 are cleared as
    // well, since 19 - 1 = 18 and 19 - 0 = 19.
    copy.CopyRectangle(&m_document, 0, 0, 1, 1, TRUE, FALSE);
    EXPECT_EQ(*copy.GetCellAt(1, 0), CCell(2));
    ASSERT_NE(copy.GetStitchCellAt(1, 1), nullptr);
    for (int y = 0; y < 2; y++) {
        for (int x : {0, 1, 18, 19}) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_TRUE(m_document.GetCellAt(x, y)->IsAll(0));
        }
    }
    EXPECT_EQ(m_document.GetStitchCellAt(18, 1), nullptr);
    EXPECT_EQ(*m_document.GetCellAt(17, 0), CCell(18)) << "beside the mirror stays";
    EXPECT_EQ(*m_document.GetCellAt(0, 2), CCell(1)) << "below the cut stays";
}

TEST_F(ActiveDesignTest, StitchRecordCopiesAreTransformedAndStayInTheGrid)
{
    Repeat(1, 0, 0);
    CStitchCell record;
    record.SetPart(CStitchCell::PART_TL, CCell(5));
    record.SetPart(CStitchCell::PART_RIGHT, CCell(6));
    SetActiveDesignStitchCell(12, 9, &record, TRUE, TRUE);
    // These are the positions a plain cell at (12, 9) gets under rotation; the third number is how
    // many quarter turns the record there must have had.
    const struct {
        int x, y, rotation;
    } copies[] = {{12, 9, 0}, {9, 7, 1}, {7, 10, 2}, {10, 12, 3}};
    for (const auto& c : copies) {
        CStitchCell expected = record;
        expected.Transform(c.rotation, FALSE, FALSE);
        const CStitchCell* written = m_document.GetStitchCellAt(c.x, c.y);
        ASSERT_NE(written, nullptr) << c.x << ", " << c.y;
        EXPECT_EQ(*written, expected) << c.x << ", " << c.y;
    }
    // Copies off the grid are dropped: nothing becomes an outside item.
    m_document.AllocateGrid(14, 14);
    SetActiveDesignStitchCell(12, 9, &record, TRUE, TRUE);
    EXPECT_EQ(m_document.GetObjectCount(), 0);
    EXPECT_NE(m_document.GetStitchCellAt(12, 9), nullptr);
    // A null record removes the one in the cell.
    SetActiveDesignStitchCell(12, 9, nullptr, FALSE, TRUE);
    EXPECT_EQ(m_document.GetStitchCellAt(12, 9), nullptr);
    EXPECT_NE(m_document.GetStitchCellAt(9, 7), nullptr) << "redraw FALSE makes no copies";
}

// The index counts cells row by row, column + row * width, so 2 + 3 * w is (2, 3). The result says
// whether the grid changed, and the document is marked changed only then. An index of -1 or of
// width * height, one past the last cell, is refused with FALSE.
TEST_F(ActiveDesignTest, WritingOneGridCellMarksChangesAndHonoursTheKnittingMask)
{
    const int w = m_document.GetWidth();
    m_document.SetChanged(FALSE);
    EXPECT_FALSE(WriteActiveDesignCellAt(2 + 3 * w, &kEmpty)) << "already empty";
    EXPECT_FALSE(IsActiveDocumentChanged());
    EXPECT_TRUE(WriteActiveDesignCellAt(2 + 3 * w, &kSource));
    EXPECT_TRUE(IsActiveDocumentChanged());
    EXPECT_EQ(*m_document.GetCellAt(2, 3), kSource);
    EXPECT_FALSE(WriteActiveDesignCellAt(-1, &kSource));
    EXPECT_FALSE(WriteActiveDesignCellAt(w * m_document.GetHeight(), &kSource));

    m_document.SetDesignType(2);
    m_document.Allocate();
    // Clearing the mask entry closes that one cell: the write returns FALSE and leaves it empty,
    // while its neighbour at (5, 3) still takes the colour.
    m_document.CCellMask::Set(4, 3, FALSE);
    const CCell knit(9);
    EXPECT_FALSE(WriteActiveDesignCellAt(4 + 3 * w, &knit));
    EXPECT_TRUE(m_document.GetCellAt(4, 3)->IsAll(0));
    EXPECT_TRUE(WriteActiveDesignCellAt(5 + 3 * w, &knit));
}

// For this design type a cell cannot hold four different quarters. Of (1, 2, 3, 4) the top-left
// colour 1 is taken and fills the whole cell.
TEST_F(ActiveDesignTest, CrochetCellsBecomeFullCellsOfTheFirstQuarter)
{
    m_document.SetDesignType(64);
    SetActiveDesignCell(3, 5, &kSource, FALSE, FALSE);
    EXPECT_EQ(*m_document.GetCellAt(3, 5), CCell(1));
}

TEST_F(ActiveDesignTest, NothingHappensWithoutAnActiveDocument)
{
    SetActiveDocument(nullptr);
    EXPECT_EQ(SetActiveDesignCell(3, 5, &kSource, TRUE, TRUE), 0);
    SetActiveDesignStitchCell(3, 5, nullptr, TRUE, TRUE);
    PaintActiveBrush(3, 5, &kSource);
    // Starts with a colour in it, so the empty result cannot simply be what the caller passed in.
    CCell cell(4);
    EXPECT_TRUE(GetActiveDesignCell(&cell, 0, 0)->IsAll(0));
    // The edges start at 9 so that the zero sum proves they are overwritten even when the function
    // returns FALSE.
    int l = 9, t = 9, r = 9, b = 9;
    EXPECT_FALSE(GetActiveDesignUsedArea(&l, &t, &r, &b));
    EXPECT_EQ(l + t + r + b, 0);
    EXPECT_TRUE(m_document.GetCellAt(3, 5)->IsAll(0));
    // Without a design the grid counts as one cell each way.
    EXPECT_EQ(GetActiveDesignWidth(), 1);
    EXPECT_EQ(GetActiveDesignHeight(), 1);
}

TEST_F(ActiveDesignTest, QuarterAndThreeQuarterPaintingAtAPixel)
{
    CTavelView view;
    ShowAtTenPixelCells(view);
    SetCurrentThreadColour(5);
    // Pixel (37, 27): cell (3, 2), right half, lower half.
    PaintActiveQuarterAt(37, 27, TRUE);
    EXPECT_EQ(*m_document.GetCellAt(3, 2), CCell(0, 0, 0, 5));
    // A three-quarter stitch fills all but the quarter diagonally opposite the pixel. Pixel (31,
    // 27) is in the lower left half of cell (3, 2), so the top-right stays empty.
    PaintActiveThreeQuarterAt(31, 27, TRUE);
    EXPECT_EQ(*m_document.GetCellAt(3, 2), CCell(5, 0, 5, 5)) << "the top-right quarter is left";
    // With FALSE only the quarter under the pixel is emptied, here the bottom-left.
    PaintActiveQuarterAt(31, 27, FALSE);
    EXPECT_EQ(*m_document.GetCellAt(3, 2), CCell(5, 0, 0, 5));
    m_document.SetChanged(FALSE);
    // Pixel 400 is column 40, one past the last, and -5 lies left of the first. Unlike auto repeat
    // copies, these must not become outside items either.
    PaintActiveQuarterAt(400, 22, TRUE);
    PaintActiveQuarterAt(-5, 22, TRUE);
    EXPECT_FALSE(IsActiveDocumentChanged()) << "off the design";
    EXPECT_EQ(m_document.GetObjectCount(), 0);
}

// Positions are in half cells: halving gives the cell and the remainder gives the side. Both 6 and
// 7 are column 3, both 4 and 5 are row 2, and the part number is the column remainder plus twice
// the row remainder, so (7, 5) is part 3.
TEST_F(ActiveDesignTest, StitchPartsByHalfCellParity)
{
    const struct {
        int hx, hy, part;
    } quarters[] = {{6, 4, 0}, {7, 4, 1}, {6, 5, 2}, {7, 5, 3}};
    const CCell colour(3);
    for (const auto& q : quarters) {
        m_document.AllocateGrid(40, 40);
        PaintActiveStitchQuarter(q.hx, q.hy, &colour, TRUE);
        const CStitchCell* record = m_document.GetStitchCellAt(3, 2);
        ASSERT_NE(record, nullptr) << q.part;
        EXPECT_EQ(*record->GetPart(q.part), colour) << q.part;
    }
    m_document.AllocateGrid(40, 40);
    // Odd 7 selects the right half and odd 5 the bottom half of the same cell. The two share the
    // bottom-right quarter, so the later one displaces the earlier one.
    PaintActiveStitchHalfAcross(7, 4, 2);
    PaintActiveStitchHalfDown(6, 5, 4);
    const CStitchCell* record = m_document.GetStitchCellAt(3, 2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record->GetPart(CStitchCell::PART_BOTTOM), CCell(4));
    EXPECT_TRUE(record->GetPart(CStitchCell::PART_RIGHT)->IsAll(0)) << "the bottom half overlaps it";
    // Half column 80 is column 40, just off the grid, and half row -1 is above it; both are
    // ignored.
    PaintActiveStitchHalfAcross(80, 4, 2);
    PaintActiveStitchHalfDown(6, -1, 2);
    EXPECT_EQ(m_document.GetObjectCount(), 0);
}

TEST_F(ActiveDesignTest, BrushPaintsItsSquareClippedToTheGrid)
{
    // Size 3 reaches one cell to each side, so cell (5, 5) covers 4 to 6 both ways. At the corner
    // (0, 39) only columns 0 and 1 and rows 38 and 39 remain, which gives four cells.
    SetSprayBrushSize(3);
    const CCell colour(6);
    PaintActiveBrush(5, 5, &colour);
    std::vector<Written> cells = StitchedCells(m_document);
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells.front().x, 4);
    EXPECT_EQ(cells.front().y, 4);
    EXPECT_EQ(cells.back().x, 6);
    EXPECT_EQ(cells.back().y, 6);
    m_document.AllocateGrid(40, 40);
    PaintActiveBrush(0, 39, &colour);
    EXPECT_EQ(StitchedCells(m_document).size(), 4u);
    EXPECT_EQ(m_document.GetObjectCount(), 0);
}

// The cell tool at pixels of 10 x 10 cells. Stitch codes select quarters
// by nibble: 0x000F top-left, 0x00F0 top-right, 0x0F00 bottom-right,
// 0xF000 bottom-left. Expected cells are worked by hand (TL, TR, BL, BR).
TEST_F(ActiveDesignTest, CellToolPaintsTheBrushEmptiesWholeCellsAndPutsPartStitchesInOneCell)
{
    CTavelView view;
    ShowAtTenPixelCells(view);
    // Brush size and stitch code are program-wide, not part of the document, so they are kept here
    // and put back at the end.
    const int brush = GetSprayBrushSize(), code = GetCurrentStitchCode();
    SetSprayBrushSize(3);
    SetCurrentThreadColour(5);

    // A diagonal half stitch over the 3 x 3 square around cell (5, 5): each
    // cell keeps its own other quarters, none takes the centre's.
    const CCell centre(0, 8, 0, 0), right(0, 0, 9, 0);
    // Each of the two cells holds a colour in a quarter that the stitch does not cover: 8
    // top-right in one, 9 bottom-left in the other. If one merged cell were written over the whole
    // square, the 8 would spread or the 9 would vanish.
    SetActiveDesignCell(5, 5, &centre, FALSE, FALSE);
    SetActiveDesignCell(6, 5, &right, FALSE, FALSE);
    SetCurrentStitchCode(0x0F0F);
    EXPECT_TRUE(SetBlockStitchAtPixel(55, 55, TRUE));
    EXPECT_EQ(*m_document.GetCellAt(5, 5), CCell(5, 8, 0, 5));
    EXPECT_EQ(*m_document.GetCellAt(6, 5), CCell(5, 0, 9, 5));
    EXPECT_EQ(*m_document.GetCellAt(4, 4), CCell(5, 0, 0, 5));
    EXPECT_EQ(StitchedCells(m_document).size(), 9u);

    // Erasing empties every cell of the square, the quarters the stitch
    // does not select too.
    EXPECT_TRUE(SetBlockStitchAtPixel(55, 55, FALSE));
    EXPECT_TRUE(StitchedCells(m_document).empty());

    // A three-quarter stitch and a quarter stitch write the one cell under
    // the pixel, whatever the brush.
    SetCurrentStitchCode(0xF0FF);
    EXPECT_TRUE(SetBlockStitchAtPixel(105, 105, TRUE));
    SetCurrentStitchCode(0x000F);
    EXPECT_TRUE(SetBlockStitchAtPixel(205, 205, TRUE));
    std::vector<Written> cells = StitchedCells(m_document);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].x, 10);
    EXPECT_EQ(cells[0].cell, CCell(5, 5, 5, 0));
    EXPECT_EQ(cells[1].x, 20);
    EXPECT_EQ(cells[1].cell, CCell(5, 0, 0, 0));
    EXPECT_FALSE(SetBlockStitchAtPixel(205, 205, TRUE)) << "nothing changed";
    // The last column and row of the 40 x 40 design are on it.
    EXPECT_TRUE(SetBlockStitchAtPixel(395, 395, TRUE));
    EXPECT_EQ(*m_document.GetCellAt(39, 39), CCell(5, 0, 0, 0));

    // A knitting garment piece: a half stitch makes a whole cell of its
    // first quarter; erasing gives the piece's background colour 7.
    CTavelDoc garment;
    m_document.AllocateGrid(40, 40);
    m_document.SetDesignType(DESIGN_KNITTING);
    m_document.SetGarmentPieceOwner(&garment);
    m_document.SetPieceBackgroundColour(7);
    SetSprayBrushSize(1);
    SetCurrentStitchCode(0x0F0F);
    EXPECT_TRUE(SetBlockStitchAtPixel(35, 35, TRUE));
    EXPECT_EQ(*m_document.GetCellAt(3, 3), CCell(5));
    EXPECT_TRUE(SetBlockStitchAtPixel(35, 35, FALSE));
    EXPECT_EQ(*m_document.GetCellAt(3, 3), CCell(7));
    // The document outlives the local garment, so its pointer is dropped before the garment is
    // destroyed.
    m_document.SetGarmentPieceOwner(nullptr);

    SetSprayBrushSize(brush);
    SetCurrentStitchCode(code);
}

// Right and bottom are one past the last used cell, so a cell at (5, 7) gives (5, 7, 6, 8). An
// empty design returns FALSE but still gives a one-cell area, (0, 0, 1, 1).
TEST_F(ActiveDesignTest, UsedAreaCoversCellsRecordsAndLines)
{
    int l = 0, t = 0, r = 0, b = 0;
    EXPECT_FALSE(GetActiveDesignUsedArea(&l, &t, &r, &b));
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_TRUE(m_document.CDesignExtents::IsEmpty());

    m_document.SetCellAt(5, 7, CCell(1));
    EXPECT_TRUE(GetActiveDesignUsedArea(&l, &t, &r, &b));
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{5, 7, 6, 8}));
    EXPECT_EQ(m_document.GetRight(), 6);

    CStitchCell record;
    record.SetPart(0, CCell(2));
    m_document.SetStitchCellAt(9, 3, record);
    // The line sets the left edge 2 and the bottom edge 12. Its end points count as they stand,
    // with no 1 added as for cells, so row 12 gives 12 and not 13. The record at (9, 3) gives the
    // top 3 and the right 10.
    CLineSegment line;
    line.SetStartCell(CShortPoint(2, 10));
    line.SetEndCell(CShortPoint(4, 12));
    line.SetColour(1);
    m_document.AddLine(line);
    EXPECT_TRUE(GetActiveDesignUsedArea(&l, &t, &r, &b));
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{2, 3, 10, 12}));
}

TEST_F(ActiveDesignTest, UsedAreaReachesTheGridsEdges)
{
    // On the 40 x 40 grid: stitched cells, records alone, and a placed
    // object's stitch, each case on a fresh grid.
    struct Square {
        int x, y;
        enum { Cell, Record, Object } kind;
    };
    const struct {
        std::vector<Square> squares;
        std::vector<int> area;
    } usedAreaCases[] = {
        {{{0, 0, Square::Cell}}, {0, 0, 1, 1}},
        {{{39, 39, Square::Cell}}, {39, 39, 40, 40}},
        {{{39, 0, Square::Cell}, {0, 39, Square::Cell}}, {0, 0, 40, 40}},
        {{{0, 20, Square::Record}, {12, 39, Square::Cell}}, {0, 20, 13, 40}},
        {{{20, 5, Square::Cell}, {39, 5, Square::Record}}, {20, 5, 40, 6}},
        {{{39, 2, Square::Object}}, {39, 2, 40, 3}},
        {{{39, 2, Square::Object}, {3, 30, Square::Cell}}, {3, 2, 40, 31}},
    };
    for (const auto& c : usedAreaCases) {
        // Deletes from the front until none is left, so a motif placed by one case cannot widen
        // the area of the next.
        while (m_document.GetObjectCount() > 0)
            m_document.DeleteObject(0);
        m_document.AllocateGrid(40, 40);
        for (const Square& square : c.squares) {
            if (square.kind == Square::Cell) {
                m_document.SetCellAt(square.x, square.y, CCell(4));
            } else if (square.kind == Square::Record) {
                CStitchCell record;
                record.SetPart(1, CCell(3));
                m_document.SetStitchCellAt(square.x, square.y, record);
            } else {
                // A 3 x 3 motif stitched only in its bottom-right cell.
                CChart motif;
                motif.AllocateGrid(3, 3);
                motif.SetCellAt(2, 2, CCell(5));
                // The motif is placed two cells up and left so that its stitched corner lands on
                // the wanted square. For (39, 2) it starts at (37, 0), yet the area must begin at
                // column 39: the motif's empty cells do not count.
                m_document.AddObject(square.x - 2, square.y - 2, new CObjectChart(motif), 0, 1);
            }
        }
        int l = 0, t = 0, r = 0, b = 0;
        EXPECT_TRUE(GetActiveDesignUsedArea(&l, &t, &r, &b));
        EXPECT_EQ((std::vector<int>{l, t, r, b}), c.area) << c.squares.front().x << "," << c.squares.front().y;
    }
}

TEST_F(ActiveDesignTest, UsedAreaEndsAtASpecialtyStitchsLastColumn)
{
    // A 1 x 1 stitch at (30, 4) covers column 30 and row 4 alone: column +
    // width - 1, then one past for the exclusive edge, gives (30, 4, 31, 5).
    // One column more would print, crop and centre an empty column.
    auto stitch = MakeDiagonalStitch("Rhodes");
    m_document.AppendSpecialtyStitch(CPlacedStitch(30, 4, 1, stitch.get()), FALSE);
    int l = 0, t = 0, r = 0, b = 0;
    EXPECT_TRUE(GetActiveDesignUsedArea(&l, &t, &r, &b));
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{30, 4, 31, 5}));
    // The placed stitch was given a raw pointer to a stitch that this function owns, so it is
    // removed while that stitch still exists.
    m_document.DeleteAllSpecialtyStitches();
}

TEST_F(ActiveDesignTest, ACardTemplateWarnsOnceWhenABlockStitchIsDrawn)
{
    m_document.SetTemplate(TRUE);
    // Erasing does not warn.
    m_document.SetCellAt(1, 1, CCell(1));
    EXPECT_TRUE(WriteActiveDesignCell(1, 1, &kEmpty));
    EXPECT_EQ(m_document.GetTemplateWarningShown(), 0);
    {
        // The block keeps the expected message to this one write, the first that draws on the
        // template.
        ExpectMessageBox box("This is a template design\nAny edits made using block stitches will be lost\n\n"
                             "If you wish to create a design based on a template please select New in the File "
                             "menu.",
                             IDOK);
        EXPECT_TRUE(WriteActiveDesignCell(2, 2, &kSource));
    }
    EXPECT_EQ(m_document.GetTemplateWarningShown(), 1);
    // The flag, not the box, stops the next one.
    EXPECT_TRUE(WriteActiveDesignCell(3, 2, &kSource));
    // A design that is no card template never warns.
    m_document.SetTemplate(FALSE);
    // Set back to 0 so that the silence of the next write comes from the template being switched
    // off, not from a warning already given.
    m_document.SetTemplateWarningShown(0);
    EXPECT_TRUE(WriteActiveDesignCell(4, 2, &kSource));
    EXPECT_EQ(m_document.GetTemplateWarningShown(), 0);
}

TEST_F(ActiveDesignTest, RedrawAllHonoursTheSuspension)
{
    CTavelView view;
    SetActiveView(&view);
    // The repaint request is a global flag, so any request left from earlier is dropped before the
    // first check.
    ClearFullRepaintRequest();
    SuspendRedraw(TRUE, FALSE);
    EXPECT_TRUE(IsRedrawSuspended());
    RedrawAll();
    EXPECT_FALSE(IsFullRepaintRequested());
    // The second argument decides how drawing resumes: TRUE resumes quietly, FALSE asks for a full
    // repaint. The RedrawAll made while suspended is not remembered in the quiet case.
    SuspendRedraw(FALSE, TRUE);
    EXPECT_FALSE(IsFullRepaintRequested()) << "resumed without a redraw";
    SuspendRedraw(TRUE, FALSE);
    SuspendRedraw(FALSE, FALSE);
    EXPECT_FALSE(IsRedrawSuspended());
    EXPECT_TRUE(IsFullRepaintRequested());
    ClearFullRepaintRequest();
}
