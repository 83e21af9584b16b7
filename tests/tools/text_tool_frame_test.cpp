// The text tools in the running program: the laid-out text follows the
// mouse (as its dialog leaves it), each click stamps it as one undo step
// "text", Auto Repeat repeats it, the copy keys turn it and Ctrl+A goes
// back to the dialog. Positions expected are worked out by hand from the
// click, the characters' offsets and the mirror axis.
#include "design_edit_fixture.h"

#include "chart/chart_item.h"
#include "palette/palette_colour.h"
#include "text/stitch_text_dlg.h"
#include "text/true_type_text_chart.h"
#include "text/true_type_text.h"
#include "text/true_type_text_dlg.h"
#include "tools/tool_feedback.h"
#include "platform/windows/window_capture.h"

#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class TextToolTest : public SmallDesignEditTest {
protected:
    void TearDown() override
    {
        doc->GetAutoRepeatSettings().Clear();
        SmallDesignEditTest::TearDown();
    }
    // The design's own colours 2 and 3 (blue and green), so that the text
    // keeps its colour numbers when it takes the design's palette.
    static void Palette(CDesign* design)
    {
        design->SetLastColourIndex(3);
        design->GetColourRef(CString(), 2).SetChartRgb("", RGB(0, 0, 255));
        design->GetColourRef(CString(), 3).SetChartRgb("", RGB(0, 200, 0));
    }
    // A one-cell design of the colour.
    static CDesign* Cell(int colour)
    {
        auto* design = new CDesign;
        design->AllocateGrid(1, 1);
        design->SetCellAt(0, 0, CCell(colour));
        Palette(design);
        return design;
    }
    // The stitched text as its dialog lays it out: a row of character
    // objects, here colour 2 at offset 0 and colour 3 at offset 2.
    void StartStitchedText()
    {
        auto* text = new CDesign;
        text->AllocateGrid(3, 1);
        std::unique_ptr<CDesign> a(Cell(2)), b(Cell(3));
        text->AddObject(0, 0, new CObjectChart(*a), 0, 1);
        text->AddObject(2, 0, new CObjectChart(*b), 0, 1);
        Palette(text);
        ReplaceFloatingCopy(text);
        StartWholeDesignCopy(75);
    }
    // A 3 x 2 TrueType text to lay on an arc, as its dialog leaves it: the
    // foot row colours 2, 3 and 4 from left to right, the top row colour 1.
    void StartTextOnArc()
    {
        auto* text = new CDesign;
        text->AllocateGrid(3, 2);
        for (int x = 0; x < 3; x++) {
            text->SetCellAt(x, 0, CCell(1));
            text->SetCellAt(x, 1, CCell(2 + x));
        }
        ReplaceFloatingCopy(text);
        SetCurrentTool(4, 79, 0);
    }
    // Every stitched cell of the design with its top-left colour.
    std::set<std::tuple<int, int, int>> StitchedCells()
    {
        std::set<std::tuple<int, int, int>> cells;
        for (int y = 0; y < doc->GetHeight(); y++)
            for (int x = 0; x < doc->GetWidth(); x++)
                if (Colour(x, y) != 0)
                    cells.insert({x, y, Colour(x, y)});
        return cells;
    }
    // The placed objects' top-left cells.
    std::set<std::pair<int, int>> ObjectCells()
    {
        std::set<std::pair<int, int>> cells;
        for (int i = 0; i < doc->GetObjectCount(); i++)
            cells.insert({doc->GetObjectX(i), doc->GetObjectY(i)});
        return cells;
    }
};

TEST_F(TextToolTest, StitchedTextMergesItsCharactersAsOneStepPerClick)
{
    StartStitchedText();
    Click(5, 5);
    EXPECT_EQ(LastStepName(), "text");
    EXPECT_EQ(ObjectCells(), (std::set<std::pair<int, int>>{{5, 5}, {7, 5}}));
    EXPECT_EQ(Shown(5, 5).GetTopLeft(), 2);
    EXPECT_EQ(Shown(7, 5).GetTopLeft(), 3);
    Click(5, 8);
    EXPECT_EQ(GetCurrentToolId(), 75) << "the text stays under the mouse";
    // Each click is an undo step of its own.
    Undo();
    EXPECT_EQ(ObjectCells(), (std::set<std::pair<int, int>>{{5, 5}, {7, 5}}));
    RightClick(0, 0);
    EXPECT_EQ(GetCurrentToolId(), 0);
}

// Reflect Across about grid line 10 (centre 20 half cells) maps column x to
// 19 - x: the characters at 5 and 7 come again at 14 and 12.
TEST_F(TextToolTest, AutoRepeatRepeatsEveryCharacter)
{
    doc->GetAutoRepeatSettings().SetReflectAcross(1);
    doc->GetAutoRepeatSettings().SetCentreX(20);
    StartStitchedText();
    Click(5, 5);
    EXPECT_EQ(ObjectCells(), (std::set<std::pair<int, int>>{{5, 5}, {7, 5}, {12, 5}, {14, 5}}));
    EXPECT_EQ(Shown(14, 5).GetTopLeft(), 2);
    EXPECT_EQ(Shown(12, 5).GetTopLeft(), 3);
}

// T turns the text a quarter anticlockwise: the character two cells to the
// right of the first now lies two cells above it.
TEST_F(TextToolTest, CopyKeysTurnTheTextBeforeItIsStamped)
{
    StartStitchedText();
    Move(5, 5);
    Key('T');
    EXPECT_EQ(GetCurrentToolState().orientation, 1);
    Click(5, 5);
    EXPECT_EQ(ObjectCells(), (std::set<std::pair<int, int>>{{5, 5}, {5, 3}}));
    EXPECT_EQ(Shown(5, 3).GetTopLeft(), 3);
}

// A TrueType text without objects becomes one text object, repeated by
// Auto Repeat like the stitched text.
TEST_F(TextToolTest, TrueTypeTextBecomesATextObjectWithItsRepeats)
{
    doc->GetAutoRepeatSettings().SetReflectAcross(1);
    doc->GetAutoRepeatSettings().SetCentreX(20);
    auto* text = new CDesign;
    text->AllocateGrid(2, 1);
    text->SetCellAt(0, 0, CCell(2));
    text->SetCellAt(1, 0, CCell(3));
    Palette(text);
    ReplaceFloatingCopy(text);
    StartWholeDesignCopy(78);
    Click(5, 5);
    EXPECT_EQ(LastStepName(), "text");
    ASSERT_EQ(doc->GetObjectCount(), 2);
    for (int i = 0; i < 2; i++)
        EXPECT_NE(dynamic_cast<CTrueTypeTextChart*>(doc->GetObject(i)), nullptr) << i;
    // The mirrored copy covers columns 14 and 13, its colours swapped.
    EXPECT_EQ(Shown(5, 5).GetTopLeft(), 2);
    EXPECT_EQ(Shown(6, 5).GetTopLeft(), 3);
    EXPECT_EQ(Shown(14, 5).GetTopLeft(), 2);
    EXPECT_EQ(Shown(13, 5).GetTopLeft(), 3);
}

// The arc is dragged from (5, 10) to (15, 10) and its third point clicked
// at (10, 5): the circle of radius 5 about (10, 10), running from the left
// end over the top to the right. Centred, the 3-cell text spans 3 / 5
// radians about the top, a fifth of a radian per column. The foot row lies
// at distances [5, 6) from the centre, the top row at [6, 7): at (10, 5)
// and (10, 4) straight up, and at (9, y) and (11, y) 0.197 (row 5) and
// 0.165 (row 4) radians to either side, past the middle column's tenth
// but inside the text's 0.3; (8, 5) and (12, 5) lie 0.38 off and miss it.
TEST_F(TextToolTest, TextOnArcShowsTheArcWhileItIsPlacedAndLiesWhereTheClicksPutIt)
{
    CTrueTypeTextSettings& settings = GetCurrentTrueTypeText();
    const int justification = settings.GetJustification();
    settings.SetJustification(2);
    ASSERT_EQ(doc->GetPrintOptions().GetStitchAspectRatio(), 1.0);
    StartTextOnArc();
    const WindowImage before = CaptureWindow(view->m_hWnd);
    Move(5, 10);
    Press(5, 10);
    Move(15, 10, MK_LBUTTON);
    Pump();
    EXPECT_EQ(GetCurrentToolGroup(), 1);
    EXPECT_TRUE(IsToolFeedbackShown());
    Release(15, 10);
    EXPECT_EQ(GetCurrentToolGroup(), 21);
    Move(10, 5);
    Pump();
    ASSERT_TRUE(IsToolFeedbackShown());
    // The band: the circle through the three cell centres, centre pixel
    // (105, 105) and radius 50, three pixels wide.
    const WindowImage shown = CaptureWindow(view->m_hWnd);
    for (const CPoint& p : {CPoint(105, 55), CPoint(70, 70), CPoint(140, 70)})
        EXPECT_NE(shown.At(p.x, p.y), before.At(p.x, p.y)) << p.x << "," << p.y;
    for (const CPoint& p : {CPoint(105, 105), CPoint(105, 45), CPoint(105, 155)})
        EXPECT_EQ(shown.At(p.x, p.y), before.At(p.x, p.y)) << p.x << "," << p.y;
    Press(10, 5);
    Release(10, 5);
    Pump();
    settings.SetJustification(justification);
    EXPECT_EQ(StitchedCells(), (std::set<std::tuple<int, int, int>>{
                                   {9, 5, 2}, {10, 5, 3}, {11, 5, 4}, {9, 4, 1}, {10, 4, 1}, {11, 4, 1}}));
    EXPECT_EQ(GetCurrentToolId(), 0);
}

// A right click before the drag or at the third point, or a third point on
// the line through the ends, ends the tool with nothing placed.
TEST_F(TextToolTest, TextOnArcCancelledOrOnALinePlacesNothing)
{
    const struct {
        const char* name;
        std::function<void()> gesture;
    } cases[] = {
        {"right click before the drag", [this] { RightClick(5, 10); }},
        {"right click at the third point",
         [this] {
             Drag(5, 10, 15, 10);
             RightClick(10, 5);
         }},
        {"third point on the chord",
         [this] {
             Drag(5, 10, 15, 10);
             Click(10, 10);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartTextOnArc();
        c.gesture();
        EXPECT_EQ(GetCurrentToolId(), 0);
        EXPECT_TRUE(StitchedCells().empty());
    }
}

// Ctrl+A with the text under the mouse opens the tool's text dialog again.
TEST_F(TextToolTest, CtrlAReopensTheTextDialog)
{
    const struct {
        int tool;
        UINT dialog;
    } cases[] = {{75, IDD_STITCH_TEXT}, {78, IDD_TRUETYPE_TEXT}, {79, IDD_TRUETYPE_TEXT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        ReplaceFloatingCopy(Cell(2));
        if (c.tool == 79)
            SetCurrentTool(4, 79, 0); // as the dialog starts the arc
        else
            StartWholeDesignCopy(c.tool);
        std::vector<UINT> opened;
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::Dialog)
                opened.push_back(request.id);
            return IDCANCEL;
        });
        Move(5, 5);
        SimulateKey(view->m_hWnd, 'A', false, true);
        Pump();
        EXPECT_EQ(opened, std::vector<UINT>{c.dialog});
        CancelCurrentTool();
    }
}

} // namespace
