// The shapes library: its file, adding and deleting shapes, the numbered
// submenus of Draw Shape and Draw Filled Shape, and a shape chosen there
// drawn by the polygon tool.
#include "tools/frame_tool_fixture.h"

#include "motifs/shape_library.h"
#include "shell/menu_search.h"
#include "support/memory_stream.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

CShapeOutline UnitSquare()
{
    CShapeOutline square;
    square.BuildShape(1);
    return square;
}

// The octagon (type 4) is eight unit sides from (0, 0), turning 45
// degrees a corner, after the zero-length start: its second corner is
// (1, 0), its third (1 + cos 45, -sin 45) = (1.7071, -0.7071), and it
// closes at (0, 0) (worked by hand).
TEST(ShapeOutlineTest, TheOctagonIsEightUnitSides)
{
    const CShapeOutline octagon(4);
    ASSERT_EQ(octagon.GetCount(), 9);
    for (int i = 1; i <= 8; i++) {
        const CDoubleSegment side = octagon.GetSegment(i);
        EXPECT_NEAR(std::hypot(side.x2 - side.x1, side.y2 - side.y1), 1.0, 1e-9) << i;
    }
    EXPECT_NEAR(octagon.GetSegment(1).x2, 1.0, 1e-9);
    EXPECT_NEAR(octagon.GetSegment(1).y2, 0.0, 1e-9);
    EXPECT_NEAR(octagon.GetSegment(2).x2, 1.7071, 1e-4);
    EXPECT_NEAR(octagon.GetSegment(2).y2, -0.7071, 1e-4);
    EXPECT_NEAR(octagon.GetSegment(8).x2, 0.0, 1e-9);
    EXPECT_NEAR(octagon.GetSegment(8).y2, 0.0, 1e-9);
}

// The triangle (type 0): the zero-length start, then unit sides to (1, 0),
// to (cos 60, -sin 60) = (0.5, -0.8660) and back to (0, 0). The star (type
// 5): ten segments after the start, its first inner point half a side
// along and half a side in, (0.5, -0.5), then the pentagon's corner (1, 0).
// Types 6 and -1 leave the outline empty, and so does fitting a shape to a
// line whose ends coincide (worked by hand).
TEST(ShapeOutlineTest, TriangleStarAndEmptyOutlines)
{
    const CShapeOutline triangle(0);
    ASSERT_EQ(triangle.GetCount(), 4);
    const double corners[4][4] = {{0, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 0.5, -0.8660254}, {0.5, -0.8660254, 0, 0}};
    for (int i = 0; i < 4; i++) {
        const CDoubleSegment side = triangle.GetSegment(i);
        EXPECT_NEAR(side.x1, corners[i][0], 1e-6) << i;
        EXPECT_NEAR(side.y1, corners[i][1], 1e-6) << i;
        EXPECT_NEAR(side.x2, corners[i][2], 1e-6) << i;
        EXPECT_NEAR(side.y2, corners[i][3], 1e-6) << i;
    }
    const CShapeOutline star(5);
    ASSERT_EQ(star.GetCount(), 11);
    EXPECT_NEAR(star.GetSegment(1).x2, 0.5, 1e-6);
    EXPECT_NEAR(star.GetSegment(1).y2, -0.5, 1e-6);
    EXPECT_NEAR(star.GetSegment(2).x2, 1.0, 1e-6);
    EXPECT_NEAR(star.GetSegment(2).y2, 0.0, 1e-6);
    EXPECT_NEAR(star.GetSegment(10).x2, 0.0, 1e-6);
    EXPECT_NEAR(star.GetSegment(10).y2, 0.0, 1e-6);
    for (int type : {6, -1})
        EXPECT_EQ(CShapeOutline(type).GetCount(), 0) << type;
    EXPECT_EQ(UnitSquare().FitToLine(10, 10, 10, 10).GetCount(), 0);
}

// The items of a popup: text and command (-1 for a submenu, 0 for a
// separator).
std::vector<std::pair<std::string, int>> Items(HMENU menu, int from)
{
    std::vector<std::pair<std::string, int>> items;
    for (int i = from; i < GetMenuItemCount(menu); i++) {
        char text[128] = "";
        GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        items.push_back({text, GetSubMenu(menu, i) ? -1 : (int)GetMenuItemID(menu, i)});
    }
    return items;
}

TEST(ShapeLibraryTest, FileAddingAndDeleting)
{
    CShapeLibrary library;
    MemoryStream empty;
    library.SaveTo(empty.stream);
    // The magic, then 20 empty groups: number, empty name, end.
    const std::vector<BYTE> bytes = empty.Bytes();
    ASSERT_EQ(bytes.size(), 4u + 20 * 10);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 14),
              std::vector<BYTE>({0xC4, 0x6E, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    library.AddOrReplaceShape("Flowers", "Tulip", UnitSquare(), 1, 0, 1);
    library.AddOrReplaceShape("Flowers", "Rose", UnitSquare(), 1, 1, 1);
    library.AddOrReplaceShape("Stars", "Spark", UnitSquare(), 1, 1, 1);
    EXPECT_EQ(library.FindShape("Flowers", "Rose"), 1);
    EXPECT_EQ(library.FindShape("flowers", "Rose"), -1);
    EXPECT_EQ(library.GetFillFlag("Flowers", "Tulip"), 0);
    MemoryStream stream;
    library.SaveTo(stream.stream);
    RewindStream(stream.stream);
    CShapeLibrary read;
    ASSERT_TRUE(read.LoadFrom(stream.stream));
    std::unique_ptr<CShapeOutline> rose(read.GetShapeByName("Flowers", "Rose"));
    ASSERT_EQ(rose->GetCount(), 5);
    EXPECT_NEAR(rose->GetSegment(2).x2, 1.0, 1e-9);
    EXPECT_NEAR(rose->GetSegment(2).y2, -1.0, 1e-9);
    EXPECT_EQ(read.FindGroup("Stars"), 1);
    // The last shape of a group gone, the group goes too, and a new group
    // takes its place.
    read.DeleteShape("Stars", "Spark");
    EXPECT_EQ(read.FindGroup("Stars"), -1);
    read.AddOrReplaceShape("Hearts", "Love", UnitSquare(), 1, 1, 1);
    EXPECT_EQ(read.FindGroup("Hearts"), 1);
    // A file of another kind is refused.
    MemoryStream other(std::vector<BYTE>{1, 2, 3, 4});
    EXPECT_FALSE(CShapeLibrary().LoadFrom(other.stream));
}

class ShapeMenuTest : public FrameToolTest {
protected:
    void SaveLibrary()
    {
        CShapeLibrary library;
        library.AddOrReplaceShape("Flowers", "Tulip", UnitSquare(), 1, 1, 1);
        library.AddOrReplaceShape("Flowers", "Daisy", UnitSquare(), 1, 1, 1);
        library.AddOrReplaceShape("Flowers", "Rose", UnitSquare(), 1, 1, 1);
        library.DeleteShape("Flowers", "Daisy");
        library.AddOrReplaceShape("Stars", "Spark", UnitSquare(), 1, 1, 1);
        ASSERT_TRUE(library.Save());
    }
};

TEST_F(ShapeMenuTest, NumberedSubmenusFollowTheStar)
{
    SaveLibrary();
    Command(4998);
    Command(4998);
    HMENU draw = FindFrameMenuWithCommand(4121);
    ASSERT_NE(draw, nullptr);
    // The separator and the two groups end the menu, once.
    const int end = GetMenuItemCount(draw);
    EXPECT_EQ(Items(draw, end - 4),
              (std::vector<std::pair<std::string, int>>{{"C&urve", 4242}, {"", 0}, {"&1 Flowers", -1}, {"&2 Stars", -1}}));
    EXPECT_EQ(Items(GetSubMenu(draw, end - 2), 0),
              (std::vector<std::pair<std::string, int>>{{"&1 Tulip", 5000}, {"&2 Rose", 5002}}));
    EXPECT_EQ(Items(GetSubMenu(draw, end - 1), 0), (std::vector<std::pair<std::string, int>>{{"&1 Spark", 5050}}));
    EXPECT_NE(FindFrameMenuWithCommand(6050), nullptr);
}

TEST_F(ShapeMenuTest, AChosenShapeDrawsOnTheDraggedLine)
{
    SaveLibrary();
    Command(4998);
    Command(5002);
    ASSERT_EQ(GetCurrentToolId(), 94);
    // The unit square on the line from (2, 10) to (12, 10) stands above
    // it: sides along x = 2 and x = 12 and along y = 0 and y = 10.
    Drag(2, 10, 12, 10);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 10}, {12, 10}, {2, 0}, {12, 0}, {7, 0}, {2, 5}, {12, 5}})
        EXPECT_EQ(*doc->GetCellAt(x, y), CCell(1)) << x << "," << y;
    EXPECT_EQ(*doc->GetCellAt(7, 5), CCell());
    EXPECT_EQ(*doc->GetCellAt(7, 11), CCell());
}

} // namespace
