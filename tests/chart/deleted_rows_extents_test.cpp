// Rows or columns deleted move what lies beyond them, and a design resized
// smaller drops what lies beyond its new size: the stitched extents
// right after the edit are those of the design as it now is, before the
// idle recount has been. The idle handler fits the grid to the extents
// before it runs a recount step, and a save writes them.
#include "chart/design.h"
#include "chart/design_extents.h"
#include "chart/stitch_store.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> ExtentsNow(const CDesignExtents& extents)
{
    return {extents.GetLeft(), extents.GetTop(), extents.GetRight(), extents.GetBottom()};
}

// Every idle step the store asks for, as after an edit left alone.
void Settle(CTavelDoc& document)
{
    for (int i = 0; i < 10000 && document.RunIdleStep(); i++) {
    }
}

class DeletedRowsExtentsTest : public ::testing::Test {
protected:
    void TearDown() override { SetActiveDocument(nullptr); }
};

} // namespace

// An edit that places everything anew starts from empty extents: what is
// registered after it is all they hold, the pending ones too.
TEST(DesignExtentsClearTest, ClearedExtentsHoldOnlyWhatComesAfter)
{
    CDesignExtents extents;
    extents.ExtendByCell(7, 8);
    extents.Clear();
    EXPECT_TRUE(extents.IsEmpty());
    extents.ExtendByCell(2, 3);
    EXPECT_EQ(ExtentsNow(extents), std::vector<int>({2, 3, 3, 4}));
    int left, top, right, bottom;
    extents.GetPending(&left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({2, 3, 3, 4}));
    // The recount's commit keeps them.
    extents.Commit();
    EXPECT_EQ(ExtentsNow(extents), std::vector<int>({2, 3, 3, 4}));
}

// The extents right after rows or columns are deleted are those of the
// moved contents: the first idle fit does not grow the grid back to the
// old rectangle.
TEST_F(DeletedRowsExtentsTest, ExtentsAreTheMovedContentsBeforeTheRecount)
{
    struct Case {
        const char* name;
        bool columns;      // columns deleted, or rows
        int at, count;     // the band deleted
        bool record;       // a stitch record: the edit goes by copies
        std::vector<int> extents, size;
    };
    // A 10 x 10 design (as rows; columns mirror it): colour 2 at (3, 0)
    // and (1, 9), a line along row 6 from column 2 to 4 (cell edges).
    const Case cases[] = {
        // Rows 0..4 go: (1, 9) moves to (1, 4), the line to row 1; (3, 0)
        // goes with the rows.
        {"first rows", false, 0, 5, false, {1, 1, 4, 5}, {10, 5}},
        {"first rows, by copies", false, 0, 5, true, {1, 1, 4, 5}, {10, 5}},
        // Rows 5..9 go with (1, 9) and the line: (3, 0) is all there is.
        {"last rows", false, 5, 5, false, {3, 0, 4, 1}, {10, 5}},
        {"last rows, by copies", false, 5, 5, true, {3, 0, 4, 1}, {10, 5}},
        {"first columns", true, 0, 5, false, {1, 1, 5, 4}, {5, 10}},
        {"last columns", true, 5, 5, true, {0, 3, 1, 4}, {5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Columns are rows with x and y swapped.
        auto at = [&](int x, int y) {
            return c.columns ? CShortPoint((short)y, (short)x) : CShortPoint((short)x, (short)y);
        };
        CTavelDoc document;
        SetActiveDocument(&document);
        document.AllocateGrid(10, 10);
        for (CShortPoint p : {at(3, 0), at(1, 9)})
            document.SetCellAt(p.x, p.y, CCell(2));
        if (c.record) {
            CStitchCell record;
            record.SetPart(CStitchCell::PART_TL, CCell(2));
            const CShortPoint p = at(1, 9);
            document.SetStitchCellAt(p.x, p.y, record);
        }
        CLineSegment line;
        line.SetColour(2);
        line.SetStartCell(at(2, 6));
        line.SetEndCell(at(4, 6));
        document.AddLine(line);
        document.SetChanged(TRUE);
        Settle(document);
        ASSERT_EQ(ExtentsNow(document), c.columns ? std::vector<int>({0, 1, 10, 4}) : std::vector<int>({1, 0, 4, 10}));

        // As the dialog does it: the edit, then the document marked changed.
        if (c.columns)
            document.DeleteColumns(c.at, c.count);
        else
            document.DeleteRows(c.at, c.count);
        document.SetChanged(TRUE);
        EXPECT_EQ(ExtentsNow(document), c.extents);

        // The grid fitted to its contents at the first idle call keeps its
        // size; the recount agrees with the extents.
        document.FitGridToContent();
        EXPECT_EQ(std::vector<int>({document.GetWidth(), document.GetHeight()}), c.size);
        Settle(document);
        EXPECT_EQ(ExtentsNow(document), c.extents);
        SetActiveDocument(nullptr);
    }
}

// A design resized smaller keeps only what lies inside the new size, and
// the extents are those of what it keeps.
TEST_F(DeletedRowsExtentsTest, ResizedSmallerKeepsItsSizeAtTheFirstFit)
{
    CTavelDoc document;
    SetActiveDocument(&document);
    document.AllocateGrid(10, 10);
    document.SetCellAt(1, 2, CCell(2));
    document.SetCellAt(8, 8, CCell(3));
    document.SetChanged(TRUE);
    Settle(document);
    ASSERT_EQ(ExtentsNow(document), std::vector<int>({1, 2, 9, 9}));

    document.CDesign::Resize(5, 5);
    document.SetChanged(TRUE);
    EXPECT_EQ(ExtentsNow(document), std::vector<int>({1, 2, 2, 3}));
    document.FitGridToContent();
    EXPECT_EQ(std::vector<int>({document.GetWidth(), document.GetHeight()}), std::vector<int>({5, 5}));
    Settle(document);
    EXPECT_EQ(ExtentsNow(document), std::vector<int>({1, 2, 2, 3}));
}
