/*
 * Checks commands on the placed items of a chart: aligning, picking, stacking, stretching,
 * deleting and text editing, then the copies made by auto repeat and the lifting of an area of
 * cells into an item. The fixture tests fill a composite chart with items, run a command and
 * compare positions in list order, which is also the stacking order, back to front. The auto
 * repeat and area tests use a local document, which has to be made active before the call and
 * withdrawn before it is destroyed.
 */
#include "chart/chart_item.h"
#include "chart/composite_chart.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "chart/design.h"
#include "text/stitch_text_chart.h"
#include "tools/floating_copy.h"
#include "text/true_type_text_chart.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// A solid item of width x height in the colour.
CPlacedChart* Solid(int width, int height, int colour = 1)
{
    CChart chart;
    chart.AllocateGrid(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            chart.SetCellAt(x, y, CCell(colour, colour, colour, colour));
    // The chart is a local, so the item returned has to stand on its own once this function ends.
    return new CObjectChart(chart);
}

// In cells. The far edges x + w and y + h are exclusive: an item at 5 of width 2 covers columns 5
// and 6 and ends at 7.
struct Placed {
    int x, y, w, h;
};

class ObjectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { layer.AllocateGrid(40, 30); }

    // Adds to whatever the layer already holds, so a second call in one test keeps the earlier
    // items and their selection.
    void Place(const std::vector<Placed>& items, BOOL selectAll = TRUE)
    {
        for (const Placed& p : items) {
            layer.AddObject(p.x, p.y, Solid(p.w, p.h, 1 + layer.GetObjectCount()), 0, 1);
            // A new item goes to the end of the list, so the last index is the one just added.
            layer.GetObject(layer.GetObjectCount() - 1)->SetSelected(selectAll);
        }
    }
    std::vector<int> Xs()
    {
        std::vector<int> xs;
        for (int i = 0; i < layer.GetObjectCount(); i++)
            xs.push_back(layer.GetObjectX(i));
        return xs;
    }
    std::vector<int> Ys()
    {
        std::vector<int> ys;
        for (int i = 0; i < layer.GetObjectCount(); i++)
            ys.push_back(layer.GetObjectY(i));
        return ys;
    }

    CCompositeChart layer;
};

} // namespace

TEST_F(ObjectCommandsTest, AlignCommandsPlaceTheSelection)
{
    // Items of widths 2, 3 and 4 (heights 1, 2, 3) between columns 0 and
    // 20; the middle one listed last to show the ranking.
    const std::vector<Placed> items = {{0, 5, 2, 1}, {16, 1, 4, 3}, {9, 3, 3, 2}};
    struct Case {
        int command;
        std::vector<int> xs, ys;
    };
    // Positions are in the order of items, not in rank order. For 4739 the right edge is 20, so
    // widths 2, 4 and 3 give 18, 16 and 17. For 4744 the lowest edge is 5 + 1 = 6, so heights 1, 3
    // and 2 give 5, 3 and 4.
    const Case cases[] = {
        {4737, {0, 16, 9}, {1, 1, 1}},
        {4738, {0, 0, 0}, {5, 1, 3}},
        {4739, {18, 16, 17}, {5, 1, 3}},
        {4744, {0, 16, 9}, {5, 3, 4}},
        // Width 40: moved by 20 - (0 + 20) / 2; height 30: by 15 - (1 + 6) / 2.
        {4741, {10, 26, 19}, {5, 1, 3}},
        {4740, {0, 16, 9}, {17, 13, 15}},
        // The product is divided, not the gap multiplied: 0, 11 / 2 + 2, 22 / 2 + 5.
        {4742, {0, 16, 7}, {5, 1, 3}},
        // Ranked B, C, A; the gap is -1: 1, 1 - 1 / 2 + 3, 1 - 2 / 2 + 5.
        {4743, {0, 16, 9}, {5, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The cases share one fixture object, so the moved items of the last case have to go
        // first. Later items move down on each deletion, hence index 0 every time.
        while (layer.GetObjectCount() > 0)
            layer.DeleteObject(0);
        Place(items);
        EXPECT_TRUE(layer.CanAlignSelection(c.command));
        layer.AlignSelection(c.command);
        EXPECT_EQ(Xs(), c.xs);
        EXPECT_EQ(Ys(), c.ys);
    }
}

TEST_F(ObjectCommandsTest, AlignIsEnabledByTheSelectionCount)
{
    Place({{0, 0, 2, 2}, {5, 5, 2, 2}});
    // The two spacing commands need more than two items, since with two there is nothing between
    // the outer ones to move; the test above has them enabled with three.
    EXPECT_FALSE(layer.CanAlignSelection(4742));
    EXPECT_FALSE(layer.CanAlignSelection(4743));
    for (int command : {4737, 4738, 4739, 4740, 4741, 4744})
        EXPECT_TRUE(layer.CanAlignSelection(command)) << command;
    // 4736 and 4745 lie just outside the range of align commands, 4737 to 4744.
    EXPECT_FALSE(layer.CanAlignSelection(4736));
    EXPECT_FALSE(layer.CanAlignSelection(4745));
    layer.ClearSelection();
    EXPECT_FALSE(layer.CanAlignSelection(4740));
    layer.AlignSelection(4738);
    EXPECT_EQ(Xs(), (std::vector<int>{0, 5})) << "nothing moves without a selection";
}

TEST_F(ObjectCommandsTest, SelectingByRectangleAndByClick)
{
    Place({{0, 0, 2, 2}, {5, 5, 2, 2}, {10, 0, 4, 4}}, FALSE);
    // The first two items lie wholly inside the rectangle; the third starts at column 10, beyond
    // it.
    EXPECT_TRUE(layer.SelectObjectsInRect(0, 0, 8, 8));
    EXPECT_EQ(layer.GetSelectedObjectCount(), 2);
    int l, t, r, b;
    ASSERT_TRUE(layer.GetSelectedObjectsBounds(&l, &t, &r, &b));
    // The right and bottom bounds are exclusive: the second item gives 5 + 2 = 7 both ways.
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{0, 0, 7, 7}));

    // No whole item inside: the item under the top-left corner flips.
    layer.ClearSelection();
    EXPECT_FALSE(layer.GetSelectedObjectsBounds(&l, &t, &r, &b));
    EXPECT_TRUE(layer.SelectObjectsInRect(11, 1, 13, 3));
    EXPECT_TRUE(layer.GetObject(2)->IsSelected());
    EXPECT_TRUE(layer.ToggleSelectionAt(11, 1));
    EXPECT_FALSE(layer.GetObject(2)->IsSelected());
    // Here no item lies inside the rectangle or under its corner, so nothing is selected and the
    // result is false.
    EXPECT_FALSE(layer.SelectObjectsInRect(30, 20, 35, 25));
}

TEST_F(ObjectCommandsTest, StackingKeepsTheOrderAmongTheSelected)
{
    Place({{0, 0, 1, 1}, {2, 0, 1, 1}, {4, 0, 1, 1}, {6, 0, 1, 1}}, FALSE);
    layer.GetObject(0)->SetSelected(1);
    layer.GetObject(2)->SetSelected(1);
    layer.BringSelectionToFront();
    // The selected items, at x 0 and 4, go to the end of the list in their old order. They stay
    // selected, so the next two commands act on the same pair.
    EXPECT_EQ(Xs(), (std::vector<int>{2, 6, 0, 4}));
    layer.SendSelectionToBack();
    EXPECT_EQ(Xs(), (std::vector<int>{0, 4, 2, 6}));
    layer.DeleteSelection();
    EXPECT_EQ(Xs(), (std::vector<int>{2, 6}));
}

TEST_F(ObjectCommandsTest, MovingAndStretchingTheSelection)
{
    Place({{2, 2, 2, 2}});
    // The first four numbers are the old bounds, the last four the new ones. Both are 2 x 2 here,
    // so the item only shifts by (5, 1).
    layer.MoveSelectedObjects(2, 2, 4, 4, 7, 3, 9, 5);
    EXPECT_EQ(layer.GetObjectX(0), 7);
    EXPECT_EQ(layer.GetObjectY(0), 3);

    Place({{11, 3, 2, 2}});
    // Both doubled across from the bounds (7, 3)..(13, 5).
    layer.MoveSelectedObjects(7, 3, 13, 5, 7, 3, 19, 5);
    // The width goes from 6 to 12, so offsets from the left bound double: 7 + (11 - 7) * 2 = 15.
    // The height stays 2, so rows and item heights do not change.
    EXPECT_EQ(Xs(), (std::vector<int>{7, 15}));
    EXPECT_EQ(layer.GetObject(0)->GetWidth(), 4);
    EXPECT_EQ(layer.GetObject(1)->GetWidth(), 4);
    EXPECT_EQ(layer.GetObject(1)->GetHeight(), 2);
}

TEST_F(ObjectCommandsTest, TextEditingNeedsOneTextOrOnlyStitchFontText)
{
    layer.AddObject(0, 0, new CStitchTextChart, 0, 1);
    layer.AddObject(3, 0, new CStitchTextChart, 0, 1);
    layer.AddObject(6, 0, new CTrueTypeTextChart, 0, 1);
    ASSERT_EQ(layer.GetObjectCount(), 3);
    layer.GetObject(0)->SetSelected(1);
    EXPECT_TRUE(layer.IsTextSelected());
    EXPECT_TRUE(layer.CanEditSelectedText());
    layer.GetObject(1)->SetSelected(1);
    EXPECT_TRUE(layer.CanEditSelectedText());
    layer.GetObject(0)->SetSelected(0);
    layer.GetObject(2)->SetSelected(1);
    // One stitch font text and one TrueType text are selected now, and the mixture cannot be
    // edited together.
    EXPECT_FALSE(layer.CanEditSelectedText());
    layer.ClearSelection();
    EXPECT_FALSE(layer.IsTextSelected());
    EXPECT_FALSE(layer.CanEditSelectedText());
}

// An active document of grid x grid cells with the Auto Repeat flags, the
// centre (20, centreY) in half cells, and a size x size item placed at (2, 3).
static void PlaceRepeated(CTavelDoc& document, int grid, int rotate, int across, int down, int centreY, int size)
{
    document.AllocateGrid(grid, grid);
    // Has to come before the item is added, as copies are made only for the active document's
    // chart.
    SetActiveDocument(&document);
    CAutoRepeatSettings& settings = document.GetAutoRepeatSettings();
    settings.SetRotate(rotate);
    settings.SetReflectAcross(across);
    settings.SetReflectDown(down);
    settings.SetCentreX(20);
    settings.SetCentreY(centreY);
    document.AddObjectWithAutoRepeat(2, 3, Solid(size, size), 0, 1);
}

TEST(ObjectCommandsAutoRepeatTest, CopiesFollowTheSymmetrySettings)
{
    struct Case {
        const char* name;
        int rotate, across, down;
        std::vector<int> codes;
    };
    // Codes 0 to 3 are the quarter turns and 4 to 7 the mirrored forms, in the order the copies
    // are added. Turns with one reflection already give all eight, so a second reflection adds no
    // copies and only changes which mirrored form follows each turn.
    const Case cases[] = {
        {"reflect across", 0, 1, 0, {0, 4}},
        {"rotate", 1, 0, 0, {0, 1, 2, 3}},
        {"rotate and reflect down", 1, 0, 1, {0, 6, 1, 7, 2, 4, 3, 5}},
        {"rotate and both reflections", 1, 1, 1, {0, 4, 1, 5, 2, 6, 3, 7}},
        {"none", 0, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTavelDoc document;
        PlaceRepeated(document, 20, c.rotate, c.across, c.down, 20, 2);
        std::vector<int> codes;
        for (int i = 0; i < document.GetObjectCount(); i++)
            codes.push_back(document.GetObject(i)->GetOrientation());
        EXPECT_EQ(codes, c.codes);
        if (c.across && !c.rotate) {
            // The mirror image of columns 2..3 about column 10.
            EXPECT_EQ(document.GetObjectX(1), 16);
            EXPECT_EQ(document.GetObjectY(1), 3);
        }
        // The document is destroyed at the end of this pass, so the global pointer must not be
        // left on it.
        SetActiveDocument(nullptr);
    }
    // A chart that is not the active document's gets no copies.
    CCompositeChart layer;
    layer.AllocateGrid(20, 20);
    layer.AddObjectWithAutoRepeat(2, 3, Solid(2, 2), 0, 1);
    EXPECT_EQ(layer.GetObjectCount(), 1);
}

// Where each copy of a one-cell item at (2, 3) lands about the centre
// (20, 24) in half cells, worked by hand: a quarter turn gives
// (3 + (20 - 24) / 2, (20 + 24 - 2) / 2 - 2) = (1, 19), a half turn
// (20 - 2 - 1, 24 - 3 - 1) = (17, 20), three quarters (21 - 3, 2 + 2) =
// (18, 4); the reflections mirror column 2 to 17 and row 3 to 20.
TEST(ObjectCommandsAutoRepeatTest, CopiesLandWhereTheTurnsAndMirrorsTakeTheItem)
{
    struct Place {
        int code, x, y;
    };
    struct Case {
        const char* name;
        int rotate, across, down;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"rotate", 1, 0, 0, {{0, 2, 3}, {1, 1, 19}, {2, 17, 20}, {3, 18, 4}}},
        {"both reflections", 0, 1, 1, {{0, 2, 3}, {6, 2, 20}, {4, 17, 3}, {2, 17, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTavelDoc document;
        // The copies reach row 20, which a 20 x 20 grid would not have. With the centre at 24 down
        // but 20 across, a mix-up of the two axes would show in the positions.
        PlaceRepeated(document, 30, c.rotate, c.across, c.down, 24, 1);
        ASSERT_EQ(document.GetObjectCount(), (int)c.places.size());
        for (int i = 0; i < document.GetObjectCount(); i++) {
            EXPECT_EQ(document.GetObject(i)->GetOrientation(), c.places[(size_t)i].code) << i;
            EXPECT_EQ(document.GetObjectX(i), c.places[(size_t)i].x) << i;
            EXPECT_EQ(document.GetObjectY(i), c.places[(size_t)i].y) << i;
        }
        SetActiveDocument(nullptr);
    }
}

TEST(ObjectCommandsAreaTest, PlacingAnAreaLiftsItsCellsIntoAnItem)
{
    CTavelDoc document;
    document.AllocateGrid(6, 6);
    SetActiveDocument(&document);
    document.SetCellAt(1, 1, CCell(7, 7, 7, 7));
    document.SetCellAt(2, 2, CCell(8, 8, 8, 8));
    document.SetCellAt(4, 4, CCell(9, 9, 9, 9));
    // The corners are given bottom right first, and both are inclusive: the area is columns and
    // rows 1 to 2, placed at (1, 1).
    document.PlaceAreaAsObject(2, 2, 1, 1);
    ASSERT_EQ(document.GetObjectCount(), 1);
    EXPECT_EQ(document.GetObjectX(0), 1);
    EXPECT_EQ(document.GetObjectY(0), 1);
    CPlacedChart* item = document.GetObject(0);
    EXPECT_EQ(item->GetWidth(), 2);
    // Item cells count from the item's own corner, so (0, 0) here is (1, 1) in the design.
    EXPECT_EQ(*item->GetCellAt(0, 0), CCell(7, 7, 7, 7));
    EXPECT_EQ(*item->GetCellAt(1, 1), CCell(8, 8, 8, 8));
    // The CChart:: prefix calls the base class's own version, past any override, so this reads the
    // grid beneath the item.
    EXPECT_TRUE(document.CChart::GetCellAt(1, 1)->IsAll(0)) << "the base cells are cleared";
    EXPECT_EQ(*document.CChart::GetCellAt(4, 4), CCell(9, 9, 9, 9));
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 2);
    // The floating copy is global and would otherwise outlast this test.
    ReplaceFloatingCopy(nullptr);
    SetActiveDocument(nullptr);
}
