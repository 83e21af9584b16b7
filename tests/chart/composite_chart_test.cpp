/*
 * Checks a chart that carries a stack of placed items above its own base grid. Reads go from the
 * topmost item down to the base, new cells land on a drawing sheet above the ordinary items, and
 * fixing writes an item into the base and removes it. Calls through layer see this combined
 * picture, while calls written with CChart:: bypass the items and reach the base alone; comparing
 * the two shows where content is kept. The object limit, the switch for using objects, the active
 * view and the repaint request are global and lie outside the layer, so they can outlast a test.
 */
#include "chart/composite_chart.h"

#include "chart/chart_item.h"
#include "foundation/program_settings.h"
#include "item_test_helpers.h"
#include "lines/line_list.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "support/sample_stitches.h"
#include "text/stitch_text_chart.h"
#include "text/true_type_text_chart.h"
#include "view/tavel_view.h"

#include <memory>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An ordinary item of width x height whose listed cells hold colours.
CObjectChart* CompositeItem(int width, int height, std::initializer_list<std::tuple<int, int, int>> cells = {})
{
    CChart chart;
    chart.AllocateGrid(width, height);
    for (auto [x, y, colour] : cells)
        chart.SetCellAt(x, y, CCell(colour));
    // The local chart ends with this call, so the item has to hold its own copy of the cells. The
    // new item is handed to a layer, which then deletes it.
    return new CObjectChart(chart);
}

// Runs from the lowest item to the topmost, so comparing the result checks the stacking order as
// well as the kinds.
std::vector<int> Types(CCompositeChart& layer)
{
    std::vector<int> types;
    for (int i = 0; i < layer.GetObjectCount(); i++)
        types.push_back(layer.GetObject(i)->GetTypeId());
    return types;
}

// Placed stitches are built from a raw pointer to the definition, so a test keeps the result in a
// local variable to its end. Its name, "small", is what the search by name looks for.
std::unique_ptr<CStitchDefinition> SmallStitch()
{
    return MakeDiagonalStitch("small");
}

} // namespace

class CompositeChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer.AllocateGrid(6, 4);
        // The request is global; one left by an earlier test would satisfy the repaint checks
        // without any work by the layer.
        ClearFullRepaintRequest();
    }

    CCompositeChart layer;
};

TEST_F(CompositeChartTest, ReadsShowTheTopmostNonEmptyCell)
{
    // Both cells are set before an item exists, so they go into the base and not onto a sheet.
    layer.SetCellAt(2, 1, CCell(1));
    layer.SetCellAt(1, 1, CCell(9));
    layer.AddObject(1, 1, CompositeItem(2, 2, {{0, 0, 2}}), 0, 1);
    layer.AddObject(2, 1, CompositeItem(2, 2), 0, 1); // empty: lets lower layers show
    // At (1, 1) the first item's colour 2 covers the base's 9. At (2, 1) lie the first item's
    // empty cell (1, 0) and the second item's empty cell (0, 0), so the base's 1 shows through
    // both.
    EXPECT_EQ(*layer.GetCellAt(1, 1), CCell(2));
    EXPECT_EQ(*layer.GetCellAt(2, 1), CCell(1));
    CCell copied;
    layer.CopyCellAt(1, 1, &copied);
    EXPECT_EQ(copied, CCell(2));
    // The index counts along the rows: column 1 plus row 1 times the width of 6.
    EXPECT_EQ(*layer.GetCellPtr(1 + 1 * 6), CCell(2));
    EXPECT_EQ(layer.FindObjectAt(2, 1, FALSE), 1); // a selection click hits the empty item
    // With TRUE an item counts only where it shows a cell, with FALSE its rectangle is enough; -1
    // means that no item was found.
    EXPECT_EQ(layer.FindObjectAt(2, 1, TRUE), -1);
    EXPECT_EQ(layer.FindObjectAt(1, 1, TRUE), 0);
    EXPECT_EQ(layer.FindObjectAt(0, 0, FALSE), -1);
}

TEST_F(CompositeChartTest, DrawingAboveAnItemGoesOntoOneSheet)
{
    layer.AddObject(1, 1, CompositeItem(2, 2, {{0, 0, 2}}), 0, 1);
    layer.SetCellAt(1, 1, CCell(7));
    // The write made a new sheet on top, because it may change neither the item nor the base below
    // it. The item keeps its colour 2, now covered.
    EXPECT_EQ(Types(layer), (std::vector<int>{ITEM_TYPE_OBJECT, ITEM_TYPE_SHEET}));
    EXPECT_EQ(*layer.GetCellAt(1, 1), CCell(7));
    EXPECT_EQ(*layer.GetObject(0)->GetCellAt(0, 0), CCell(2));
    layer.SetCellAt(4, 3, CCell(8));
    // The second write uses the sheet that is already there. The sheet lies over the whole grid,
    // so its cell (4, 3) is also the layer's (4, 3).
    EXPECT_EQ(layer.GetObjectCount(), 2);
    EXPECT_EQ(*layer.GetObject(1)->GetCellAt(4, 3), CCell(8));
    EXPECT_TRUE(layer.CChart::GetCellAt(4, 3)->IsAll(0));
}

TEST_F(CompositeChartTest, ErasingClearsEveryLayer)
{
    layer.SetCellAt(1, 1, CCell(9));
    layer.AddObject(1, 1, CompositeItem(2, 2, {{0, 0, 2}}), 0, 1);
    layer.AddObject(0, 0, CompositeItem(3, 3, {{1, 1, 3}}), 0, 1);
    // Cell (1, 1) of the layer is cell (0, 0) of the first item and (1, 1) of the second. Colours
    // 9, 2 and 3 must all go, as clearing the topmost alone would uncover the next.
    layer.SetCellAt(1, 1, CCell());
    EXPECT_TRUE(layer.GetCellAt(1, 1)->IsAll(0));
    EXPECT_TRUE(layer.CChart::GetCellAt(1, 1)->IsAll(0));
    EXPECT_TRUE(layer.GetObject(0)->GetCellAt(0, 0)->IsAll(0));
    EXPECT_TRUE(layer.GetObject(1)->GetCellAt(1, 1)->IsAll(0));
    // The erase itself went onto a new sheet above the ordinary items.
    EXPECT_EQ(Types(layer), (std::vector<int>{ITEM_TYPE_OBJECT, ITEM_TYPE_OBJECT, ITEM_TYPE_SHEET}));
}

TEST_F(CompositeChartTest, ErasingAStitchRecordClearsEveryLayer)
{
    CStitchCell record;
    *record.GetPart(CStitchCell::PART_LEFT) = CCell(4);
    // Stored through the base class, so that the base and the item each hold a record at the same
    // place: the item's (1, 1) is the layer's (2, 2).
    layer.CChart::SetStitchCellAt(2, 2, record);
    CObjectChart* item = CompositeItem(2, 2);
    item->SetStitchCellAt(1, 1, record);
    layer.AddObject(1, 1, item, 0, 1);
    EXPECT_EQ(layer.FindObjectWithStitchCellAt(2, 2), 0);
    // The same pointer is expected: the layer hands out the item's own record, not a copy, and the
    // item hides the record of the base.
    EXPECT_EQ(layer.GetStitchCellAt(2, 2), item->GetStitchCellAt(1, 1));
    // The item covers (1, 1) too, but has no record there.
    EXPECT_EQ(layer.FindObjectWithStitchCellAt(1, 1), -1);

    layer.SetStitchCellAt(2, 2, CStitchCell());
    EXPECT_EQ(layer.GetStitchCellAt(2, 2), nullptr);
    EXPECT_EQ(item->GetStitchCellAt(1, 1), nullptr);
    EXPECT_EQ(layer.CChart::GetStitchCellAt(2, 2), nullptr);
}

TEST_F(CompositeChartTest, RowRunsStopWhereAnItemBeginsAndTakeItsCellsOneByOne)
{
    // The 6 x 4 grid: colour 3 at (0, 1) and 4 at (5, 1), a stitch record
    // at (1, 0); an item of 2 x 2 at (2, 1) shows colour 2 at its top-left
    // and lets the grid show through its other cells.
    layer.CChart::SetCellAt(0, 1, CCell(3));
    layer.CChart::SetCellAt(5, 1, CCell(4));
    CStitchCell record;
    *record.GetPart(CStitchCell::PART_TL) = CCell(6);
    layer.CChart::SetStitchCellAt(1, 0, record);
    layer.AddObject(2, 1, CompositeItem(2, 2, {{0, 0, 2}}), 0, 1);
    struct Case {
        int x, y;
        int count; // the run's length, worked from the layout above
        CCell first, last;
    };
    const Case cases[] = {
        {0, 0, 6, CCell(), CCell()},  // a row the item does not reach
        {0, 1, 2, CCell(3), CCell()}, // up to the item's column 2
        {2, 1, 1, CCell(2), CCell(2)}, // under the item: its own cell
        {3, 1, 1, CCell(), CCell()},   // its empty cell: the grid's
        {4, 1, 2, CCell(), CCell(4)},  // past the item to the row's end
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a call that does not set the length is noticed.
        int count = -1;
        const CCell* run = layer.GetCellRun(c.x, c.y, &count);
        ASSERT_NE(run, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(count, c.count) << c.x << "," << c.y;
        EXPECT_EQ(run[0], c.first) << c.x << "," << c.y;
        // Reading the last cell through the same pointer checks that the run lies in one piece and
        // can be stepped through up to count.
        EXPECT_EQ(run[count - 1], c.last) << c.x << "," << c.y;
    }
    int count = -1;
    // Column 6 is the first past the edge. The length becomes 0 along with the null, so a loop
    // over count does not touch the pointer.
    EXPECT_EQ(layer.GetCellRun(6, 0, &count), nullptr);
    EXPECT_EQ(count, 0);
    // Row 1 read whole: the grid's cells, the item's colour 2 over column
    // 2 and the grid through its empty cell at column 3.
    std::vector<CCell> row(6, CCell(9));
    // The row was filled with colour 9 beforehand, so a column the call leaves out would show, the
    // empty ones included.
    layer.CopyVisibleRow(1, row.data());
    EXPECT_EQ(row, (std::vector<CCell>{CCell(3), CCell(), CCell(2), CCell(), CCell(), CCell(4)}));
    // Record-free runs: row 0 has the record at column 1; row 2 meets the
    // item at column 2, which holds no record: from there the run goes on
    // through it to the row's end (columns 3, 4 and 5 from column 3).
    EXPECT_EQ(layer.GetStitchCellFreeRun(0, 0), 1);
    EXPECT_EQ(layer.GetStitchCellFreeRun(1, 0), 0);
    EXPECT_EQ(layer.GetStitchCellFreeRun(2, 0), 4);
    EXPECT_EQ(layer.GetStitchCellFreeRun(0, 2), 2);
    EXPECT_EQ(layer.GetStitchCellFreeRun(3, 2), 3);
    EXPECT_EQ(layer.GetStitchCellFreeRun(4, 3), 2);
    // Row 4 lies below the grid, where no column counts as free.
    EXPECT_EQ(layer.GetStitchCellFreeRun(0, 4), 0);
    // A record in the item at its (1, 1), the layer's (3, 2): the run from
    // column 2 is that column alone, and none is free at column 3.
    layer.GetObject(0)->SetStitchCellAt(1, 1, record);
    EXPECT_EQ(layer.GetStitchCellFreeRun(2, 2), 1);
    EXPECT_EQ(layer.GetStitchCellFreeRun(3, 2), 0);
    // Past the record in column 3, only columns 4 and 5 remain up to the edge.
    EXPECT_EQ(layer.GetStitchCellFreeRun(4, 2), 2);
}

// A row read whole through an item that overhangs both edges of the grid
// takes only the item's cells that lie over it: the 14-cell item at x = -4
// covers the 6 x 4 grid's row 2 with its cells 4 to 9 (colours 4 to 9, set
// one a cell), and nothing is written past the row's sixth cell.
TEST_F(CompositeChartTest, ARowReadWholeTakesOnlyTheCellsOfAnOverhangingItemOverTheGrid)
{
    std::initializer_list<std::tuple<int, int, int>> cells = {
        {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 4}, {5, 0, 5}, {6, 0, 6},
        {7, 0, 7}, {8, 0, 8}, {9, 0, 9}, {10, 0, 2}, {11, 0, 2}, {12, 0, 2}, {13, 0, 2}};
    layer.AddObject(-4, 2, CompositeItem(14, 1, cells), 0, 1);
    std::vector<CCell> row(6, CCell(11));
    layer.CopyVisibleRow(2, row.data());
    // Column c shows the item's cell c + 4. The colours 1 and 2 beyond the edges are there to
    // betray a copy that starts too early or runs too far.
    EXPECT_EQ(row, (std::vector<CCell>{CCell(4), CCell(5), CCell(6), CCell(7), CCell(8), CCell(9)}));
}

// A stitched colour changes in the layer that holds it, the base under an
// item included; no drawing sheet is laid over the item. Renumbering too.
TEST_F(CompositeChartTest, ReplacingAColourChangesItInEveryLayer)
{
    layer.CChart::SetCellAt(0, 0, CCell(3));
    layer.CChart::SetCellAt(2, 2, CCell(3));
    layer.AddObject(2, 2, CompositeItem(1, 1, {{0, 0, 3}}), 0, 1);
    EXPECT_TRUE(layer.ReplaceColour(3, 5));
    EXPECT_EQ(*layer.GetCellAt(0, 0), CCell(5));
    ASSERT_EQ(layer.GetObjectCount(), 1);
    EXPECT_EQ(*layer.GetObject(0)->GetCellAt(0, 0), CCell(5));
    EXPECT_EQ(*layer.CChart::GetCellAt(2, 2), CCell(5));
    // No layer holds colour 3 any longer, so the same call now reports that it changed nothing.
    EXPECT_FALSE(layer.ReplaceColour(3, 5));
    // Renumbering likewise leaves the base under the item.
    int table[256];
    // The table gives the new number for each old one. All but 5 map to themselves, so only that
    // colour is renumbered.
    for (int i = 0; i < 256; i++)
        table[i] = i == 5 ? 6 : i;
    layer.RemapColours(table);
    ASSERT_EQ(layer.GetObjectCount(), 1);
    EXPECT_EQ(*layer.CChart::GetCellAt(2, 2), CCell(6));
    EXPECT_EQ(*layer.GetObject(0)->GetCellAt(0, 0), CCell(6));
}

TEST_F(CompositeChartTest, MergingACompositePastesItsBaseAndClonesItsItems)
{
    CCompositeChart source;
    source.AllocateGrid(3, 3);
    source.CChart::SetCellAt(0, 0, CCell(8));
    source.AddObject(1, 1, CompositeItem(1, 1, {{0, 0, 4}}), 0, 1);
    // The source's origin goes to (2, 1): its base cell (0, 0) lands there and its item moves from
    // (1, 1) to (3, 2).
    layer.MergeComposite(source, 2, 1, 0, 1);
    EXPECT_EQ(*layer.CChart::GetCellAt(2, 1), CCell(8));
    // Had the source's item been in view while the base was pasted, its colour 4 would be in the
    // grid here in addition to the clone.
    EXPECT_TRUE(layer.CChart::GetCellAt(3, 2)->IsAll(0)); // the item was parked
    ASSERT_EQ(layer.GetObjectCount(), 1);
    EXPECT_EQ(layer.GetObjectRect(0), CRect(3, 2, 4, 3));
    EXPECT_EQ(source.GetObjectCount(), 1);
    // The source is back as it was: its item is in the stack again and none stays parked.
    EXPECT_EQ(source.GetParkedObjectCount(), 0);
}

TEST_F(CompositeChartTest, WithOnlyOutsideItemsDrawingGoesToTheBase)
{
    layer.AddObject(0, 0, new COutsideChart(2, 2), 0, 1);
    // An outside item is not something to draw above, so no sheet is made and the layer serves as
    // its own drawing sheet.
    EXPECT_EQ(layer.GetDrawingSheet(), &layer);
    layer.SetCellAt(0, 0, CCell(4));
    EXPECT_EQ(*layer.CChart::GetCellAt(0, 0), CCell(4));
    EXPECT_EQ(layer.GetObjectCount(), 1);
}

TEST_F(CompositeChartTest, FixingDropsTheCellsOutsideTheGrid)
{
    // The three colours land on (4, 2), (5, 3) and (6, 4). The last lies beyond the 6 x 4 grid and
    // is lost, because fixing does not enlarge the grid.
    layer.AddObject(4, 2, CompositeItem(3, 3, {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}}), 0, 1);
    EXPECT_TRUE(layer.FixObject(0));
    EXPECT_EQ(layer.GetObjectCount(), 0);
    EXPECT_EQ(*layer.GetCellAt(4, 2), CCell(1));
    EXPECT_EQ(*layer.GetCellAt(5, 3), CCell(2));
    // The first call removed the item, so index 0 is now as invalid as -1, and both answer FALSE.
    EXPECT_FALSE(layer.FixObject(0));
    EXPECT_FALSE(layer.FixObject(-1));
}

TEST_F(CompositeChartTest, TidyingMergesSheetsAndMovesTheirLinesToTheBase)
{
    layer.AddObject(0, 0, CompositeItem(2, 2), 0, 1);
    layer.SetCellAt(3, 0, CCell(5)); // sheet 1 above the item
    // Lines use fixed-point units of 256 to a cell, so this one ends at cell point (2, 2). Like a
    // cell, it goes onto the sheet on top.
    layer.AddLine(item_test::LineFixed(0, 0, 512, 512));
    EXPECT_EQ(layer.CChart::GetLineCount(), 0); // still on the sheet
    layer.NormaliseObjects();
    EXPECT_EQ(layer.CChart::GetLineCount(), 1); // lines leave the sheets
    EXPECT_EQ(layer.GetObject(1)->GetLineCount(), 0);

    // Two sheets next to each other become one.
    COverlayChart* second = new COverlayChart(6, 4);
    second->SetCellAt(5, 3, CCell(6));
    layer.AddObject(0, 0, second, 0, 1);
    // Adding a second sheet does not merge it; the stack holds the item and two sheets until it is
    // tidied.
    EXPECT_EQ(layer.GetObjectCount(), 3);
    layer.NormaliseObjects();
    EXPECT_EQ(Types(layer), (std::vector<int>{ITEM_TYPE_OBJECT, ITEM_TYPE_SHEET}));
    EXPECT_EQ(*layer.GetObject(1)->GetCellAt(3, 0), CCell(5));
    EXPECT_EQ(*layer.GetObject(1)->GetCellAt(5, 3), CCell(6));

    // A sheet that becomes the lowest is merged into the base.
    layer.DeleteObject(0);
    // Deleting tidies by itself: with the item gone nothing lies between the sheet and the base,
    // so the sheet's cells move down without a call to NormaliseObjects.
    EXPECT_EQ(layer.GetObjectCount(), 0);
    EXPECT_EQ(*layer.CChart::GetCellAt(3, 0), CCell(5));
    EXPECT_EQ(*layer.CChart::GetCellAt(5, 3), CCell(6));
}

TEST_F(CompositeChartTest, ItemsBeyondTheLimitAreFixedLowestFirst)
{
    SetMaxObjects(100);
    layer.AddObject(0, 0, CompositeItem(1, 1, {{0, 0, 1}}), 0, 1); // the lowest
    for (int i = 0; i < 100; i++)
        layer.AddObject(1, 1, CompositeItem(1, 1), 0, 1);
    layer.AddObject(0, 0, new COutsideChart(1, 1), 0, 1); // does not count
    layer.SetCellAt(5, 3, CCell(2)); // nor does the sheet this makes
    // One item, then a hundred, the outside item and the sheet make 103. Adding alone has not
    // fixed the surplus.
    EXPECT_EQ(layer.GetObjectCount(), 103);
    layer.FitGridToContent();
    // Fitting the grid applies the limit as well. The lowest item's colour 1 is now in the base,
    // and the sheet is still topmost, at index 100.
    EXPECT_EQ(layer.GetObjectCount(), 101);
    EXPECT_EQ(*layer.CChart::GetCellAt(0, 0), CCell(1));
    EXPECT_EQ(layer.GetObject(100)->GetTypeId(), ITEM_TYPE_SHEET);
    // Applying the limit again changes nothing, so repeated calls do not eat further into the
    // stack.
    layer.LimitObjectCount();
    EXPECT_EQ(layer.GetObjectCount(), 101);
}

TEST_F(CompositeChartTest, WithoutUseObjectsEveryItemIsFixed)
{
    SetUseObjects(0);
    layer.AddObject(2, 2, CompositeItem(1, 1, {{0, 0, 3}}), 0, 1);
    // With objects switched off even a single item is too many; its colour 3 ends up in the base.
    layer.LimitObjectCount();
    EXPECT_EQ(layer.GetObjectCount(), 0);
    EXPECT_EQ(*layer.CChart::GetCellAt(2, 2), CCell(3));
    // The setting is global, so it is switched on again for the tests that follow.
    SetUseObjects(1);
}

TEST_F(CompositeChartTest, PlacingMovesAnnotationsIntoTheBase)
{
    // Redraw requests reach a view only while one is active.
    CTavelView view;
    SetActiveView(&view);
    CObjectChart* item = CompositeItem(2, 2);
    CTextAnnotation text;
    text.SetRect(0.5, 0.5, 1.5, 1.0);
    item->GetAnnotations().AddText(text);
    layer.AddObject(3, 1, item, 0, 1);
    // The annotation is moved, not copied: the item has none left, and the layer holds it shifted
    // by the item's position, 0.5 + 3 = 3.5 and 0.5 + 1 = 1.5.
    EXPECT_FALSE(item->GetAnnotations().HasAny());
    ASSERT_EQ(layer.GetAnnotations().GetTextCount(), 1);
    EXPECT_DOUBLE_EQ(layer.GetAnnotations().GetText(0)->GetLeft(), 3.5);
    EXPECT_DOUBLE_EQ(layer.GetAnnotations().GetText(0)->GetTop(), 1.5);
    EXPECT_TRUE(IsFullRepaintRequested());
    // Cleared so that the next check shows a request made by Transform itself.
    ClearFullRepaintRequest();
    item->Transform(1, 1, TRUE);
    // The annotation belongs to the base now, so transforming the item neither moves it nor gives
    // it back.
    EXPECT_DOUBLE_EQ(layer.GetAnnotations().GetText(0)->GetLeft(), 3.5);
    EXPECT_FALSE(item->GetAnnotations().HasAny());
    EXPECT_TRUE(IsFullRepaintRequested());

    // Moving the base into an item leaves its annotations where they are,
    // once.
    layer.MoveBaseIntoObject();
    EXPECT_EQ(layer.GetAnnotations().GetTextCount(), 1);
    EXPECT_FALSE(layer.GetObject(1)->GetAnnotations().HasAny());
    // The view is a local variable, so the global pointer to it is reset before it is destroyed.
    SetActiveView(nullptr);
}

TEST_F(CompositeChartTest, PlacingATurnedItemAnchorsItsUntransformedCorner)
{
    // The position names the place of the item's original top-left cell, not the corner of the
    // turned rectangle. Orientation 2 turns the 3 x 2 item half round, that cell becomes its
    // bottom right, and the corner is 3 - 2 = 1, 2 - 1 = 1. Orientation 1 swaps the sides to 2 x 3
    // with the cell at the bottom left, so y is 2 - 2 = 0.
    struct Case {
        int orientation;
        int x, y;
    } cases[] = {{0, 3, 2}, {1, 3, 0}, {2, 1, 1}, {3, 2, 2}, {4, 1, 2}, {5, 2, 0}, {6, 3, 1}, {7, 3, 2}};
    for (const Case& c : cases) {
        CCompositeChart chart;
        chart.AllocateGrid(6, 4);
        chart.AddObject(3, 2, CompositeItem(3, 2, {{0, 0, 7}}), c.orientation, 1);
        EXPECT_EQ(chart.GetObjectX(0), c.x) << c.orientation;
        EXPECT_EQ(chart.GetObjectY(0), c.y) << c.orientation;
        // Whatever the orientation, colour 7 must show at the position that was asked for.
        EXPECT_EQ(*chart.GetCellAt(3, 2), CCell(7)) << c.orientation;
    }
}

TEST_F(CompositeChartTest, ListsFormOneIndexSpace)
{
    for (int i = 0; i < 3; i++)
        layer.CChart::AddLine(item_test::LineFixed(0, i * 256, 256, i * 256));
    CObjectChart* item = CompositeItem(2, 2);
    item->AddLine(item_test::LineFixed(0, 0, 256, 256));
    item->AddLine(item_test::LineFixed(256, 0, 0, 256));
    layer.AddObject(2, 3, item, 0, 1);
    // The base's three lines take the indices 0 to 2 and the item's two follow as 3 and 4.
    ASSERT_EQ(layer.GetLineCount(), 5);
    CLineSegment line;
    // Lines of an item are read in the layer's coordinates. The item at (2, 3) adds 2 * 256 = 512
    // across and 3 * 256 = 768 down.
    layer.GetLine(&line, 3);
    EXPECT_EQ(line.GetStartFixed(), CIntPoint(512, 768));
    EXPECT_EQ(line.GetEndFixed(), CIntPoint(768, 1024));
    // Index 5 is past the end and gives a default line, so the variable does not keep the values
    // read before.
    layer.GetLine(&line, 5);
    EXPECT_EQ(line.GetStartFixed(), CLineSegment().GetStartFixed());
    EXPECT_EQ(line.GetEndFixed(), CLineSegment().GetEndFixed());

    // Writes are stored in the item's own coordinates.
    layer.SetLine(4, item_test::LineFixed(512, 768, 768, 768));
    item->GetLine(&line, 1);
    // The item's offset of (512, 768) is taken off again on the way in, which leaves (0, 0).
    EXPECT_EQ(line.GetStartFixed(), CIntPoint(0, 0));
    layer.DeleteLine(3);
    EXPECT_EQ(item->GetLineCount(), 1);
    // The copy is a new list that belongs to the caller. It joins the three base lines with the
    // one the item has left.
    std::unique_ptr<CLineList> all(layer.CopyLines(FALSE));
    EXPECT_EQ(all->GetCount(), 4);
}

TEST_F(CompositeChartTest, SpecialtyStitchesByIndexReachTheirOwnChart)
{
    auto definition = SmallStitch();
    layer.CChart::AppendSpecialtyStitch(CPlacedStitch(0, 0, 1, definition.get()), FALSE);
    CObjectChart* first = CompositeItem(2, 2);
    first->AppendSpecialtyStitch(CPlacedStitch(0, 0, 2, definition.get()), FALSE);
    CObjectChart* second = CompositeItem(2, 2);
    second->AppendSpecialtyStitch(CPlacedStitch(1, 1, 3, definition.get()), FALSE);
    layer.AddObject(1, 0, first, 0, 1);
    layer.AddObject(3, 2, second, 0, 1);
    ASSERT_EQ(layer.GetSpecialtyStitchCount(), 3);
    // Read by index, a stitch has its place in the design, 1 + 3 = 4. The reference gives the
    // stored element, whose column 1 counts from the item's own corner.
    EXPECT_EQ(layer.GetSpecialtyStitch(2)->GetX(), 4); // shifted copy
    EXPECT_EQ(layer.GetSpecialtyStitchRef(2)->GetX(), 1); // the element itself
    EXPECT_EQ(layer.GetSpecialtyStitch(3), nullptr);

    // Unlike SetLine, this stores the position as it is given, in the item's own coordinates. The
    // item at (3, 2) turns the stored (0, 1) into (3, 3) in the copies made below.
    layer.SetSpecialtyStitch(2, CPlacedStitch(0, 1, 9, definition.get()));
    EXPECT_EQ(second->GetSpecialtyStitch(0)->GetColour(), 9);
    EXPECT_EQ(first->GetSpecialtyStitch(0)->GetColour(), 2);
    EXPECT_EQ(layer.CChart::GetSpecialtyStitch(0)->GetColour(), 1);
    // The search by name and colour returns the stored element of the second item, the one just
    // replaced.
    EXPECT_EQ(layer.FindSpecialtyStitch(CString("small"), 9), second->GetSpecialtyStitch(0));

    // Transformed copies come from where the stitches lie in the design.
    CChart target;
    target.AllocateGrid(6, 4);
    EXPECT_EQ(layer.TransformSpecialtyStitchesTo(&target, 0, 1, 0, 0), 3);
    ASSERT_EQ(target.GetSpecialtyStitchCount(), 3);
    EXPECT_EQ(target.GetSpecialtyStitch(1)->GetX(), 1);
    EXPECT_EQ(target.GetSpecialtyStitch(2)->GetX(), 3);
    EXPECT_EQ(target.GetSpecialtyStitch(2)->GetY(), 3);
    second->AddLineObject(CLineObject(1, 0, 5, 0));
    // The item's corner makes (1, 0) into (4, 2), and the last argument moves the copy one row
    // further down, to (4, 3).
    EXPECT_EQ(layer.TransformLineObjectsTo(&target, 0, 1, 0, 1), 1);
    CLineObject object;
    target.GetLineObject(&object, 0);
    EXPECT_EQ(object.GetX(), 4);
    EXPECT_EQ(object.GetY(), 3);

    // Deleting at a design cell asks each item at its own cell.
    EXPECT_TRUE(layer.DeleteSpecialtyStitchAtCell(3, 3));
    // Cell (3, 3) is the second item's own (0, 1), where its stitch was put. The stitches in the
    // base and the first item stay.
    EXPECT_EQ(second->GetSpecialtyStitchCount(), 0);
    EXPECT_EQ(first->GetSpecialtyStitchCount(), 1);
    EXPECT_EQ(layer.CChart::GetSpecialtyStitchCount(), 1);
    EXPECT_FALSE(layer.DeleteSpecialtyStitchAtCell(5, 0));
}

TEST_F(CompositeChartTest, SavedLayerKeepsPositionsAndOrderButNotSelectionOrTransforms)
{
    CObjectChart* turned = CompositeItem(3, 2, {{0, 0, 1}});
    layer.AddObject(2, 1, turned, 1, 1);
    layer.AddObject(-1, 3, CompositeItem(2, 2, {{1, 1, 2}}), 0, 1);
    layer.GetObject(1)->SetSelected(1);
    layer.SetCellAt(0, 0, CCell(3)); // a sheet on top
    CStitchTextChart* letter = new CStitchTextChart;
    letter->SetTextId(42);
    // This becomes index 3, above the two ordinary items and the sheet, which is where the search
    // for text 42 must find it after loading.
    layer.AddObject(4, 0, letter, 0, 1);
    layer.AddObject(5, 0, new CTrueTypeTextChart, 0, 1);
    std::vector<BYTE> bytes = item_test::Saved([&](CStream* s) { layer.SaveObjects(s); });

    CCompositeChart loaded;
    loaded.AllocateGrid(6, 4);
    // Loading must replace what the layer holds; if it appended, six items would be counted below.
    loaded.AddObject(0, 0, CompositeItem(1, 1), 0, 1); // replaced by the loaded items
    item_test::Loaded(bytes, [&](CStream* s) { loaded.LoadObjects(s); });
    ASSERT_EQ(loaded.GetObjectCount(), 5);
    EXPECT_EQ(Types(loaded), Types(layer));
    EXPECT_EQ(loaded.FindTextObject(42), 3);
    EXPECT_EQ(loaded.FindTextObject(7), -1);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(loaded.GetObjectX(i), layer.GetObjectX(i));
        EXPECT_EQ(loaded.GetObjectY(i), layer.GetObjectY(i));
        EXPECT_FALSE(loaded.GetObject(i)->IsSelected());
        // The turned item is saved as it looks and comes back with orientation 0, although its
        // picture is still the turned one.
        EXPECT_EQ(loaded.GetObject(i)->GetOrientation(), 0);
        EXPECT_EQ(item_test::Picture(*loaded.GetObject(i)), item_test::Picture(*layer.GetObject(i)));
    }
    // The loaded item's source is the turned picture as well, so later transforms start from there
    // and the unturned original is gone.
    EXPECT_EQ(item_test::Picture(*loaded.GetObject(0)->GetSource()), item_test::Picture(*turned));
    // Saving the loaded layer gives the same bytes, so a round trip loses nothing that is written.
    EXPECT_EQ(item_test::Saved([&](CStream* s) { loaded.SaveObjects(s); }), bytes);
}

TEST_F(CompositeChartTest, DamagedLayersLoadAsFarAsTheyAreSound)
{
    auto entry = [](CStream* s, int type, int x) {
        {
            // The chunk is finished when its writer goes out of scope, so the inner braces must
            // close before the end marker is written. The position, the type id and the item's own
            // data follow one another in the order they are loaded.
            CChunkWriter chunk(s, ITEMS_TAG_ENTRY);
            WriteInt(s, x);
            WriteInt(s, 2);
            WriteInt(s, type);
            CObjectChart item;
            item.Save(s);
        }
        WriteEndOfChunks(s);
    };
    // The count is what the data claims, types are the entries it really holds, and expected is
    // how many should load. Neither number decides alone: a huge count stops at the one real
    // entry, while a count of 1 leaves the second entry unread.
    struct Case {
        const char* what;
        int count;
        std::vector<int> types;
        int expected;
        int x = 1;
    } cases[] = {
        {"position beyond any grid", 1, {ITEM_TYPE_OBJECT}, 0, -2000000000},
        {"unknown type id dropped", 3, {ITEM_TYPE_OBJECT, 999, ITEM_TYPE_OBJECT}, 2},
        {"count beyond the data", 0x7FFFFFFF, {ITEM_TYPE_OBJECT}, 1},
        {"negative count", -5, {ITEM_TYPE_OBJECT}, 0},
        {"count below the entries", 1, {ITEM_TYPE_OBJECT, ITEM_TYPE_OBJECT}, 1},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = item_test::Saved([&](CStream* s) {
            {
                // The layer chunk wraps the claimed count and all entries, and it closes before
                // its own end marker like the entries inside it.
                CChunkWriter layerChunk(s, ITEMS_TAG_LAYER);
                WriteInt(s, c.count);
                for (int type : c.types)
                    entry(s, type, c.x);
            }
            WriteEndOfChunks(s);
        });
        CCompositeChart loaded;
        item_test::Loaded(bytes, [&](CStream* s) { loaded.LoadObjects(s); });
        EXPECT_EQ(loaded.GetObjectCount(), c.expected) << c.what;
        // Cut short anywhere, the layer still loads without harm.
        for (size_t cut = 0; cut < bytes.size(); cut += 7) {
            // Steps of 7 bytes put the cuts at many different places, inside numbers and headers
            // as well as between items.
            std::vector<BYTE> part(bytes.begin(), bytes.begin() + (long)cut);
            CCompositeChart partial;
            item_test::Loaded(part, [&](CStream* s) { partial.LoadObjects(s); });
            // A cut may cost items, but must not yield more than the whole data does.
            EXPECT_LE(partial.GetObjectCount(), c.expected) << c.what << " cut at " << cut;
        }
    }
}

TEST_F(CompositeChartTest, PastingACompositeWithItemsPlacesClones)
{
    CCompositeChart source;
    source.AllocateGrid(4, 4);
    source.CChart::SetCellAt(0, 0, CCell(9));
    source.AddObject(1, 1, CompositeItem(1, 1, {{0, 0, 4}}), 0, 1);
    source.AddObject(0, 0, new COverlayChart(4, 4), 0, 1);
    layer.PasteComposite(source, 2, 1, 0, 1);
    // Only the ordinary item arrives, at 1 + 2 = 3 and 1 + 1 = 2; the source's sheet is not
    // placed.
    EXPECT_EQ(Types(layer), (std::vector<int>{ITEM_TYPE_OBJECT}));
    EXPECT_EQ(layer.GetObjectX(0), 3);
    EXPECT_EQ(layer.GetObjectY(0), 2);
    // The clone has to be a separate object, since each layer deletes its own items.
    EXPECT_NE(layer.GetObject(0), source.GetObject(0));
    EXPECT_TRUE(layer.GetCellAt(2, 1)->IsAll(0)); // the base grid stays out

    // With a transform the items are fixed into a copy that is pasted.
    CCompositeChart turned;
    turned.AllocateGrid(6, 4);
    turned.PasteComposite(source, 5, 0, 4, 1);
    EXPECT_EQ(turned.GetObjectCount(), 0);
    EXPECT_EQ(*turned.GetCellAt(5, 0), CCell(9));
    // Orientation 4 mirrors left to right around the anchor at column 5: the base cell (0, 0)
    // stays at (5, 0), and the item at (1, 1) goes to 5 - 1 = 4.
    EXPECT_EQ(*turned.GetCellAt(4, 1), CCell(4));
    // The source still has its item and its sheet, so fixing did not touch the original.
    EXPECT_EQ(source.GetObjectCount(), 2);
}

TEST_F(CompositeChartTest, CopyToClonesTheItemsAndCopiesOnlyTheBase)
{
    layer.CChart::AddLine(item_test::LineFixed(0, 0, 256, 0));
    CObjectChart* item = CompositeItem(2, 2, {{0, 0, 5}});
    item->AddLine(item_test::LineFixed(0, 0, 0, 256));
    layer.AddObject(1, 1, item, 0, 1);
    layer.GetObject(0)->SetSelected(1);
    CCompositeChart copy;
    copy.AddObject(0, 0, CompositeItem(1, 1), 0, 1);
    layer.CopyTo(copy);
    // One line in the base and two in all: the item's line stays with its clone and is not copied
    // into the base as well.
    EXPECT_EQ(copy.CChart::GetLineCount(), 1);
    EXPECT_EQ(copy.GetLineCount(), 2);
    ASSERT_EQ(copy.GetObjectCount(), 1);
    EXPECT_FALSE(copy.GetObject(0)->IsSelected());
    EXPECT_EQ(*copy.GetCellAt(1, 1), CCell(5));
}

TEST_F(CompositeChartTest, BoundsOfTheItems)
{
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::tuple<int, int, int, int, bool>> items; // x, y, w, h, selected
        BOOL selectedOnly;
        int l, t, r, b;
    } cases[] = {
        {"no items", 6, 4, {}, FALSE, 0, 0, 1, 1},
        {"grid rectangle widened", 6, 4, {{-2, 1, 3, 5, false}}, FALSE, -2, 0, 6, 6},
        {"selected only", 6, 4, {{1, 1, 2, 2, true}, {4, 0, 2, 2, false}}, TRUE, 1, 1, 3, 3},
        {"nothing selected", 6, 4, {{1, 1, 2, 2, false}}, TRUE, 6, 4, 7, 5},
        {"one-cell grid", 1, 1, {{2, 3, 1, 1, false}}, FALSE, 2, 3, 3, 4},
    };
    // The item at (-2, 1) of size 3 x 5 ends at (1, 6); joined with the grid (0, 0) - (6, 4) that
    // gives (-2, 0) - (6, 6). A one-cell grid is left out, so the item alone counts there. Without
    // an item to measure the result is still one cell in size: at the origin if there are none, at
    // the grid's far corner if none is selected.
    for (const Case& c : cases) {
        CCompositeChart chart;
        chart.AllocateGrid(c.width, c.height);
        for (auto [x, y, w, h, selected] : c.items) {
            chart.AddObject(x, y, CompositeItem(w, h), 0, 1);
            // A new item goes on top, so the last index is the one just added.
            chart.GetObject(chart.GetObjectCount() - 1)->SetSelected(selected);
        }
        int l, t, r, b;
        chart.GetObjectsBounds(&l, &t, &r, &b, c.selectedOnly);
        EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{c.l, c.t, c.r, c.b})) << c.what;
    }
}

TEST_F(CompositeChartTest, PreparingACropConvertsOrDeletesItems)
{
    // Rectangle (1, 1) - (4, 3); items wholly inside (colour 1), sticking
    // out (2) and outside (3). Sheets made at the bottom go into the base.
    struct Case {
        // The first flag chooses which items stay whole: with TRUE those inside the rectangle,
        // with FALSE those outside. The item that sticks out becomes a sheet in both cases. The
        // second flag settles the item wholly on the other side: FALSE makes it a sheet too, TRUE
        // deletes it, which is the 0 in the lists below.
        BOOL fix, onlyOverlapping;
        std::vector<int> types;
        std::vector<int> visible;
    } cases[] = {
        {TRUE, FALSE, {ITEM_TYPE_OBJECT, ITEM_TYPE_SHEET}, {1, 2, 3}},
        {TRUE, TRUE, {ITEM_TYPE_OBJECT, ITEM_TYPE_SHEET}, {1, 2, 0}},
        {FALSE, FALSE, {ITEM_TYPE_OBJECT}, {1, 2, 3}},
        {FALSE, TRUE, {ITEM_TYPE_OBJECT}, {0, 2, 3}},
    };
    for (const Case& c : cases) {
        CCompositeChart chart;
        chart.AllocateGrid(6, 4);
        chart.AddObject(2, 1, CompositeItem(1, 1, {{0, 0, 1}}), 0, 1);
        chart.AddObject(3, 2, CompositeItem(2, 2, {{0, 0, 2}}), 0, 1);
        chart.AddObject(5, 3, CompositeItem(1, 1, {{0, 0, 3}}), 0, 1);
        chart.FixOrDeleteObjectsOutside(1, 1, 4, 3, c.fix, c.onlyOverlapping);
        // With the first flag FALSE the two lower items are converted or deleted, and what is left
        // of them lies at the bottom and goes into the base. The one remaining item is therefore
        // the one at (5, 3).
        EXPECT_EQ(Types(chart), c.types) << c.fix << c.onlyOverlapping;
        // Reading through the layer tells only whether a colour still shows; the types above tell
        // whether it is kept in an item or a sheet.
        std::vector<int> visible = {chart.GetCellAt(2, 1)->GetTopLeft(), chart.GetCellAt(3, 2)->GetTopLeft(),
                                    chart.GetCellAt(5, 3)->GetTopLeft()};
        EXPECT_EQ(visible, c.visible) << c.fix << c.onlyOverlapping;
    }
}

TEST_F(CompositeChartTest, ShiftingMovesItemsAndResizesSheets)
{
    layer.AddObject(1, 2, CompositeItem(1, 1), 0, 1);
    layer.SetCellAt(0, 0, CCell(3));
    layer.ShiftObjects(-2, 1, 8, 5);
    // The shift would take column 1 to -1, but the item comes to rest at column 0. Downwards
    // nothing is in the way: 2 + 1 = 3.
    EXPECT_EQ(layer.GetObjectX(0), 0);
    EXPECT_EQ(layer.GetObjectY(0), 3);
    // A sheet is not moved like an item. It stays over the whole grid, takes the new size of 8 x
    // 5, and its content moves inside it.
    CPlacedChart* sheet = layer.GetObject(1);
    EXPECT_EQ(sheet->GetWidth(), 8);
    EXPECT_EQ(sheet->GetHeight(), 5);
    EXPECT_EQ(*sheet->GetCellAt(0, 0), CCell()); // moved off to the left
    layer.ShiftObjects(1, 1, 0, 0);
    // A size of 0 x 0 stands for the layer's own, so the sheet is 6 wide again.
    EXPECT_EQ(layer.GetObject(1)->GetWidth(), 6);
}

TEST_F(CompositeChartTest, TrimmingShrinksItemsToWhatTheyHold)
{
    layer.AddObject(1, 1, CompositeItem(4, 3, {{1, 1, 5}, {2, 2, 6}}), 0, 1);
    layer.AddObject(0, 0, CompositeItem(2, 2), 0, 1);
    layer.TrimObjects();
    // The first colour lies one column and one row into the item, so its corner moves from (1, 1)
    // to (2, 2). The two colours span 2 x 2 cells.
    EXPECT_EQ(layer.GetObjectRect(0), CRect(2, 2, 4, 4));
    EXPECT_EQ(item_test::Picture(*layer.GetObject(0)), "5.\n.6\n");
    // The source is trimmed along with the picture; otherwise a later transform would start from
    // the old, larger area.
    EXPECT_EQ(item_test::Picture(*layer.GetObject(0)->GetSource()), "5.\n.6\n");
    // An empty item has nothing to shrink to and keeps a single cell, as a chart cannot have a
    // side of zero.
    EXPECT_EQ(layer.GetObject(1)->GetWidth(), 1);
}

TEST_F(CompositeChartTest, ScalingTheLayerScalesAndMovesItems)
{
    layer.CChart::SetCellAt(0, 0, CCell(2));
    layer.AddObject(3, 2, CompositeItem(2, 2, {{0, 0, 1}}), 0, 1);
    layer.SetCellAt(5, 3, CCell(3)); // onto a sheet
    layer.Scale(12, 8, FALSE);
    EXPECT_EQ(layer.GetWidth(), 12);
    // Both sides of the grid double, so the item's position and size double with them, from (3, 2)
    // - (5, 4) to (6, 4) - (10, 8).
    EXPECT_EQ(layer.GetObjectRect(0), CRect(6, 4, 10, 8));
    EXPECT_EQ(layer.GetObjectRect(1), CRect(0, 0, 12, 8));
    // Each cell becomes a block of 2 x 2, and these checks read the block's far corner: (7, 5) for
    // the item, (1, 1) for the base and (11, 7) for the sheet.
    EXPECT_EQ(*layer.GetCellAt(7, 5), CCell(1));
    EXPECT_EQ(*layer.CChart::GetCellAt(1, 1), CCell(2));
    EXPECT_EQ(*layer.GetObject(1)->GetCellAt(11, 7), CCell(3));
}

TEST_F(CompositeChartTest, GrowingAChartThatIsNotTheActiveDesignKeepsItsContent)
{
    layer.CChart::SetCellAt(5, 3, CCell(4));
    layer.CChart::AddLine(item_test::LineFixed(0, 0, 256, 256));
    layer.AddObject(5, 2, CompositeItem(3, 4, {{0, 0, 1}}), 0, 1);
    layer.AddObject(-1, -1, CompositeItem(1, 1), 0, 1); // no growth to the left or top
    layer.FitGridToContent();
    // The first item ends at 5 + 3 = 8 and 2 + 4 = 6, which sets the new size.
    EXPECT_EQ(layer.GetWidth(), 8);
    EXPECT_EQ(layer.GetHeight(), 6);
    EXPECT_EQ(*layer.CChart::GetCellAt(5, 3), CCell(4));
    EXPECT_EQ(layer.CChart::GetLineCount(), 1);
    // The grid grew to the right and downwards only, so the item at (-1, -1) did not make the
    // others shift.
    EXPECT_EQ(layer.GetObjectX(0), 5);
    EXPECT_EQ(*layer.GetCellAt(5, 2), CCell(1));
    // Fixing the item now keeps all of it.
    layer.FixAllObjects();
    EXPECT_EQ(*layer.GetCellAt(5, 2), CCell(1));
}

TEST_F(CompositeChartTest, ParkedItemsAreNeitherCountedNorLost)
{
    layer.AddObject(1, 1, CompositeItem(1, 1, {{0, 0, 3}}), 0, 1);
    // FALSE takes the items out of the stack and TRUE puts them back. Until then reads show the
    // base alone.
    layer.ParkObjects(FALSE);
    EXPECT_EQ(layer.GetObjectCount(), 0);
    EXPECT_EQ(layer.GetParkedObjectCount(), 1);
    EXPECT_TRUE(layer.GetCellAt(1, 1)->IsAll(0));
    layer.ParkObjects(TRUE);
    EXPECT_EQ(*layer.GetCellAt(1, 1), CCell(3));
    layer.ParkObjects(FALSE); // the destructor brings it back and deletes it
}

TEST_F(CompositeChartTest, OutOfRangeIndicesAreIgnored)
{
    // Reads with a bad index answer with null, 0 or an empty rectangle, depending on what they
    // return, and calls that would change something do nothing.
    EXPECT_EQ(layer.GetObject(0), nullptr);
    EXPECT_EQ(layer.GetObjectEntry(-1), nullptr);
    EXPECT_EQ(layer.GetObjectX(3), 0);
    EXPECT_EQ(layer.GetObjectRect(0), CRect());
    EXPECT_FALSE(layer.ConvertObjectToSheet(0));
    layer.DeleteObject(2);
    layer.SetObjectX(0, 5);
    EXPECT_EQ(layer.FindTextObject(1), -1);
    layer.AddObject(0, 0, new COverlayChart(6, 4), 0, 1);
    // The index is valid this time, but the entry is a sheet already, so there is nothing to
    // convert.
    EXPECT_FALSE(layer.ConvertObjectToSheet(0));
}
