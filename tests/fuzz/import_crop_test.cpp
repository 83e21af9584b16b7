// Every packed-grid import ends with a crop to the stitching and a recount
// of the colours in use; both read the design's own grid in place when no
// placed object lies on it. These compare that reading with hand-worked
// cells and colours, with and without placed objects.
#include "chart/cell.h"
#include "chart/chart_item.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/chart_importers.h"
#include "document/tavel_doc.h"
#include "platform/base/modal_hook.h"
#include "tools/crop_extend.h"

#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct ImportCropDesign {
    CTavelDoc doc{1, TRUE};
    CActiveDocumentScope active{&doc};
    bool asked = false;
    ScopedModalHook answer{[this](const ModalRequest& request) {
        asked = true;
        return std::optional<INT_PTR>(ModalCancelResult(request));
    }};

    explicit ImportCropDesign(int width, int height) { ResizeActiveDesign(width, height, FALSE, 0, 0, 1); }
};

CStitchCell LeftAndTopRightParts(int left, int topRight)
{
    CStitchCell record;
    record.SetPart(CStitchCell::PART_LEFT, CCell(left));
    record.SetPart(CStitchCell::PART_TR, CCell(topRight));
    return record;
}

// A 2 x 2 object whose bottom-right cell is stitched in the colour.
CObjectChart* ObjectWithCell(int colour)
{
    CChart source;
    source.AllocateGrid(2, 2);
    source.SetCellAt(1, 1, CCell(colour));
    return new CObjectChart(source);
}

} // namespace

TEST(ImportCropTest, CropKeepsCellsRecordsAndPlacedObjectsWhereTheyWere)
{
    ImportCropDesign design(12, 10);
    CTavelDoc& doc = design.doc;
    doc.CChart::SetCellAt(3, 2, CCell(4));
    doc.CChart::SetCellAt(5, 2, CCell(2, 0, 0, 2));
    doc.SetStitchCellAt(6, 3, LeftAndTopRightParts(6, 7));
    doc.CChart::SetCellAt(10, 8, CCell(5));
    doc.AddObject(8, 4, ObjectWithCell(9), 0, 1);

    ASSERT_TRUE(CropToRect(2, 1, 11, 9));
    EXPECT_FALSE(design.asked);
    ASSERT_EQ(doc.GetWidth(), 9);
    ASSERT_EQ(doc.GetHeight(), 8);
    // Cells move by (-2, -1); the object's cell stays the object's.
    const struct {
        int x, y;
        CCell cell;
    } cells[] = {
        {1, 1, CCell(4)}, {3, 1, CCell(2, 0, 0, 2)}, {8, 7, CCell(5)}, {0, 0, CCell()},
        {2, 1, CCell()},  {4, 2, CCell()},           {7, 4, CCell()},
    };
    for (const auto& c : cells)
        EXPECT_EQ(*doc.CChart::GetCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    const CStitchCell* record = doc.CChart::GetStitchCellAt(4, 2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record->GetPart(CStitchCell::PART_LEFT), CCell(6));
    EXPECT_EQ(*record->GetPart(CStitchCell::PART_TR), CCell(7));
    EXPECT_EQ(doc.CChart::GetStitchCellAt(3, 1), nullptr);
    ASSERT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(doc.GetObjectX(0), 6);
    EXPECT_EQ(doc.GetObjectY(0), 3);
    EXPECT_EQ(*doc.GetCellAt(7, 4), CCell(9));
    // The recount after the crop sees the kept cells' and record's colours.
    EXPECT_TRUE(doc.HasCrossStitches(4));
    EXPECT_TRUE(doc.IsUsed(7));
}

TEST(ImportCropTest, ColourRecountReadsGridRecordsAndPlacedObjects)
{
    ImportCropDesign design(8, 8);
    CTavelDoc& doc = design.doc;
    doc.CChart::SetCellAt(1, 1, CCell(3));
    doc.CChart::SetCellAt(2, 1, CCell(5, 0, 0, 0));
    doc.SetStitchCellAt(3, 2, LeftAndTopRightParts(7, 8));
    doc.Recompute();
    EXPECT_TRUE(doc.HasCrossStitches(3));
    EXPECT_TRUE(doc.HasCrossStitches(5));
    // Part stitches of a record use their colours without making them
    // cross stitches.
    for (int colour : {7, 8}) {
        EXPECT_TRUE(doc.IsUsed(colour)) << colour;
        EXPECT_FALSE(doc.HasCrossStitches(colour)) << colour;
    }
    EXPECT_FALSE(doc.IsUsed(4));
    EXPECT_FALSE(doc.IsUsed(9));

    // A placed object shows its cell over the grid's.
    doc.CChart::SetCellAt(6, 6, CCell(4));
    doc.AddObject(5, 5, ObjectWithCell(9), 0, 1);
    doc.Recompute();
    EXPECT_TRUE(doc.HasCrossStitches(9));
    EXPECT_FALSE(doc.IsUsed(4));
    EXPECT_TRUE(doc.HasCrossStitches(3));
    EXPECT_TRUE(doc.IsUsed(7));
}

// A PT6 file that ends one byte into its grid: every row repeats that byte
// (3: a whole stitch of colour 3), so the import fills the declared
// 500 x 500 grid and the crop keeps all of it.
TEST(ImportCropTest, AGridFilledToItsEndKeepsEveryCell)
{
    ImportCropDesign design(1, 1);
    CTavelDoc& doc = design.doc;
    std::vector<BYTE> bytes(286, 0);
    bytes.push_back(0x03);
    ASSERT_TRUE(ImportPt6Data(bytes.data(), bytes.size()));
    ASSERT_EQ(doc.GetWidth(), 500);
    ASSERT_EQ(doc.GetHeight(), 500);
    for (const auto& [x, y] : {std::pair{0, 0}, {499, 0}, {0, 499}, {499, 499}, {250, 1}, {123, 321}})
        EXPECT_EQ(*doc.CChart::GetCellAt(x, y), CCell(3)) << x << "," << y;
    EXPECT_FALSE(doc.MayHoldStitchCells());
    EXPECT_TRUE(doc.HasCrossStitches(3));
    EXPECT_FALSE(design.asked);
}
