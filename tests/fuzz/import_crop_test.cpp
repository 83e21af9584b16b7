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

#include <algorithm>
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

namespace {

// A PT6 chart (500 x 500, two bytes a cell) with whole stitches of colour
// 3 at the given cells and nothing else: empty rows as runs of zeros,
// stitched rows as literal bytes.
std::vector<BYTE> Pt6WithCells(const std::vector<std::pair<int, int>>& cells)
{
    std::vector<BYTE> bytes(286, 0);
    for (int y = 0; y < 500; ++y) {
        std::vector<BYTE> row(1000, 0);
        for (const auto& [x, cy] : cells)
            if (cy == y)
                row[(size_t)x * 2] = 3;
        for (size_t at = 0; at < row.size();) {
            const size_t n = std::min<size_t>(128, row.size() - at);
            bytes.push_back((BYTE)(n - 1));
            bytes.insert(bytes.end(), row.begin() + (long)at, row.begin() + (long)(at + n));
            at += n;
        }
    }
    bytes.resize(bytes.size() + 150 * 4 + 125 * 50, 0);
    return bytes;
}

} // namespace

// Stitching spread over the grid: the import makes the design as the crop
// to the stitching keeps it, margins of 10 before the first cells and 9
// after the last, the cells moved by the first margin.
TEST(ImportCropTest, SpreadStitchingIsKeptWithItsMargins)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        int width, height;
        std::vector<std::pair<int, int>> placed;
    } cases[] = {
        {"two far apart", {{100, 50}, {300, 400}}, 220, 370, {{10, 10}, {210, 360}}},
        {"one at each corner", {{0, 0}, {499, 499}}, 500, 500, {{0, 0}, {499, 499}}},
        {"near the top left", {{4, 7}, {30, 2}}, 40, 17, {{4, 7}, {30, 2}}},
        {"near the bottom right", {{495, 480}, {470, 497}}, 40, 30, {{35, 10}, {10, 27}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportCropDesign design(1, 1);
        CTavelDoc& doc = design.doc;
        const std::vector<BYTE> file = Pt6WithCells(c.cells);
        ASSERT_TRUE(ImportPt6Data(file.data(), file.size()));
        EXPECT_EQ(doc.GetWidth(), c.width);
        EXPECT_EQ(doc.GetHeight(), c.height);
        int stitched = 0;
        for (int y = 0; y < doc.GetHeight(); ++y)
            for (int x = 0; x < doc.GetWidth(); ++x)
                stitched += *doc.CChart::GetCellAt(x, y) == CCell(3) ? 1 : 0;
        EXPECT_EQ(stitched, (int)c.placed.size());
        for (const auto& [x, y] : c.placed)
            EXPECT_EQ(*doc.CChart::GetCellAt(x, y), CCell(3)) << x << "," << y;
        EXPECT_FALSE(design.asked);
    }
}

// The used area of a 20 x 10 grid, right and bottom exclusive, found by
// rows for a plain grid and square by square where records may lie.
TEST(ImportCropTest, UsedAreaBoundsTheStitchedCellsAndRecords)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        std::vector<std::pair<int, int>> records;
        int left, top, right, bottom;
    } cases[] = {
        {"one cell", {{5, 3}}, {}, 5, 3, 6, 4},
        {"a staircase leftwards", {{9, 2}, {8, 3}, {7, 4}}, {}, 7, 2, 10, 5},
        {"opposite corners", {{0, 9}, {19, 0}}, {}, 0, 0, 20, 10},
        {"widest in the middle rows", {{10, 1}, {3, 8}, {15, 5}}, {}, 3, 1, 16, 9},
        {"a record below and left of a cell", {{12, 2}}, {{4, 6}}, 4, 2, 13, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportCropDesign design(20, 10);
        for (const auto& [x, y] : c.cells)
            design.doc.CChart::SetCellAt(x, y, CCell(4));
        for (const auto& [x, y] : c.records)
            design.doc.SetStitchCellAt(x, y, LeftAndTopRightParts(6, 7));
        int l = -1, t = -1, r = -1, b = -1;
        ASSERT_TRUE(GetActiveDesignUsedArea(&l, &t, &r, &b));
        EXPECT_EQ(l, c.left);
        EXPECT_EQ(t, c.top);
        EXPECT_EQ(r, c.right);
        EXPECT_EQ(b, c.bottom);
    }
    ImportCropDesign empty(20, 10);
    int l = 0, t = 0, r = 0, b = 0;
    EXPECT_FALSE(GetActiveDesignUsedArea(&l, &t, &r, &b));
}

// A crop asks first when it would cut a stitched cell off, on whichever
// side, and not when the rectangle keeps every cell, reaching past the
// grid or not.
TEST(ImportCropTest, ACropAsksOnlyWhenItCutsAStitchedCellOff)
{
    struct Case {
        const char* name;
        int left, top, right, bottom;
        bool asks;
    } cases[] = {
        {"keeps both", 3, 2, 11, 9, false}, {"cuts the left cell", 4, 2, 11, 9, true},
        {"cuts the top cell", 3, 3, 11, 9, true}, {"cuts the right cell", 3, 2, 10, 9, true},
        {"cuts the bottom cell", 3, 2, 11, 8, true}, {"reaches past the grid", -2, -1, 14, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportCropDesign design(12, 10);
        design.doc.CChart::SetCellAt(3, 2, CCell(4));
        design.doc.CChart::SetCellAt(10, 8, CCell(5));
        EXPECT_EQ(CropToRect(c.left, c.top, c.right, c.bottom) != FALSE, !c.asks);
        EXPECT_EQ(design.asked, c.asks);
    }
}

// The recount passes over stretches of equal cells: a cell that differs
// from the one before it is seen wherever it lies, at the start or the
// end of a long stretch or of the grid.
TEST(ImportCropTest, ColourRecountSeesEveryCellAmongLongStretchesOfOneCell)
{
    struct Case {
        const char* name;
        CCell background;
        std::vector<std::pair<int, CCell>> cells; // (index, cell)
        std::vector<int> used;
    } cases[] = {
        {"one cell ending a stretch of 256", CCell(), {{255, CCell(4)}}, {4}},
        {"one cell starting the next stretch", CCell(), {{256, CCell(5)}}, {5}},
        {"the last cell of the grid", CCell(), {{899, CCell(6)}}, {6}},
        {"a quarter apart in a filled grid", CCell(3), {{300, CCell(3, 3, 3, 7)}}, {3, 7}},
        {"two alike, then one apart", CCell(), {{10, CCell(8)}, {11, CCell(8)}, {12, CCell(9, 0, 0, 0)}}, {8, 9}},
        {"a filled grid ending in another cell", CCell(2), {{899, CCell(0, 0, 0, 11)}}, {2, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportCropDesign design(300, 3);
        CTavelDoc& doc = design.doc;
        for (int i = 0; i < 900; ++i)
            doc.CChart::SetCellAt(i % 300, i / 300, c.background);
        for (const auto& [index, cell] : c.cells)
            doc.CChart::SetCellAt(index % 300, index / 300, cell);
        doc.Recompute();
        for (int colour = 1; colour < 256; ++colour) {
            const bool expected = std::find(c.used.begin(), c.used.end(), colour) != c.used.end();
            EXPECT_EQ(doc.HasCrossStitches(colour) != FALSE, expected) << colour;
        }
    }
}

namespace {

// The header and the first rows of a packed chart of the width, whole
// stitches of colour 3 at the cells given and empty cells elsewhere: a
// stitched row as literal bytes, an empty one as runs of zeros.
std::vector<BYTE> PackedRows(int width, int bytesPerCell, int rows, const std::vector<std::pair<int, int>>& cells)
{
    std::vector<BYTE> bytes(286, 0);
    const size_t rowBytes = (size_t)width * (size_t)bytesPerCell;
    for (int y = 0; y < rows; ++y) {
        std::vector<BYTE> row(rowBytes, 0);
        bool any = false;
        for (const auto& [x, cy] : cells)
            if (cy == y) {
                row[(size_t)x * bytesPerCell] = 3;
                any = true;
            }
        for (size_t at = 0; at < rowBytes;) {
            const size_t n = std::min<size_t>(128, rowBytes - at);
            if (any) {
                bytes.push_back((BYTE)(n - 1));
                bytes.insert(bytes.end(), row.begin() + (long)at, row.begin() + (long)(at + n));
            } else {
                bytes.push_back((BYTE)(1 - (int)n));
                bytes.push_back(0);
            }
            at += n;
        }
    }
    return bytes;
}

} // namespace

// Data that end on a stitched byte fill every row from there on: the
// design keeps them and the stitching above with the crop's margin of 10
// rows, whichever format declares the grid.
TEST(ImportCropTest, AGridFilledFromARowOnKeepsTheRowsAboveWithinTheMargin)
{
    struct Case {
        const char* name;
        BOOL (*import)(const BYTE*, size_t);
        int width, bytesPerCell;
        std::pair<int, int> cell; // a stitch of colour 3 above the end
        int rows;                  // the rows the data hold
        std::vector<BYTE> end;     // the bytes the data end with
        int height;                // the design's height
        std::pair<int, int> kept;  // where the stitch is kept
        CCell first, rest;         // the first filled row's first cell, every other
    } cases[] = {
        // The control byte 3 asks for 4 literal bytes, each the 3 last read.
        {"CHT", ImportChtData, 1000, 4, {700, 600}, 900, {0x03}, 410, {700, 10}, CCell(3), CCell(3)},
        // 6 literal bytes of which 2 are there: the rest repeat 0x85, a
        // whole stitch of colour 5; (0x03, 0x85) is colour 3 under a
        // three-quarter stitch of 5 reaching the bottom right.
        {"PT6", ImportPt6Data, 500, 2, {40, 100}, 300, {0x05, 0x03, 0x85}, 410, {40, 10}, CCell(5, 5, 3, 5), CCell(5)},
        {"PT7, stitched near the top", ImportPt7Data, 1000, 4, {5, 3}, 8, {0x03}, 1000, {5, 3}, CCell(3), CCell(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportCropDesign design(1, 1);
        CTavelDoc& doc = design.doc;
        std::vector<BYTE> file = PackedRows(c.width, c.bytesPerCell, c.rows, {c.cell});
        file.insert(file.end(), c.end.begin(), c.end.end());
        ASSERT_TRUE(c.import(file.data(), file.size()));
        ASSERT_EQ(doc.GetWidth(), c.width);
        ASSERT_EQ(doc.GetHeight(), c.height);
        const int filledFrom = c.kept.second + (c.rows - c.cell.second);
        int stitchedAbove = 0, wrongBelow = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const CCell cell = *doc.CChart::GetCellAt(x, y);
                if (y < filledFrom)
                    stitchedAbove += cell == CCell() ? 0 : 1;
                else if (cell != (y == filledFrom && x == 0 ? c.first : c.rest))
                    ++wrongBelow;
            }
        EXPECT_EQ(stitchedAbove, 1);
        EXPECT_EQ(*doc.CChart::GetCellAt(c.kept.first, c.kept.second), CCell(3));
        EXPECT_EQ(wrongBelow, 0);
        EXPECT_TRUE(doc.HasCrossStitches(3));
        EXPECT_TRUE(doc.HasCrossStitches(c.rest.GetTopLeft()));
        EXPECT_FALSE(design.asked);
    }
}
